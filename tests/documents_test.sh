#!/usr/bin/env bash
# documents_test.sh -- a Markdown document renders as written: rendered by cmark, a
# CommonMark renderer such as the ones that show it to readers, every command block of
# the source (a line indented by four spaces) comes out as code, line for line and
# character for character, and every command in the code blocks is one that exists: a
# program of this machine or a shell builtin, a script of the source tree, or a program
# the project builds, named by a preset it has, with any preset it names.
#
# usage: tests/documents_test.sh SOURCE_DIR DOCUMENT.md
# Exits 77 (skipped) without cmark, or when a command names a tool this machine lacks,
# so that it cannot tell whether the command exists, and says so; but under CI (CI set),
# which installs every tool the documents name, such a command fails.
set -uo pipefail
source_dir=$1
document=$2
failed=0
fail() { echo "FAIL: $document: $*" >&2; failed=1; }

if ! command -v cmark >/dev/null; then
    echo "SKIPPED: no cmark to render the document (on Debian: apt-get install cmark)"
    exit 77
fi
html=$(cmark "$document") || { echo "cmark failed on $document" >&2; exit 1; }

# The text of every code block, a line each, and of the command blocks (indented, or
# fenced with no language, which is no session or CMake sample) alone.
unescape() { sed -e 's/&lt;/</g; s/&gt;/>/g; s/&quot;/"/g; s/&#39;/'"'"'/g; s/&amp;/\&/g'; }
code=$(awk '/<pre><code/ { inside = 1; sub(/.*<pre><code[^>]*>/, "") }
    inside { if (sub(/<\/code><\/pre>.*/, "")) { if ($0 != "") print; inside = 0 } else print }' \
    <<<"$html" | unescape)
commands=$(awk '/<pre><code>/ { inside = 1; sub(/.*<pre><code>/, "") }
    inside { if (sub(/<\/code><\/pre>.*/, "")) { if ($0 != "") print; inside = 0 } else print }' \
    <<<"$html" | unescape)

# 1. Each line of a command block in the source is a line of code once rendered. A line
#    indented by four spaces outside a fenced block and outside a list is such a line;
#    a renderer takes it into the paragraph before it when no blank line comes between.
blocks=$(awk '/^```/ { fenced = !fenced; next } !fenced && /^    [^ ]/ { sub(/^    /, ""); print }' \
    "$document")
while IFS= read -r line; do
    [ -n "$line" ] || continue
    grep -qxF -- "$line" <<<"$code" || fail "the command block line '$line' renders as text"
done <<<"$blocks"

# 2. Every command exists. A line is split into its commands at &&, ||, | and ;, a
#    comment after it dropped; a command's first word after any NAME=value is what runs.
presets=$(sed -n 's/^ *"name": "\([^"]*\)".*/\1/p' "$source_dir/CMakePresets.json")
built=$(cat "$source_dir"/CMakeLists.txt "$source_dir"/*/CMakeLists.txt |
    sed -n 's/.*\(add_executable\|monthly_payment_add_program\)(\([A-Za-z0-9_]*\).*/\2/p')
missing_tools=()
check_command() {
    local command=$1 word rest name
    read -r -a words <<<"$command"
    local i=0
    while [ "$i" -lt "${#words[@]}" ] && [[ ${words[$i]} =~ ^[A-Za-z_][A-Za-z0-9_]*= ]]; do
        i=$((i + 1))
    done
    [ "$i" -lt "${#words[@]}" ] || return 0  # assignments alone
    word=${words[$i]}
    rest=("${words[@]:$((i + 1))}")
    if [[ $word == build/* ]]; then
        IFS=/ read -r _ preset _ <<<"$word"
        name=$(basename "$word")
        grep -qxF -- "$preset" <<<"$presets" || fail "'$word' names no preset: $command"
        grep -qxF -- "$name" <<<"$built" || fail "'$word' is no program the project builds"
    elif [[ $word == */* ]]; then
        [ -x "$source_dir/$word" ] || fail "'$word' is no script of the source tree"
    elif ! type -t -- "$word" >/dev/null; then
        missing_tools+=("$word")
    fi
    # A preset named to cmake or ctest is one the project has.
    if [ "$word" = cmake ] || [ "$word" = ctest ]; then
        local j
        for ((j = 0; j < ${#rest[@]}; j++)); do
            if [ "${rest[$j]}" = --preset ]; then
                grep -qxF -- "${rest[$((j + 1))]:-}" <<<"$presets" ||
                    fail "no preset '${rest[$((j + 1))]:-}': $command"
            fi
        done
    fi
}
while IFS= read -r line; do
    # The comment after a command goes, and a command's output in its words ($(...)).
    line=$(sed -E 's/[[:space:]]+#.*$//; s/\$\([^)]*\)/X/g' <<<"$line")
    # Splits at the operators between commands (not inside quotes: none of ours has one).
    while IFS= read -r command; do
        command=$(sed -E 's/^[[:space:]]+//; s/[[:space:]]+$//' <<<"$command")
        [ -n "$command" ] && check_command "$command"
    done < <(sed -E 's/&&|\|\||\||;/\n/g' <<<"$line")
done <<<"$commands"

# CI has every tool the documents name, so there a missing one is a command that does not
# exist.
if [ "${#missing_tools[@]}" -gt 0 ] && [ -n "${CI:-}" ]; then
    fail "no such command: ${missing_tools[*]}"
fi
[ "$failed" = 0 ] || exit 1
if [ "${#missing_tools[@]}" -gt 0 ]; then
    echo "SKIPPED: the blocks render as code, but these tools are not on this machine, so" \
        "whether the commands that run them exist is not known: ${missing_tools[*]}"
    exit 77
fi
echo "$(basename "$document"): every command block renders as code, and every command exists"
