#!/usr/bin/env bash
# reply_memory.sh -- the peak memory of a program, and of the console module alone, on
# replies of 100 million characters of every kind a number can grow by, against a
# one-line dialogue's. A reader that kept the whole reply would need 100 MB more.
#
# usage: benchmarks/reply_memory.sh [BUILD_DIR] [CHARACTERS]
# Without BUILD_DIR it builds and uses the release preset. Exits 1 when a long reply
# takes more than MAX_EXTRA_KIB beyond the one-line dialogue.
set -euo pipefail
MAX_EXTRA_KIB=2048

# shellcheck source=benchmarks/setup.sh
. "$(dirname "$0")/setup.sh" "${1:-}"
length=${2:-100000000}
c++ -O2 -std=c++17 -I"$root/console_io/include" -o "$work/read_reply" "$here/read_reply.cpp" \
    "$build/console_io/libConsole_IO_Utility.a"

# length characters of one kind, without holding them anywhere.
run_of() {  # CHARACTER
    head -c "$length" /dev/zero | tr '\0' "$1"
}
# Writes one reply of the kind named, then the rest of a purchase_payment dialogue. Each
# reader reads all of it: purchase_payment ends only after the last reply, and read_reply
# reads to the end. A reader that stopped early would end a writer here by SIGPIPE, at a
# moment that depends on scheduling (bash's printf writes a line at a time).
reply() {  # KIND
    case $1 in
        one-line) printf '25000' ;;
        digits) printf '1'; run_of 7 ;;
        leading-zeros) run_of 0; printf '1.5' ;;
        zeros-after-point) printf '0.'; run_of 0; printf '1' ;;
        decimals) printf '1.'; run_of 7 ;;
        exponent-digits) printf '1e'; run_of 7 ;;
        hex-digits) printf '0x'; run_of f ;;
    esac
    printf '\n5000\n6.5\n5\n'
}
peak_kib() {  # KIND PROGRAM
    reply "$1" | "$work/peak_rss" "$2" 2>&1 >/dev/null | tail -n 1
}

printf '%-18s %22s %22s\n' reply "purchase_payment KiB" "module alone KiB"
base_program=$(peak_kib one-line "$build/bin/purchase_payment")
base_module=$(peak_kib one-line "$work/read_reply")
printf '%-18s %22s %22s\n' one-line "$base_program" "$base_module"
over=0
for kind in digits leading-zeros zeros-after-point decimals exponent-digits hex-digits; do
    program=$(peak_kib "$kind" "$build/bin/purchase_payment")
    module=$(peak_kib "$kind" "$work/read_reply")
    printf '%-18s %22s %22s\n' "$kind" "$program" "$module"
    if [ "$program" -gt $((base_program + MAX_EXTRA_KIB)) ] ||
        [ "$module" -gt $((base_module + MAX_EXTRA_KIB)) ]; then
        over=1
    fi
done
if [ "$over" -ne 0 ]; then
    echo "a long reply takes more than $MAX_EXTRA_KIB KiB beyond a one-line dialogue" >&2
    exit 1
fi
echo "every reply of $length characters within $MAX_EXTRA_KIB KiB of a one-line dialogue"
