#!/usr/bin/env bash
# man_examples.sh -- reads a manual page as man shows it, rendered by groff, and checks
# what it shows against what the programs and the module do, so that a prompt, label or
# figure changed on the page alone, or in the code alone, fails here, and so does a code
# sample that renders otherwise than its source reads.
#
#   man_examples.sh blocks PAGE DIR
#       writes each literal block of the page's EXAMPLES (.nf/.fi, .EX/.EE), as the
#       rendered page shows it, to DIR/1, DIR/2 ...; used by the other checks too
#   man_examples.sh program PAGE PROGRAM SCREEN
#       the first block is a session at a terminal: "$ name", then the screen that the
#       tmux test finds in a real terminal (SCREEN); every later block is "$ command"
#       and its output, which the command, run with PROGRAM, must write
#   man_examples.sh commands PAGE PROGRAM
#       every block is "$ command" and its output, as the later blocks of a program's
#       page are: for a program that takes arguments rather than a dialogue
#   man_examples.sh module PAGE SOURCE
#       the retry loop of Console_IO_Utility(3) is, word for word, the askForAmount
#       that the test SOURCE runs
#   man_examples.sh bold PAGE
#       every text the page sets in bold (.B, .BR, .RB, .BI, .IB), the names, commands
#       and code samples, shows as its source reads, escapes undone
#
# environment: EMULATOR  the command that runs the build's binaries (wine, qemu-arm ...)
set -euo pipefail

# The page as man shows it: groff's terminal output, one line for each line of text (no
# line breaks in a paragraph, no hyphenation), bold marked by SGR escapes.
render() {  # PAGE
    GROFF_SGR=1 groff -man -Tutf8 -rLL=2000n -rHY=0 "$1" 2>/dev/null
}

blocks() {  # PAGE DIR
    # Each block is marked in a copy of the page, and read back from the rendered copy,
    # without the indent the page gives it.
    awk '
        /^\.SH / { examples = $0 ~ /^\.SH "?EXAMPLES"?$/ }
        examples && /^\.(fi|EE)$/ { print "@@END@@" }
        { print }
        examples && /^\.(nf|EX)$/ { print "@@BLOCK@@" }' "$1" >"$2/marked"
    render "$2/marked" | sed 's/\x1b\[[0-9;]*m//g' | awk -v dir="$2" '
        /@@BLOCK@@/ { n++; indent = index($0, "@") - 1; inside = 1; printf "" > (dir "/" n); next }
        /@@END@@/ { inside = 0; next }
        inside { print substr($0, indent + 1) > (dir "/" n) }'
    rm "$2/marked"
}

# One line for each text in bold, as the source reads: the arguments of .B joined by
# spaces, and every other one of .BR, .RB, .BI and .IB; a quoted argument ends at a quote
# before a space or the line's end, and the escapes the pages use are undone.
source_bold() {  # PAGE
    awk '
        function unescape(text,    out, i, c, next_char) {
            out = ""
            for (i = 1; i <= length(text); i++) {
                c = substr(text, i, 1)
                next_char = substr(text, i + 1, 1)
                if (c != "\\") { out = out c }
                else if (next_char == "-") { out = out "-"; i++ }
                else if (next_char == "e") { out = out "\\"; i++ }
                else if (next_char == "%" || next_char == "&") { i++ }
                else if (next_char == "~" || next_char == " ") { out = out " "; i++ }
                else if (substr(text, i + 1, 3) == "(aq") { out = out "\047"; i += 3 }
                else if (substr(text, i + 1, 3) == "(dq") { out = out "\""; i += 3 }
                else { out = out c }
            }
            return out
        }
        function split_arguments(rest,    n, j, end) {
            n = 0
            while (1) {
                sub(/^[ \t]+/, "", rest)
                if (rest == "") { return n }
                end = 0
                if (substr(rest, 1, 1) == "\"") {
                    for (j = 2; j <= length(rest) && !end; j++) {
                        if (substr(rest, j, 1) == "\"" && substr(rest, j + 1, 1) ~ /^[ \t]?$/) {
                            end = j
                        }
                    }
                }
                if (end) {
                    arguments[++n] = substr(rest, 2, end - 2)
                    rest = substr(rest, end + 1)
                } else {
                    end = match(rest, /[ \t]/)
                    if (!end) { end = length(rest) + 1 }
                    arguments[++n] = substr(rest, 1, end - 1)
                    rest = substr(rest, end)
                }
            }
        }
        /^\.(B|BR|RB|BI|IB) / {
            n = split_arguments(substr($0, length($1) + 2))
            if ($1 == ".B") {
                text = arguments[1]
                for (i = 2; i <= n; i++) { text = text " " arguments[i] }
                print unescape(text)
            } else {
                for (i = ($1 == ".BR" || $1 == ".BI") ? 1 : 2; i <= n; i += 2) {
                    print unescape(arguments[i])
                }
            }
        }' "$1"
}

fail() { echo "FAIL: $*" >&2; exit 1; }

# Runs every block of DIR from the first given on, "$ command" and its output, with
# PROGRAM for NAME where it stands as a command; checked counts them.
check_commands() {  # PAGE PROGRAM NAME DIR FIRST
    local page=$1 program=$2 name=$3 dir=$4 first=$5 block command run out
    for block in "$dir"/*; do
        [ "${block##*/}" -lt "$first" ] && continue
        command=$(head -n 1 "$block")
        [ "${command:0:2}" = "\$ " ] || fail "an example of $page is not a command: $command"
        # The program's name, where it stands as a command, runs the build's program.
        run=$(sed -E "s#(^|[|;] *)$name( |\$)#\\1${EMULATOR:+$EMULATOR }$program\\2#g" <<<"${command:2}")
        [ "$run" != "${command:2}" ] || fail "the example does not run $name: $command"
        out=$(bash -c "set -o pipefail; $run" | tr -d '\r')
        [ "$out" = "$(tail -n +2 "$block")" ] ||
            fail "'${command:2}' writes '$out', where $page shows '$(tail -n +2 "$block")'"
        checked=$((checked + 1))
    done
}

mode=$1
shift
case $mode in
blocks)
    blocks "$1" "$2"
    ;;
program | commands)
    page=$1 program=$2 screen=${3:-}
    name=$(basename "$program")
    name=${name%.exe}
    name=${name%.wasm}
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    blocks "$page" "$work"
    [ -f "$work/1" ] || fail "$page has no example"
    if [ "$mode" = commands ]; then
        checked=0
        check_commands "$page" "$program" "$name" "$work" 1
        echo "$page: its $checked examples are what $name does"
        exit 0
    fi
    [ "$(head -n 1 "$work/1")" = "\$ $name" ] || fail "the session does not start $name"
    tail -n +2 "$work/1" | diff - "$screen" >&2 ||
        fail "the session of $page differs from $screen (above)"
    checked=1
    check_commands "$page" "$program" "$name" "$work" 2
    echo "$page: the session and $((checked - 1)) more examples are what $name does"
    ;;
module)
    page=$1 source=$2
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    blocks "$page" "$work"
    loop=$(grep -l '^bool askForAmount' "$work"/* | sed -n 1p)
    [ -n "$loop" ] || fail "$page has no retry loop"
    sed -n '/^bool askForAmount/,/^}/p' "$loop" >"$work/page_loop"
    sed -n '/^bool askForAmount/,/^}/p' "$source" >"$work/test_loop"
    [ -s "$work/page_loop" ] && [ -s "$work/test_loop" ] || fail "no askForAmount to compare"
    diff "$work/page_loop" "$work/test_loop" >&2 ||
        fail "the retry loop of $page is not the one $source runs (above)"
    echo "$page: the retry loop is the one the tests run"
    ;;
bold)
    page=$1
    # The rendered bold texts, one a line; then each text in bold in the source must stand
    # in one of them, spaces trimmed and runs of them made one on both sides.
    render "$page" | sed 's/\x1b\[1m/\n@@BOLD@@/g; s/\x1b\[\(22\|0\)m/\n/g' |
        sed -n 's/^@@BOLD@@//p' | sed 's/\x1b\[[0-9;]*m//g' |
        awk -v page="$page" '
            function normal(text) {
                gsub(/[ \t]+/, " ", text)
                sub(/^ /, "", text)
                sub(/ $/, "", text)
                return text
            }
            FILENAME == "-" { rendered[++shown] = normal($0); next }
            {
                text = normal($0)
                if (text == "") { next }
                for (i = 1; i <= shown; i++) {
                    if (index(rendered[i], text)) { checked++; next }
                }
                printf "FAIL: %s shows \"%s\" otherwise than its source reads\n", page, text
                failed = 1
            }
            END {
                if (!failed) { printf "%s: %d texts in bold show as their source reads\n", page, checked }
                exit failed
            }' - <(source_bold "$page")
    ;;
*)
    fail "usage: man_examples.sh blocks|program|module|bold ..."
    ;;
esac
