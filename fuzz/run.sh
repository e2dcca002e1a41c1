#!/usr/bin/env bash
# run.sh -- runs every fuzz target for a while, starting from the seed corpora, and fails
# on the first finding.
#
# usage: fuzz/run.sh [SECONDS_PER_TARGET] [BUILD_DIR]   (defaults: 30, build/fuzz)
set -euo pipefail
seconds=${1:-30}
here=$(cd "$(dirname "$0")" && pwd)
build=${2:-$here/../build/fuzz}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for target in printers readers double_reader purchase_payment loan_payment; do
    echo "== fuzz_$target for ${seconds}s"
    # New inputs go to a scratch corpus; the seeds in the repository stay as they are.
    mkdir -p "$work/$target"
    seeds=()
    [ -d "$here/corpus/$target" ] && seeds=("$here/corpus/$target")
    if ! "$build/bin/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$work/" "$work/$target" "${seeds[@]}" \
        >"$work/$target.log" 2>&1; then
        tail -n 60 "$work/$target.log"
        for artifact in "$work"/crash-* "$work"/timeout-* "$work"/oom-* "$work"/leak-*; do
            [ -e "$artifact" ] && { echo "input that failed ($artifact):"; od -c "$artifact" | sed -n 1,20p; }
        done
        echo "fuzz_$target: FAILED" >&2
        exit 1
    fi
    grep -E '^stat::number_of_executed_units|^Done' "$work/$target.log" || true
done
echo "fuzzing: no findings"
