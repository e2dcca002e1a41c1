#!/usr/bin/env bash
# embed_test.sh -- configures tests/embed, a project that adds this one with
# add_subdirectory beside helper targets and CMake files of the same names, builds its
# default target and installs it, as its own developers would. Checks that this project
# built and installed nothing but the module, that none of its compile or link flags
# reached the embedding project's program, and that the program runs; and that the
# project's shared library links the module and runs, with the hardening on and off.
#
# usage: embed_test.sh SOURCE_DIR CXX [EXE_SUFFIX]
# environment: EMULATOR          the command that runs the build's binaries (wine, qemu-arm ...)
#              TOOLCHAIN_FILE    the build's CMake toolchain file
#              SHARED_LIBRARIES  0 where the platform has none (WASI): no shared library
set -euo pipefail
source=$1 cxx=$2 exe=${3:-}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build=$work/build prefix=$work/prefix
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

toolchain=()
[ -n "${TOOLCHAIN_FILE:-}" ] && toolchain=(-DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN_FILE")
cmake -S "$source/tests/embed" -B "$build" -G Ninja -DMONTHLY_PAYMENT_SOURCE_DIR="$source" \
    -DCMAKE_CXX_COMPILER="$cxx" "${toolchain[@]}" >/dev/null
cmake --build "$build" >/dev/null
cmake --install "$build" --prefix "$prefix" >/dev/null

# Built: the module's library and nothing else of this project.
built=$(cd "$build/monthly_payment" && find . -type f \( -name '*.a' -o -name '*.lib' \
    -o -name 'purchase_payment*' -o -name 'loan_payment*' -o -name '*.[13]' -o -name '*.gz' \
    -o -name '*.pc' -o -name '*Config*.cmake' \) -not -path '*/CMakeFiles/*' | sort)
[ "$built" = "./console_io/libConsole_IO_Utility.a" ] ||
    fail "the embedded project built more than its module:"$'\n'"$built"
# Installed: the embedding project's own program alone.
installed=$(cd "$prefix" && find . -type f -o -type l | sort)
[ "$installed" = "./bin/consumer$exe" ] ||
    fail "installing the embedding project installed more than its program:"$'\n'"$installed"

# shellcheck source=tests/build_statement.sh
source "$source/tests/build_statement.sh"
object=.o
grep -q 'Console_IO_Utility\.cpp\.obj' "$build/build.ninja" && object=.obj
module=$(build_statement "$build/build.ninja" "Console_IO_Utility.dir/Console_IO_Utility.cpp$object")
consumer_compile=$(build_statement "$build/build.ninja" "consumer/consumer.cpp$object")
consumer_link=$(build_statement "$build/build.ninja" "consumer$exe")
[ -n "$module" ] && [ -n "$consumer_compile" ] && [ -n "$consumer_link" ] ||
    fail "build.ninja has no compile of the module, or no compile or link of the program"
# Every warning, code-generation, machine and preprocessor flag the module is compiled
# with is this project's own, but those of the toolchain (-m32), which every target has:
# none of the others may reach the program.
toolchain_flags=$(sed -n 's/^CMAKE_CXX_FLAGS:[A-Z]*=//p' "$build/CMakeCache.txt")
flags=$(grep -oE '(^| )-(W|f|m|D|U)[^ ]*' <<<"$module" | sed 's/^ //' | sort -u |
    grep -vxF -f <(tr ' ' '\n' <<<"$toolchain_flags" | grep .) || true)
grep -qx -- '-Wconversion' <<<"$flags" || fail "the module lost its own flags: $module"
while read -r flag; do
    if grep -qF -- " $flag" <<<" $consumer_compile"; then
        fail "the program is compiled with this project's $flag"
    fi
done <<<"$flags"
for flag in relro -z,now -fsanitize -fstack-protector; do
    if grep -qF -- "$flag" <<<"$consumer_link"; then
        fail "the program is linked with this project's $flag: $consumer_link"
    fi
done

# shellcheck disable=SC2086
out=$(printf '  Ada\n7\n' | ${EMULATOR:-} "$prefix/bin/consumer$exe" | tr -d '\r')
[ "$out" = "Name: Count:        Ada|7    |" ] || fail "the program wrote '$out'"
run_plugin_user() {
    [ "${SHARED_LIBRARIES:-1}" = 1 ] || return 0
    local out
    # shellcheck disable=SC2086
    out=$(${EMULATOR:-} "$build/plugin/plugin_user$exe" | tr -d '\r')
    [ "$out" = "  plugin" ] || fail "the shared library's program wrote '$out' ($1)"
}
run_plugin_user "hardened"

# Asked for, the programs and the install rules come back: the same build, reconfigured.
# Without the hardening, which makes this project's code position-independent, the
# module's library still goes into the shared library.
cmake "$build" -DMONTHLY_PAYMENT_PROGRAMS=ON -DMONTHLY_PAYMENT_INSTALL=ON \
    -DMONTHLY_PAYMENT_HARDENING=OFF >/dev/null
cmake --build "$build" >/dev/null || fail "with the hardening off, the build fails"
cmake --install "$build" --prefix "$prefix" >/dev/null
for file in "bin/purchase_payment$exe" "bin/loan_payment$exe" include/Console_IO_Utility.h; do
    [ -f "$prefix/$file" ] || fail "with both options on, $file was not installed"
done
run_plugin_user "not hardened"
[ "$failed" = 0 ] || exit 1
echo "embedded: the module alone built, nothing installed, no flag passed on, and it links" \
    "into a program and a shared library"
