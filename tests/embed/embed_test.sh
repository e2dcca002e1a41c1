#!/usr/bin/env bash
# embed_test.sh -- configures and builds tests/embed, a project that adds this one with
# add_subdirectory beside helper targets of the same generic names, then runs the
# program it links against the module.
#
# usage: embed_test.sh SOURCE_DIR CXX [EXE_SUFFIX]
# environment: EMULATOR        the command that runs the build's binaries (wine, qemu-arm ...)
#              TOOLCHAIN_FILE  the build's CMake toolchain file
set -euo pipefail
source=$1 cxx=$2 exe=${3:-}

build=$(mktemp -d)
trap 'rm -rf "$build"' EXIT
toolchain=()
[ -n "${TOOLCHAIN_FILE:-}" ] && toolchain=(-DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN_FILE")
cmake -S "$source/tests/embed" -B "$build" -G Ninja -DMONTHLY_PAYMENT_SOURCE_DIR="$source" \
    -DCMAKE_CXX_COMPILER="$cxx" "${toolchain[@]}" >/dev/null
cmake --build "$build" --target consumer >/dev/null
# shellcheck disable=SC2086
out=$(printf '  Ada\n7\n' | ${EMULATOR:-} "$build/consumer$exe" | tr -d '\r')
[ "$out" = "Name: Count:        Ada|7    |" ] || { echo "FAIL: consumer wrote '$out'" >&2; exit 1; }
echo "embedded beside targets of the same generic names, and the module links"
