#!/usr/bin/env bash
# man_examples.sh -- reads the EXAMPLES of a manual page and checks each against what it
# shows, so that a prompt, label or figure changed on the page alone, or in the code
# alone, fails here.
#
#   man_examples.sh blocks PAGE DIR
#       writes each literal block of the page's EXAMPLES (.nf/.fi, .EX/.EE), with groff's
#       escapes undone, to DIR/1, DIR/2 ...; used by the other checks too
#   man_examples.sh program PAGE PROGRAM SCREEN
#       the first block is a session at a terminal: "$ name", then the screen that the
#       tmux test finds in a real terminal (SCREEN); every later block is "$ command"
#       and its output, which the command, run with PROGRAM, must write
#   man_examples.sh module PAGE SOURCE
#       the retry loop of Console_IO_Utility(3) is, word for word, the askForAmount
#       that the test SOURCE runs
#
# environment: EMULATOR  the command that runs the build's binaries (wine, qemu-arm ...)
set -euo pipefail

blocks() {  # PAGE DIR
    awk -v dir="$2" '
        /^\.SH / { examples = $0 ~ /^\.SH "?EXAMPLES"?$/; next }
        examples && /^\.(nf|EX)$/ { n++; inside = 1; printf "" > (dir "/" n); next }
        examples && /^\.(fi|EE)$/ { inside = 0; next }
        inside {
            line = $0
            gsub(/\\-/, "-", line)
            gsub(/\\\(aq/, "\047", line)
            gsub(/\\e/, "\\", line)
            print line > (dir "/" n)
        }' "$1"
}

fail() { echo "FAIL: $*" >&2; exit 1; }

mode=$1
shift
case $mode in
blocks)
    blocks "$1" "$2"
    ;;
program)
    page=$1 program=$2 screen=$3
    name=$(basename "$program" .exe)
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    blocks "$page" "$work"
    [ -f "$work/1" ] || fail "$page has no example"
    [ "$(head -n 1 "$work/1")" = "\$ $name" ] || fail "the session does not start $name"
    tail -n +2 "$work/1" | diff - "$screen" >&2 ||
        fail "the session of $page differs from $screen (above)"
    checked=1
    for block in "$work"/*; do
        [ "$block" = "$work/1" ] && continue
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
    echo "$page: the session and $((checked - 1)) more examples are what $name does"
    ;;
module)
    page=$1 source=$2
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    blocks "$page" "$work"
    loop=$(grep -l '^bool askForAmount' "$work"/* | head -n 1)
    [ -n "$loop" ] || fail "$page has no retry loop"
    sed -n '/^bool askForAmount/,/^}/p' "$loop" >"$work/page_loop"
    sed -n '/^bool askForAmount/,/^}/p' "$source" >"$work/test_loop"
    [ -s "$work/page_loop" ] && [ -s "$work/test_loop" ] || fail "no askForAmount to compare"
    diff "$work/page_loop" "$work/test_loop" >&2 ||
        fail "the retry loop of $page is not the one $source runs (above)"
    echo "$page: the retry loop is the one the tests run"
    ;;
*)
    fail "usage: man_examples.sh blocks|program|module ..."
    ;;
esac
