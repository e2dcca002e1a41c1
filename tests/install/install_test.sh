#!/usr/bin/env bash
# install_test.sh -- installs a build into a temporary prefix, checks what lands where,
# then builds and runs a small program against the installed package.
#
# usage: install_test.sh BUILD_DIR CONSUMER_SOURCE_DIR CXX BINDIR LIBDIR INCLUDEDIR MANDIR [EXE_SUFFIX]
# environment: EMULATOR        the command that runs the build's binaries (wine, qemu-arm ...)
#              TOOLCHAIN_FILE  the build's CMake toolchain file, for the consumer's build
#              LINK_FLAGS      extra link flags for the consumer (a sanitizer's runtime)
set -euo pipefail
build=$1 consumer=$2 cxx=$3 bindir=$4 libdir=$5 includedir=$6 mandir=$7 exe=${8:-}
emulator=${EMULATOR:-}

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Runs one of the build's binaries, under its emulator if it has one. A Windows program
# stores its line ends as "\r\n"; the checks below read lines.
run() {
    # shellcheck disable=SC2086
    $emulator "$@" | tr -d '\r'
}

cmake --install "$build" --prefix "$prefix" >/dev/null

for file in "$bindir/purchase_payment$exe" "$bindir/loan_payment$exe" \
    "$mandir/man1/purchase_payment.1" "$mandir/man1/loan_payment.1" \
    "$includedir/Console_IO_Utility.h" "$libdir/libConsole_IO_Utility.a" \
    "$libdir/cmake/Console_IO_Utility/Console_IO_UtilityConfig.cmake" \
    "$libdir/cmake/Console_IO_Utility/Console_IO_UtilityConfigVersion.cmake" \
    "$libdir/cmake/Console_IO_Utility/Console_IO_UtilityTargets.cmake"; do
    [ -f "$prefix/$file" ] || fail "$file was not installed"
done

# The installed programs run.
report=$(printf '10000 1.5 36\n' | run "$prefix/$bindir/loan_payment$exe")
grep -qx 'Monthly Payment       : \$361.52' <<<"$report" || fail "loan_payment: $report"
report=$(printf '25000 5000 6.5 5\n' | run "$prefix/$bindir/purchase_payment$exe")
grep -qx 'Total Purchase Price  : \$28479.38' <<<"$report" || fail "purchase_payment: $report"

# Each man page has the sections a user looks for, and man (where present) renders it
# without a warning.
for page in purchase_payment loan_payment; do
    source="$prefix/$mandir/man1/$page.1"
    for section in NAME SYNOPSIS DESCRIPTION "EXIT STATUS" EXAMPLES; do
        grep -q "^\.SH \"\?$section\"\?\$" "$source" || fail "$page.1 has no $section section"
    done
    if command -v man >/dev/null; then
        warnings=$(MANWIDTH=80 man --warnings -l "$source" 2>&1 >/dev/null)
        [ -z "$warnings" ] || fail "$page.1: $warnings"
    fi
done

# Another project finds the package and links its one imported target, built by the
# same toolchain.
toolchain=()
[ -n "${TOOLCHAIN_FILE:-}" ] && toolchain=(-DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN_FILE")
cmake -S "$consumer" -B "$prefix/consumer-build" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_CXX_COMPILER="$cxx" "${toolchain[@]}" \
    -DCMAKE_EXE_LINKER_FLAGS="${LINK_FLAGS:-}" >/dev/null
cmake --build "$prefix/consumer-build" >/dev/null
out=$(printf '  Ada\n7\n' | run "$prefix/consumer-build/consumer$exe")
[ "$out" = "Name: Count:        Ada|7    |" ] || fail "consumer wrote '$out'"
echo "installed files, programs, man pages and package all check out"
