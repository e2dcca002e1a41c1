# Packaging.cmake -- the documents every install carries, and the packages CPack makes
# in a build tree (the package preset configures one for /usr, so that the library goes
# to Debian's multiarch directory):
#
#   cpack -G DEB                            two Debian packages, split as Debian splits
#                                           programs from developer files
#   cpack -G ZIP                            one archive of everything, for Windows
#   cpack --config CPackSourceConfig.cmake  a source tarball, monthly-payment-<version>
#
# The install components, and the Debian package each goes to:
#
#   programs   the two programs, their manual pages, README.md and NEWS
#              -> monthly-payment
#   module     libConsole_IO_Utility.a, its header, CMake package, pkg-config file and
#              manual pages -> libconsole-io-utility-dev
#   license    LICENSE, in every install but the Debian packages, which carry the
#              licence as their copyright files instead
#   programs_debian, module_debian
#              each package's copyright file and changelog (NEWS in Debian's form), in
#              the Debian packages only

include(CPackComponent)

set(MONTHLY_PAYMENT_PACKAGE monthly-payment)
set(MONTHLY_PAYMENT_DEV_PACKAGE libconsole-io-utility-dev)
set(MONTHLY_PAYMENT_MAINTAINER "monthly_payment authors <monthly-payment@example.org>")

install(FILES README.md NEWS DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT programs)
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT license)

# Each Debian package's copyright file (the licence, in Debian's machine-readable form)
# and changelog, made from NEWS, in its own documentation directory.
set(debian_dir ${PROJECT_BINARY_DIR}/debian)
file(READ LICENSE license_text)
string(REGEX REPLACE "^MIT License\n\n[^\n]*\n\n" "" license_terms "${license_text}")
string(REGEX REPLACE "\n\n" "\n.\n" license_terms "${license_terms}")
string(REGEX REPLACE "\n([^\n])" "\n \\1" license_terms "${license_terms}")
file(WRITE ${debian_dir}/copyright
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: monthly-payment

Files: *
Copyright: 2026 the monthly-payment authors
License: Expat
 ${license_terms}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS LICENSE NEWS)

find_program(MONTHLY_PAYMENT_GZIP gzip)
if(MONTHLY_PAYMENT_GZIP)
    # The changelog of the source package, which both binary packages carry. It is made
    # when one of them is, as its component is installed, and never by a build.
    set(changelog ${debian_dir}/changelog)
    set(make_changelog "
        execute_process(
            COMMAND \"${CMAKE_COMMAND}\" \"-DNEWS=${PROJECT_SOURCE_DIR}/NEWS\"
                \"-DOUTPUT=${changelog}\" -DPACKAGE=${MONTHLY_PAYMENT_PACKAGE}
                \"-DMAINTAINER=${MONTHLY_PAYMENT_MAINTAINER}\"
                -P \"${PROJECT_SOURCE_DIR}/cmake/DebianChangelog.cmake\"
            COMMAND_ERROR_IS_FATAL ANY)
        execute_process(
            COMMAND \"${CMAKE_COMMAND}\" \"-DGZIP=${MONTHLY_PAYMENT_GZIP}\"
                \"-DINPUT=${changelog}\" \"-DOUTPUT=${changelog}.gz\"
                -P \"${PROJECT_SOURCE_DIR}/cmake/Compress.cmake\"
            COMMAND_ERROR_IS_FATAL ANY)")
    foreach(package programs module)
        if(package STREQUAL "programs")
            set(package_name ${MONTHLY_PAYMENT_PACKAGE})
        else()
            set(package_name ${MONTHLY_PAYMENT_DEV_PACKAGE})
        endif()
        install(CODE "${make_changelog}" COMPONENT ${package}_debian EXCLUDE_FROM_ALL)
        install(FILES ${debian_dir}/copyright ${changelog}.gz
            DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package_name}
            COMPONENT ${package}_debian EXCLUDE_FROM_ALL)
    endforeach()
endif()

set(CPACK_PACKAGE_NAME ${MONTHLY_PAYMENT_PACKAGE})
set(CPACK_PACKAGE_VENDOR "the monthly-payment authors")
set(CPACK_PACKAGE_CONTACT "${MONTHLY_PAYMENT_MAINTAINER}")
# No summary for all packages: each Debian package's is the first line of its description.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR TGZ)

# Debian: one package for each group of components.
cpack_add_component_group(programs_package)
cpack_add_component_group(module_package)
cpack_add_component(programs GROUP programs_package)
cpack_add_component(programs_debian GROUP programs_package)
cpack_add_component(module GROUP module_package)
cpack_add_component(module_debian GROUP module_package)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ONE_PER_GROUP)
set(CPACK_COMPONENTS_ALL programs programs_debian module module_debian)  # no LICENSE
set(CPACK_DEBIAN_PACKAGE_SOURCE ${MONTHLY_PAYMENT_PACKAGE})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)

set(CPACK_DEBIAN_PROGRAMS_PACKAGE_PACKAGE_NAME ${MONTHLY_PAYMENT_PACKAGE})
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_PACKAGE_SHLIBDEPS ON)  # Depends from what they link
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_DESCRIPTION
"monthly payment calculators for fixed-rate loans
Two interactive console programs that work out the equal monthly payment
of a fixed-rate loan. purchase_payment asks for a purchase price, a down
payment, an annual interest rate and a term in years, and reports the
principal, the monthly payment, the total interest and the total cost;
loan_payment asks for an amount, a monthly rate and a number of months.
Replies may be typed at a terminal or fed on standard input by a script.
A third program, payment_schedule, takes the same loan on its command
line and writes its schedule, month by month or year by year, as a table
or as CSV: each payment's interest and principal, and the balance owed.")

set(CPACK_DEBIAN_MODULE_PACKAGE_PACKAGE_NAME ${MONTHLY_PAYMENT_DEV_PACKAGE})
set(CPACK_DEBIAN_MODULE_PACKAGE_PACKAGE_SECTION libdevel)
# A static library links nothing itself; what links it needs the C library's developer
# files, whose libc and libm it calls.
set(CPACK_DEBIAN_MODULE_PACKAGE_PACKAGE_DEPENDS "libc6-dev | libc-dev")
set(CPACK_DEBIAN_MODULE_PACKAGE_DESCRIPTION
"console input and output for interactive C++ programs (development)
Console_IO_Utility is a small C++17 library of free functions that write
text and numbers to standard output, placed flush left, flush right or
centred in a block, and that read numbers, characters and lines from
standard input after a prompt, in memory that does not grow with a reply.
.
This package holds the static library, its header, a CMake package, a
pkg-config file and the manual pages.")

# The source tarball: what the repository holds, without its history or any build.
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_PACKAGE_FILE_NAME ${MONTHLY_PAYMENT_PACKAGE}-${PROJECT_VERSION})
# The source directory as a pattern that matches it alone, whatever it holds (~/src/c++):
# each character that means something in a pattern escaped, the escape doubled because
# CPack reads the list back from a file of its own.
string(REGEX REPLACE "([][.*+?^$()|{}])" "\\\\\\\\\\1" source_root "${PROJECT_SOURCE_DIR}")
set(CPACK_SOURCE_IGNORE_FILES
    "^${source_root}/\\\\.git/"
    "^${source_root}/\\\\.git$"
    "^${source_root}/\\\\.gitignore$"
    "^${source_root}/build/"
    "^${source_root}/CMakeUserPresets\\\\.json$"
    "/node_modules/"
    "~$"
    "\\\\.swp$")

include(CPack)
