#!/usr/bin/env bash
# dialogue_cost.sh -- counts the instructions of one scripted dialogue of each program
# against the floor: a C program that writes the same bytes with one fputs. Instructions
# are counted by valgrind's callgrind, which gives the same count on a busy machine.
# Peak resident memory is reported beside them.
#
# usage: benchmarks/dialogue_cost.sh [BUILD_DIR]
# Without BUILD_DIR it builds and uses the release preset. Exits 1 when a program takes
# more than MAX_RATIO times the instructions of its floor.
set -euo pipefail
MAX_RATIO=1.4

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
if [ -n "${1:-}" ]; then
    build=$1
else
    build=$root/build/release
    (cd "$root" && cmake --preset release >/dev/null && cmake --build --preset release >/dev/null)
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O2 -o "$work/peak_rss" "$here/peak_rss.c"

instructions() {  # PROGRAM INPUT
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$1" <"$2" 2>&1 >/dev/null |
        sed -n 's/.*Collected : //p'
}
peak_kib() {  # PROGRAM INPUT
    "$work/peak_rss" "$1" <"$2" 2>&1 >/dev/null | tail -n 1
}

# A C program that writes the whole of the given output with one fputs.
make_floor() {  # OUTPUT_FILE FLOOR_BINARY
    {
        printf '#include <stdio.h>\n\nint main(void) {\n    fputs(\n'
        sed 's/\\/\\\\/g; s/"/\\"/g; s/^/        "/; s/$/\\n"/' "$1"
        printf '        , stdout);\n    return 0;\n}\n'
    } >"$2.c"
    cc -O2 -o "$2" "$2.c"
    "$2" | cmp -s - "$1" || { echo "the floor for $1 writes other bytes" >&2; exit 2; }
}

printf '%-18s %12s %12s %7s %14s %14s\n' program instructions floor ratio "peak RSS KiB" "floor RSS KiB"
over=0
while read -r program replies; do
    input=$work/$program.in
    printf '%b' "$replies" >"$input"
    "$build/bin/$program" <"$input" >"$work/$program.out"
    make_floor "$work/$program.out" "$work/${program}_floor"
    ours=$(instructions "$build/bin/$program" "$input")
    floor=$(instructions "$work/${program}_floor" "$input")
    ratio=$(awk -v a="$ours" -v b="$floor" 'BEGIN { printf "%.2f", a / b }')
    printf '%-18s %12s %12s %7s %14s %14s\n' "$program" "$ours" "$floor" "$ratio" \
        "$(peak_kib "$build/bin/$program" "$input")" "$(peak_kib "$work/${program}_floor" "$input")"
    if awk -v a="$ours" -v b="$floor" -v max="$MAX_RATIO" 'BEGIN { exit !(a > max * b) }'; then
        over=1
    fi
done <<'DIALOGUES'
purchase_payment 25000\n5000\n6.5\n5\n
loan_payment 10000\n1.5\n36\n
DIALOGUES

if [ "$over" -ne 0 ]; then
    echo "a dialogue costs more than $MAX_RATIO times its floor" >&2
    exit 1
fi
echo "every dialogue within $MAX_RATIO times its floor"
