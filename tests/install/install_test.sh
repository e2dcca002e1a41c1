#!/usr/bin/env bash
# install_test.sh -- installs a build into a temporary prefix, checks what lands where,
# then builds and runs a small program against the installed package.
#
# usage: install_test.sh BUILD_DIR CONSUMER_SOURCE_DIR CXX BINDIR LIBDIR INCLUDEDIR MANDIR DOCDIR
#                        [EXE_SUFFIX]
# environment: EMULATOR        the command that runs the build's binaries (wine, qemu-arm ...)
#              TOOLCHAIN_FILE  the build's CMake toolchain file, for the consumer's build
#              LINK_FLAGS      extra link flags for the consumer (a sanitizer's runtime)
set -euo pipefail
build=$1 consumer=$2 cxx=$3 bindir=$4 libdir=$5 includedir=$6 mandir=$7 docdir=$8 exe=${9:-}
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
    "$bindir/payment_schedule$exe" \
    "$includedir/Console_IO_Utility.h" "$libdir/libConsole_IO_Utility.a" \
    "$libdir/cmake/Console_IO_Utility/Console_IO_UtilityConfig.cmake" \
    "$libdir/cmake/Console_IO_Utility/Console_IO_UtilityConfigVersion.cmake" \
    "$libdir/cmake/Console_IO_Utility/Console_IO_UtilityTargets.cmake" \
    "$libdir/pkgconfig/Console_IO_Utility.pc" \
    "$docdir/LICENSE" "$docdir/README.md" "$docdir/NEWS"; do
    [ -f "$prefix/$file" ] || fail "$file was not installed"
done
# The Debian package's own documents stay out of a plain install.
[ ! -e "$prefix/$docdir/copyright" ] || fail "a plain install holds the Debian copyright file"
grep -q "MIT License" "$prefix/$docdir/LICENSE" || fail "LICENSE is not the MIT licence"

# A manual page, compressed where gzip was at hand; HTML in a Windows build.
man_page() {  # SECTION NAME
    local page=$prefix/$mandir/man$1/$2.$1
    if [ -e "$page.gz" ]; then echo "$page.gz"; elif [ -e "$page" ]; then echo "$page"; fi
    if [ -e "$page.html" ]; then echo "$page.html"; fi
}

# The installed programs run and compute: the figures alone are looked for, as the
# programs' own tests check every label.
report=$(printf '10000 1.5 36\n' | run "$prefix/$bindir/loan_payment$exe")
grep -q ': \$361\.52$' <<<"$report" || fail "loan_payment: $report"
report=$(printf '25000 5000 6.5 5\n' | run "$prefix/$bindir/purchase_payment$exe")
grep -q ': \$28479\.38$' <<<"$report" || fail "purchase_payment: $report"
schedule=$(run "$prefix/$bindir/payment_schedule$exe" --csv loan 1000 1 3 | tail -n 1)
[ "$schedule" = "3,340.02,3.37,336.66,0.00" ] || fail "payment_schedule: $schedule"

# Each manual page has the sections a user looks for, and man (where present) renders
# it without a warning. Every function of the module has a page of its name (a link),
# but on Windows.
check_page() {  # SECTION NAME HEADING...
    local source heading
    source=$(man_page "$1" "$2")
    [ -n "$source" ] || fail "no manual page $2($1)"
    shift 2
    for heading in NAME SYNOPSIS DESCRIPTION EXAMPLES "$@"; do
        if [[ $source == *.html ]]; then
            grep -q "<a name=\"$heading\">" "$source" || fail "$source has no $heading section"
        else
            gzip -dcf "$source" | grep "^\.SH \"\?$heading\"\?\$" >/dev/null ||
                fail "$source has no $heading section"
        fi
    done
    if command -v man >/dev/null && [[ $source != *.html ]]; then
        warnings=$(MANWIDTH=80 man --warnings -l "$source" 2>&1 >/dev/null)
        [ -z "$warnings" ] || fail "$source: $warnings"
    fi
}
check_page 1 purchase_payment "EXIT STATUS"
check_page 1 loan_payment "EXIT STATUS"
check_page 1 payment_schedule "EXIT STATUS" OPTIONS
check_page 3 Console_IO_Utility "RETURN VALUE"
# The pages of the functions are symbolic links, which a Windows build has none of.
if [ "$exe" != .exe ]; then
    for function in printDouble promptForString closeStandardOutput getChar; do
        [ -n "$(man_page 3 "$function")" ] || fail "no manual page $function(3)"
    done
fi

# The imported target carries no flag and no library of this project's build: only the
# math library, where the platform has one apart, may be linked with it.
targets=$prefix/$libdir/cmake/Console_IO_Utility/Console_IO_UtilityTargets.cmake
if grep -E 'INTERFACE_(COMPILE|LINK)_OPTIONS|INTERFACE_COMPILE_DEFINITIONS|LINK_ONLY:>|monthly_payment' \
    "$targets"; then
    fail "the installed target passes on this project's own flags (above)"
fi

# Another project finds the package and links its one imported target, built by the
# same toolchain.
# Extra link flags are added only when given, so that the toolchain's own stay (MinGW's
# -static, without which the program would need the C++ runtime's DLL beside it).
options=()
[ -n "${TOOLCHAIN_FILE:-}" ] && options+=(-DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN_FILE")
[ -n "${LINK_FLAGS:-}" ] && options+=(-DCMAKE_EXE_LINKER_FLAGS="$LINK_FLAGS")
cmake -S "$consumer" -B "$prefix/consumer-build" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_CXX_COMPILER="$cxx" "${options[@]}" >/dev/null
cmake --build "$prefix/consumer-build" >/dev/null
out=$(printf '  Ada\n7\n' | run "$prefix/consumer-build/consumer$exe")
[ "$out" = "Name: Count:        Ada|7    |" ] || fail "consumer wrote '$out'"
# INSTALL.md's way to uninstall, run on this install: every file it wrote goes.
install_guide=$(dirname "$0")/../../INSTALL.md
uninstall=$(grep -m 1 'install_manifest\.txt$' "$install_guide" | sed 's/^ *//')
[ -n "$uninstall" ] || fail "INSTALL.md does not say how to uninstall"
installed=$(cat "$build/install_manifest.txt")
bash -c "${uninstall//build\/release\//$build/}"
while IFS= read -r file; do
    [ ! -e "$file" ] || fail "'$uninstall' left $file"
done <<<"$installed"
left=$(find "$prefix" -path "$prefix/consumer-build" -prune -o \( -type f -o -type l \) -print)
[ -z "$left" ] || fail "'$uninstall' left files the install wrote: $left"
echo "installed files, programs, man pages and package all check out, and uninstall"
