# setup.sh -- sourced by the benchmark scripts: the build to measure, a scratch directory
# removed on exit, and peak_rss built there.
#
# usage: . "$(dirname "$0")/setup.sh" [BUILD_DIR]
# Without BUILD_DIR it builds and uses the release preset. Sets here, root, build, work.
# shellcheck shell=bash disable=SC2034  # the variables are for the sourcing script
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
