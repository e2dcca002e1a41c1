#!/usr/bin/env bash
# check_deb.sh -- checks the Debian package cpack made: a valid name, the programs
# (stripped), the manual pages (compressed), the module's static library, header, CMake
# package and pkg-config file, the copyright file and a changelog made from NEWS; then
# lintian, which must report neither an error nor a warning.
#
# usage: tests/package/check_deb.sh PACKAGE.deb
set -euo pipefail
deb=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

name=$(dpkg-deb --field "$deb" Package)
version=$(dpkg-deb --field "$deb" Version)
[[ $name =~ ^[a-z0-9][a-z0-9+.-]+$ ]] || fail "'$name' is no valid Debian package name"
[ "$(dpkg-deb --field "$deb" Description | wc -l)" -ge 5 ] || fail "the description is a stub"

dpkg-deb --extract "$deb" "$work/root"
root=$work/root
doc=$root/usr/share/doc/$name
for file in usr/bin/purchase_payment usr/bin/loan_payment \
    usr/share/man/man1/purchase_payment.1.gz usr/share/man/man1/loan_payment.1.gz \
    usr/share/man/man3/Console_IO_Utility.3.gz usr/share/man/man3/printDouble.3.gz \
    usr/include/Console_IO_Utility.h; do
    [ -e "$root/$file" ] || fail "no /$file"
done
for file in libConsole_IO_Utility.a cmake/Console_IO_Utility/Console_IO_UtilityConfig.cmake \
    pkgconfig/Console_IO_Utility.pc; do
    [ -n "$(find "$root/usr/lib" -path "*/$file")" ] || fail "no $file under /usr/lib"
done
for program in purchase_payment loan_payment; do
    ! readelf --section-headers --wide "$root/usr/bin/$program" | grep -q '\.symtab' ||
        fail "$program is not stripped"
done
if [ -n "$(find "$root/usr/share/man" -type f ! -name '*.gz')" ]; then
    fail "uncompressed manual pages"
fi
grep -q '^License: Expat' "$doc/copyright" || fail "the copyright file carries no licence"
gzip -dc "$doc/changelog.gz" | head -n 1 | grep -q "^$name ($version) " ||
    fail "changelog.gz does not start with $name ($version)"
for entry in $(grep -o 'release [0-9.]*' "$(dirname "$0")/../../NEWS" | cut -d' ' -f2); do
    gzip -dc "$doc/changelog.gz" | grep -q "^$name ($entry) " ||
        fail "changelog.gz has no entry for $entry from NEWS"
done

echo "== lintian $deb"
lintian --fail-on error,warning --display-level ">=warning" "$deb" >"$work/lintian" 2>&1 ||
    fail "lintian reports errors or warnings"
grep -v 'running with root privileges is not recommended' "$work/lintian" || true

[ "$failed" = 0 ] || exit 1
echo "$name $version: programs, manual pages, module, copyright and changelog in place"
