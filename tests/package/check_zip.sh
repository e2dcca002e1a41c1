#!/usr/bin/env bash
# check_zip.sh -- checks the Windows archive that the windows-release preset made: both
# programs and their manual pages in HTML, the module with its developer files, and README, NEWS
# and the licence in it, as INSTALL.md lists them; a release build, with no debug
# sections in the programs or the library and the CMake package of the Release
# configuration alone; the programs need no DLL but Windows' own; and, unpacked, each
# runs its documented dialogue under Wine.
#
# usage: tests/package/check_zip.sh ARCHIVE.zip
set -euo pipefail
zip=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

unzip -q "$zip" -d "$work"
top=$(find "$work" -mindepth 1 -maxdepth 1 -type d)
for file in bin/purchase_payment.exe bin/loan_payment.exe bin/payment_schedule.exe \
    include/Console_IO_Utility.h \
    lib/libConsole_IO_Utility.a lib/pkgconfig/Console_IO_Utility.pc \
    lib/cmake/Console_IO_Utility/Console_IO_UtilityConfig.cmake \
    share/doc/monthly-payment/LICENSE share/doc/monthly-payment/README.md \
    share/doc/monthly-payment/NEWS; do
    [ -f "$top/$file" ] || fail "the archive has no $file"
done
# The manual pages as HTML, which Windows opens, and not as roff, which it cannot: each
# titled with its name, with its sections rendered.
for page in man1/purchase_payment.1 man1/loan_payment.1 man1/payment_schedule.1 \
    man3/Console_IO_Utility.3; do
    html=$top/share/man/$page.html
    title=$(basename "$page" | sed 's/\.[0-9]$//' | tr '[:lower:]' '[:upper:]')
    if [ ! -f "$html" ]; then
        fail "the archive has no manual page $page.html"
    elif ! grep -q "<title>$title</title>" "$html" || ! grep -q '<a name="SYNOPSIS">' "$html" ||
        ! grep -q '<a name="EXAMPLES">' "$html"; then
        fail "$page.html is not the page rendered"
    fi
done
roff=$(cd "$top" && find share/man -type f ! -name '*.html')
[ -z "$roff" ] || fail "the archive has manual pages Windows cannot open: $roff"

# A release build: nothing to debug with, and the CMake package made for Release only.
for binary in bin/purchase_payment.exe bin/loan_payment.exe bin/payment_schedule.exe \
    lib/libConsole_IO_Utility.a; do
    [ -f "$top/$binary" ] || continue
    ! x86_64-w64-mingw32-objdump --section-headers "$top/$binary" | grep '\.debug_' >/dev/null ||
        fail "$binary carries debug sections"
done
package=$top/lib/cmake/Console_IO_Utility
configurations=$(cd "$package" && find . -name 'Console_IO_UtilityTargets-*.cmake' | sort)
[ "$configurations" = ./Console_IO_UtilityTargets-release.cmake ] ||
    fail "the CMake package is not the Release configuration's alone: $configurations"

# The DLLs of Windows itself and of its C runtime; MinGW's own (libstdc++-6.dll,
# libgcc_s_seh-1.dll, libwinpthread-1.dll) are not on a user's machine.
windows_own='^(kernel32|msvcrt|ucrtbase|advapi32|user32|api-ms-win-.*)\.dll$'
for program in purchase_payment loan_payment payment_schedule; do
    [ -f "$top/bin/$program.exe" ] || continue
    dlls=$(x86_64-w64-mingw32-objdump -p "$top/bin/$program.exe" | sed -n 's/^\s*DLL Name: //p')
    for dll in $dlls; do
        grep -qiE "$windows_own" <<<"$dll" || fail "$program.exe needs $dll"
    done
done

report=$(printf '10000 1.5 36\n' | wine "$top/bin/loan_payment.exe" | tr -d '\r')
grep -q ': \$361\.52$' <<<"$report" || fail "loan_payment.exe: $report"
report=$(printf '25000 5000 6.5 5\n' | wine "$top/bin/purchase_payment.exe" | tr -d '\r')
grep -q ': \$28479\.38$' <<<"$report" || fail "purchase_payment.exe: $report"
schedule=$(wine "$top/bin/payment_schedule.exe" --csv loan 1000 1 3 | tr -d '\r' | tail -n 1)
[ "$schedule" = "3,340.02,3.37,336.66,0.00" ] || fail "payment_schedule.exe: $schedule"

[ "$failed" = 0 ] || exit 1
echo "$(basename "$zip"): programs needing only Windows' own DLLs, the module, pages and documents"
