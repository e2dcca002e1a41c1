#!/usr/bin/env bash
# pkg_config_test.sh -- installs a build into a temporary prefix, then builds the
# example program of Console_IO_Utility(3) with the page's own command, nothing but the
# compiler and pkg-config --cflags --libs, as a Make or Meson build would, and runs it:
# it must write what the page shows.
#
# usage: pkg_config_test.sh BUILD_DIR PAGE CXX LIBDIR [EXE_SUFFIX]
# environment: EMULATOR    the command that runs the build's binaries (wine, qemu-arm ...)
#              CXXFLAGS    the build's own compiler and link flags (-m32, -static ...)
set -euo pipefail
build=$1 page=$2 cxx=$3 libdir=$4 exe=${5:-}

command -v pkg-config >/dev/null || { echo "SKIPPED: no pkg-config on this machine"; exit 77; }
command -v groff >/dev/null || { echo "SKIPPED: no groff to read the manual page"; exit 77; }
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

# The prefix comes from where the .pc file lies, not from where the build meant to go.
export PKG_CONFIG_PATH=$prefix/$libdir/pkgconfig
flags=$(pkg-config --cflags --libs Console_IO_Utility)
case $flags in
    *"$prefix"*) ;;
    *) echo "FAIL: pkg-config gave '$flags', outside $prefix" >&2; exit 1 ;;
esac
# Nothing but where the header and the library are, and which libraries to link.
for flag in $flags; do
    case $flag in
        -I* | -L* | -l*) ;;
        *) echo "FAIL: pkg-config passes on $flag" >&2; exit 1 ;;
    esac
done
# The page's examples: the program, the command that builds it, and what it writes.
mkdir "$prefix/example"
"$(dirname "$0")/../man_examples.sh" blocks "$page" "$prefix/example"
cp "$prefix/example/1" "$prefix/example/example.cpp"
command=$(cat "$prefix/example/2")
[ "${command%% *}" = c++ ] || { echo "FAIL: the page builds with '$command'" >&2; exit 1; }
# The page's command, with this build's compiler and flags for "c++".
(cd "$prefix/example" && bash -c "\"\$0\" -std=c++17 ${CXXFLAGS:-} ${command#c++ -std=c++17 }" "$cxx")
binary=$prefix/example/a.out
[ "$exe" = .exe ] && binary=$prefix/example/a.exe
# shellcheck disable=SC2086
out=$(printf 'Ada\n1234.5\n' | ${EMULATOR:-} "$binary" | tr -d '\r')
expected=$(cat "$prefix/example/3")
[ "$out" = "$expected" ] || { echo "FAIL: the example wrote '$out', the page '$expected'" >&2; exit 1; }
echo "built with '$flags'; the example writes what its manual page shows"
