#!/usr/bin/env bash
# run_under_wine.sh -- how CTest starts a test program of the Windows build: under Wine,
# and again when Wine never started it.
#
# Now and then Wine ends a process before the program in it runs, with a failure status
# and not a byte of output. A GoogleTest program writes a line before it does anything
# else, so a run that wrote nothing never reached the program: that run, and only that
# one, is tried again, twice at most, and the test's log says so. A program that ran
# and failed, or crashed, is never run again.
#
# usage: tests/run_under_wine.sh WINE PROGRAM [ARGUMENT...]
set -u
wine=$1
shift
work=$(mktemp -d) || exit 2
trap 'rm -rf "$work"' EXIT
for attempt in 1 2 3; do
    "$wine" "$@" >"$work/out" 2>"$work/err"
    status=$?
    if [ "$status" -eq 0 ] || [ -s "$work/out" ] || [ -s "$work/err" ] || [ "$attempt" -eq 3 ]; then
        cat "$work/out"
        cat "$work/err" >&2
        exit "$status"
    fi
    echo "run_under_wine.sh: Wine ended $1 with status $status before it wrote anything:" \
        "it never started; trying again" >&2
done
