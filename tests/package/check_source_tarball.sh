#!/usr/bin/env bash
# check_source_tarball.sh -- checks the source tarball cpack made: no version-control
# files and no build output in it; unpacked elsewhere, it builds and passes its tests.
#
# usage: tests/package/check_source_tarball.sh TARBALL
set -euo pipefail
tarball=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

listing=$(tar -tzf "$tarball")
if grep -E '(^|/)(\.git|\.gitignore|build|CMakeFiles)(/|$)|CMakeCache\.txt|\.o$|\.a$' <<<"$listing"; then
    fail "the tarball holds version-control files or build output (above)"
fi
top=$(head -n 1 <<<"$listing" | cut -d/ -f1)
for file in CMakeLists.txt CMakePresets.json INSTALL.md LICENSE NEWS README.md \
    console_io/Console_IO_Utility.cpp purchase_payment/purchase_payment.cpp \
    loan_payment/loan_payment.cpp payment_schedule/payment_schedule.cpp \
    man/Console_IO_Utility.3.in man/payment_schedule.1.in tests/CMakeLists.txt; do
    grep -qx "$top/$file" <<<"$listing" || fail "the tarball has no $file"
done

tar -xzf "$tarball" -C "$work"
echo "== building and testing $top from the tarball"
(cd "$work/$top" && cmake --workflow --preset dev)
