#!/usr/bin/env bash
# check_deb.sh -- checks the two Debian packages cpack made, split as Debian splits a
# program from its developer files:
#   monthly-payment            the programs (stripped), their manual pages, README.md
#                              and NEWS
#   libconsole-io-utility-dev  the module's static library, header, CMake package,
#                              pkg-config file and manual pages
# each with its own copyright file and a changelog made from NEWS, neither with the
# other's files, and lintian reporting neither an error nor a warning on either. Then
# both are unpacked into one tree, where the programs run and the module's manual page
# example builds with pkg-config.
#
# usage: tests/package/check_deb.sh DIRECTORY_WITH_THE_DEBS
set -euo pipefail
dir=$1
news=$(dirname "$0")/../../NEWS
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

programs_deb=$(find "$dir" -maxdepth 1 -name 'monthly-payment_*.deb')
dev_deb=$(find "$dir" -maxdepth 1 -name 'libconsole-io-utility-dev_*.deb')
[ -f "$programs_deb" ] && [ -f "$dev_deb" ] || {
    echo "FAIL: $dir does not hold exactly the two packages" >&2
    exit 1
}
[ "$(find "$dir" -maxdepth 1 -name '*.deb' | wc -l)" -eq 2 ] || fail "more packages than two"

# Checks what every package needs; unpacks it into its own tree and into the shared one.
check_package() {  # DEB
    local deb=$1 name version source doc
    name=$(dpkg-deb --field "$deb" Package)
    version=$(dpkg-deb --field "$deb" Version)
    source=$(dpkg-deb --field "$deb" Source)
    [[ $name =~ ^[a-z0-9][a-z0-9+.-]+$ ]] || fail "'$name' is no valid Debian package name"
    [ "$(dpkg-deb --field "$deb" Description | wc -l)" -ge 5 ] ||
        fail "$name: the description is a stub"
    dpkg-deb --extract "$deb" "$work/$name"
    dpkg-deb --extract "$deb" "$work/both"
    doc=$work/$name/usr/share/doc/$name
    grep -q '^License: Expat' "$doc/copyright" || fail "$name: no licence in its copyright file"
    gzip -dc "$doc/changelog.gz" | sed -n 1p | grep "^${source:-$name} ($version) " >/dev/null ||
        fail "$name: changelog.gz does not start with ${source:-$name} ($version)"
    for entry in $(grep -o 'release [0-9.]*' "$news" | cut -d' ' -f2); do
        gzip -dc "$doc/changelog.gz" | grep " ($entry) " >/dev/null ||
            fail "$name: changelog.gz has no entry for $entry from NEWS"
    done
    if [ -n "$(find "$work/$name/usr/share/man" -type f ! -name '*.gz' 2>/dev/null)" ]; then
        fail "$name: uncompressed manual pages"
    fi
    echo "== lintian $deb"
    lintian --fail-on error,warning --display-level ">=warning" "$deb" >"$work/lintian" 2>&1 ||
        fail "$name: lintian reports errors or warnings"
    grep -v 'running with root privileges is not recommended' "$work/lintian" || true
}
check_package "$programs_deb"
check_package "$dev_deb"

# What each package holds, and what it leaves to the other.
has() {  # TREE PATH...: each path, a glob below the tree, matches something
    local tree=$1 path
    shift
    for path in "$@"; do
        # shellcheck disable=SC2086
        compgen -G "$work/$tree/$path" >/dev/null || fail "$tree has no /$path"
    done
}
lacks() {  # TREE PATH...
    local tree=$1 path
    shift
    for path in "$@"; do
        ! compgen -G "$work/$tree/$path" >/dev/null || fail "$tree holds /$path"
    done
}
has monthly-payment usr/bin/purchase_payment usr/bin/loan_payment usr/bin/payment_schedule \
    usr/share/man/man1/purchase_payment.1.gz usr/share/man/man1/loan_payment.1.gz \
    usr/share/man/man1/payment_schedule.1.gz \
    usr/share/doc/monthly-payment/README.md usr/share/doc/monthly-payment/NEWS
lacks monthly-payment usr/include 'usr/lib/*/libConsole_IO_Utility.a' usr/share/man/man3
for program in purchase_payment loan_payment payment_schedule; do
    ! readelf --section-headers --wide "$work/monthly-payment/usr/bin/$program" |
        grep '\.symtab' >/dev/null || fail "$program is not stripped"
done
has libconsole-io-utility-dev usr/include/Console_IO_Utility.h \
    'usr/lib/*/libConsole_IO_Utility.a' \
    'usr/lib/*/cmake/Console_IO_Utility/Console_IO_UtilityConfig.cmake' \
    'usr/lib/*/pkgconfig/Console_IO_Utility.pc' \
    usr/share/man/man3/Console_IO_Utility.3.gz usr/share/man/man3/printDouble.3.gz
lacks libconsole-io-utility-dev usr/bin usr/share/man/man1

# The developer package states what it needs, the C library's developer files.
[ "$(dpkg-deb --field "$dev_deb" Depends)" = "libc6-dev | libc-dev" ] ||
    fail "libconsole-io-utility-dev depends on '$(dpkg-deb --field "$dev_deb" Depends)'"

# Its pkg-config file names the prefix the package is installed at, /usr, so pkg-config
# leaves out the system directories as it does for every other package.
pc=$(compgen -G "$work/both/usr/lib/*/pkgconfig/Console_IO_Utility.pc")
grep -qx 'prefix=/usr' "$pc" || fail "the pkg-config file's prefix is $(grep '^prefix=' "$pc")"
PKG_CONFIG_PATH=$(dirname "$pc")
export PKG_CONFIG_PATH
flags=$(pkg-config --cflags --libs Console_IO_Utility | sed 's/ *$//')
[ "$flags" = "-lConsole_IO_Utility" ] || fail "pkg-config gives '$flags', not -lConsole_IO_Utility"

# Both in one tree: the programs run, and the module's example builds against it, with
# the tree taken for the root of the system.
report=$(printf '10000 1.5 36\n' | "$work/both/usr/bin/loan_payment")
grep -q ': \$361\.52$' <<<"$report" || fail "loan_payment: $report"
schedule=$("$work/both/usr/bin/payment_schedule" --csv loan 1000 1 3 | tail -n 1)
[ "$schedule" = "3,340.02,3.37,336.66,0.00" ] || fail "payment_schedule: $schedule"
export PKG_CONFIG_SYSROOT_DIR=$work/both PKG_CONFIG_ALLOW_SYSTEM_CFLAGS=1 \
    PKG_CONFIG_ALLOW_SYSTEM_LIBS=1
# The example of the packaged page, built with the page's own command.
mkdir "$work/example"
gzip -dc "$work/both/usr/share/man/man3/Console_IO_Utility.3.gz" >"$work/example/page"
"$(dirname "$0")/../man_examples.sh" blocks "$work/example/page" "$work/example"
cp "$work/example/1" "$work/example/example.cpp"
(cd "$work/example" && bash -c "$(cat 2)") || fail "the example does not build"
out=$(printf 'Ada\n1234.5\n' | "$work/example/a.out")
[ "$out" = "$(cat "$work/example/3")" ] || fail "the example wrote '$out'"

[ "$failed" = 0 ] || exit 1
echo "monthly-payment and libconsole-io-utility-dev: each complete, lintian-clean, and" \
    "the module's example builds against both"
