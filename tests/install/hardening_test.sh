#!/usr/bin/env bash
# hardening_test.sh -- installs a build into a temporary prefix and reads its programs
# with readelf and nm: a position-independent executable, RELRO with every relocation
# resolved at start-up (BIND_NOW), the stack protector, and, in an optimised build, at
# least one C library call fortified with the size the compiler knows (__*_chk). As
# Debian's compilers make every program position-independent unless told otherwise, the
# build's own compile and link commands must ask for it too (-fPIE, -pie).
#
# usage: hardening_test.sh BUILD_DIR BINDIR EXPECT_FORTIFIED(0|1)
set -euo pipefail
build=$1 bindir=$2 fortified=$3

for tool in readelf nm; do
    command -v "$tool" >/dev/null || { echo "SKIPPED: no $tool on this machine"; exit 77; }
done
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

# shellcheck source=tests/build_statement.sh
source "$(dirname "$0")/../build_statement.sh"

cmake --install "$build" --prefix "$prefix" >/dev/null
for program in purchase_payment loan_payment payment_schedule; do
    compile=$(build_statement "$build/build.ninja" "$program.cpp.o")
    link=$(build_statement "$build/build.ninja" "$bindir/$program")
    grep -Eq -- ' -fPIE( |$)' <<<"$compile" || fail "the build does not compile $program as PIE"
    grep -Eq -- ' -pie( |$)' <<<"$link" || fail "the build does not link $program as PIE"
    binary=$prefix/$bindir/$program
    header=$(readelf --file-header "$binary")
    segments=$(readelf --program-headers "$binary")
    dynamic=$(readelf --dynamic "$binary")
    symbols=$(nm --dynamic "$binary")
    { grep -q 'Type:.*DYN' <<<"$header" && grep -q 'Flags:.*PIE' <<<"$dynamic"; } ||
        fail "$program is not a position-independent executable"
    grep -q 'GNU_RELRO' <<<"$segments" || fail "$program has no RELRO segment"
    grep -Eq 'BIND_NOW|Flags:.* NOW' <<<"$dynamic" || fail "$program does not bind now"
    grep -q ' __stack_chk_fail' <<<"$symbols" || fail "$program has no stack protector"
    if [ "$fortified" = 1 ]; then
        grep -Eq ' __[a-z]+_chk(@|$)' <<<"$(grep -v __stack_chk <<<"$symbols")" ||
            fail "$program calls no fortified function"
    fi
done
[ "$failed" = 0 ] || exit 1
echo "both programs: PIE, full RELRO, stack protector$([ "$fortified" = 1 ] && echo ", fortified calls")"
