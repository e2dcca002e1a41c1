#!/usr/bin/env bash
# dialogue_cost.sh -- counts the instructions of one scripted dialogue of each program
# against the same dialogue written as a plain C program with stdio (scanf, pow, printf;
# purchase_payment.c and loan_payment.c beside this script), so that the check measures
# the job rather than the process start-up both share. Instructions are counted by
# valgrind's callgrind, which gives the same count on a busy machine. Peak resident
# memory is reported beside them.
#
# usage: benchmarks/dialogue_cost.sh [BUILD_DIR]
# Without BUILD_DIR it builds and uses the release preset. Exits 1 when a program takes
# more than MAX_RATIO times the instructions of its C counterpart.
set -euo pipefail
MAX_RATIO=1.15

# shellcheck source=benchmarks/setup.sh
. "$(dirname "$0")/setup.sh" "${1:-}"

instructions() {  # PROGRAM INPUT
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$1" <"$2" 2>&1 >/dev/null |
        sed -n 's/.*Collected : //p'
}
peak_kib() {  # PROGRAM INPUT
    "$work/peak_rss" "$1" <"$2" 2>&1 >/dev/null | tail -n 1
}

printf '%-18s %12s %12s %7s %14s %14s\n' program instructions "C version" ratio \
    "peak RSS KiB" "C's RSS KiB"
over=0
while read -r program replies; do
    input=$work/$program.in
    printf '%b' "$replies" >"$input"
    counterpart=$work/${program}_c
    cc -O2 -o "$counterpart" "$here/$program.c" -lm
    "$build/bin/$program" <"$input" >"$work/$program.out"
    "$counterpart" <"$input" | cmp -s - "$work/$program.out" ||
        { echo "$program.c writes other bytes than $program" >&2; exit 2; }
    ours=$(instructions "$build/bin/$program" "$input")
    theirs=$(instructions "$counterpart" "$input")
    ratio=$(awk -v a="$ours" -v b="$theirs" 'BEGIN { printf "%.3f", a / b }')
    printf '%-18s %12s %12s %7s %14s %14s\n' "$program" "$ours" "$theirs" "$ratio" \
        "$(peak_kib "$build/bin/$program" "$input")" "$(peak_kib "$counterpart" "$input")"
    if awk -v a="$ours" -v b="$theirs" -v max="$MAX_RATIO" 'BEGIN { exit !(a > max * b) }'; then
        over=1
    fi
done <<'DIALOGUES'
purchase_payment 25000\n5000\n6.5\n5\n
loan_payment 10000\n1.5\n36\n
DIALOGUES

if [ "$over" -ne 0 ]; then
    echo "a dialogue costs more than $MAX_RATIO times its C counterpart" >&2
    exit 1
fi
echo "every dialogue within $MAX_RATIO times its C counterpart"
