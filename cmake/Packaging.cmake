# Packaging.cmake -- the documents every install carries, and the packages CPack makes
# in a build tree (the package preset configures one for /usr, so that the library goes
# to Debian's multiarch directory):
#
#   cpack -G DEB                            a Debian package, monthly-payment
#   cpack --config CPackSourceConfig.cmake  a source tarball, monthly_payment-<version>
#
# The Debian package holds the programs (stripped), their manual pages and the module's
# (compressed), the static library, its header, CMake package and pkg-config file, and
# in /usr/share/doc/monthly-payment the README, NEWS, the licence as the package's
# copyright file, and NEWS again as a Debian changelog (changelog.gz).

set(MONTHLY_PAYMENT_PACKAGE monthly-payment)
set(MONTHLY_PAYMENT_MAINTAINER "monthly_payment authors <monthly-payment@example.org>")

# Every install: the documents, and the licence in its own component, as the Debian
# package carries it as its copyright file instead.
install(FILES README.md NEWS DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT license)

# The Debian package only: its copyright file (the licence, in Debian's machine-readable
# form) and its changelog, made from NEWS; a plain install leaves them out.
set(debian_dir ${PROJECT_BINARY_DIR}/debian)
file(READ LICENSE license_text)
string(REGEX REPLACE "^MIT License\n\n[^\n]*\n\n" "" license_terms "${license_text}")
string(REGEX REPLACE "\n\n" "\n.\n" license_terms "${license_terms}")
string(REGEX REPLACE "\n([^\n])" "\n \\1" license_terms "${license_terms}")
file(WRITE ${debian_dir}/copyright
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: monthly_payment

Files: *
Copyright: 2026 the monthly_payment authors
License: Expat
 ${license_terms}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS LICENSE NEWS)

find_program(MONTHLY_PAYMENT_GZIP gzip)
if(MONTHLY_PAYMENT_GZIP)
    set(changelog ${debian_dir}/changelog)
    add_custom_command(OUTPUT ${changelog}.gz
        COMMAND ${CMAKE_COMMAND} -DNEWS=${PROJECT_SOURCE_DIR}/NEWS -DOUTPUT=${changelog}
            -DPACKAGE=${MONTHLY_PAYMENT_PACKAGE} "-DMAINTAINER=${MONTHLY_PAYMENT_MAINTAINER}"
            -P ${PROJECT_SOURCE_DIR}/cmake/DebianChangelog.cmake
        COMMAND ${CMAKE_COMMAND} -DGZIP=${MONTHLY_PAYMENT_GZIP} -DINPUT=${changelog}
            -DOUTPUT=${changelog}.gz -P ${PROJECT_SOURCE_DIR}/cmake/Compress.cmake
        DEPENDS NEWS cmake/DebianChangelog.cmake cmake/Compress.cmake
        COMMENT "Making the Debian changelog from NEWS"
        VERBATIM)
    add_custom_target(debian_changelog ALL DEPENDS ${changelog}.gz)
    install(FILES ${debian_dir}/copyright ${changelog}.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT debian EXCLUDE_FROM_ALL)
endif()

set(CPACK_PACKAGE_NAME ${MONTHLY_PAYMENT_PACKAGE})
set(CPACK_PACKAGE_VENDOR "the monthly_payment authors")
set(CPACK_PACKAGE_CONTACT "${MONTHLY_PAYMENT_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "monthly payment calculators for fixed-rate loans")
set(CPACK_PACKAGE_DESCRIPTION
"Two interactive console programs that work out the equal monthly payment
of a fixed-rate loan. purchase_payment asks for a purchase price, a down
payment, an annual interest rate and a term in years, and reports the
principal, the monthly payment, the total interest and the total cost;
loan_payment asks for an amount, a monthly rate and a number of months.
Replies may be typed at a terminal or fed on standard input by a script.
.
The package also holds Console_IO_Utility, the small C++17 library both
programs use to write justified text and numbers and to read replies, as
a static library with its header, a CMake package, a pkg-config file and
a manual page.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR TGZ)

set(CPACK_DEBIAN_PACKAGE_NAME ${MONTHLY_PAYMENT_PACKAGE})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)  # Depends from the libraries the programs link
# One package from the default component and the Debian-only files; the licence is in
# the copyright file.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENTS_ALL Unspecified debian)

# The source tarball: what the repository holds, without its history or any build.
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_PACKAGE_FILE_NAME ${PROJECT_NAME}-${PROJECT_VERSION})
string(REPLACE "." "\\\\." source_root "${PROJECT_SOURCE_DIR}")
set(CPACK_SOURCE_IGNORE_FILES
    "^${source_root}/\\\\.git/"
    "^${source_root}/\\\\.git$"
    "^${source_root}/\\\\.gitignore$"
    "^${source_root}/build/"
    "^${source_root}/CMakeUserPresets\\\\.json$"
    "~$"
    "\\\\.swp$")

include(CPack)
