#!/usr/bin/env bash
# check_zip.sh -- checks the Windows archive that cpack -G ZIP made from a MinGW-w64
# build: both programs, the licence and the README in it; the programs need no DLL but
# Windows' own; and, unpacked, each runs its documented dialogue under Wine.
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
for file in bin/purchase_payment.exe bin/loan_payment.exe \
    share/doc/monthly-payment/LICENSE share/doc/monthly-payment/README.md; do
    [ -f "$top/$file" ] || fail "the archive has no $file"
done

# The DLLs of Windows itself and of its C runtime; MinGW's own (libstdc++-6.dll,
# libgcc_s_seh-1.dll, libwinpthread-1.dll) are not on a user's machine.
windows_own='^(kernel32|msvcrt|ucrtbase|advapi32|user32|api-ms-win-.*)\.dll$'
for program in purchase_payment loan_payment; do
    [ -f "$top/bin/$program.exe" ] || continue
    dlls=$(x86_64-w64-mingw32-objdump -p "$top/bin/$program.exe" | sed -n 's/^\s*DLL Name: //p')
    for dll in $dlls; do
        grep -qiE "$windows_own" <<<"$dll" || fail "$program.exe needs $dll"
    done
done

report=$(printf '10000 1.5 36\n' | wine "$top/bin/loan_payment.exe" | tr -d '\r')
grep -qx 'Monthly Payment       : \$361.52' <<<"$report" || fail "loan_payment.exe: $report"
report=$(printf '25000 5000 6.5 5\n' | wine "$top/bin/purchase_payment.exe" | tr -d '\r')
grep -qx 'Total Purchase Price  : \$28479.38' <<<"$report" || fail "purchase_payment.exe: $report"

[ "$failed" = 0 ] || exit 1
echo "$(basename "$zip"): both programs, needing only Windows' own DLLs, the licence and the README"
