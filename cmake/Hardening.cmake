# Hardening.cmake -- the hardening a distribution gives its programs, on by default for
# GCC and Clang on Linux. The flags live on an INTERFACE target that each real target
# links PRIVATE; position-independent code, which a PIE needs, is set for the whole
# directory (CMAKE_POSITION_INDEPENDENT_CODE), as CMake asks. Each compiler and linker
# flag is used only after a probe shows the toolchain takes it. The two macros need no
# probe: they are the C and C++ libraries' own, and a library that does not know one
# passes over it (glibc before 2.33 takes _FORTIFY_SOURCE=3 as 2).
#
#   monthly_payment_hardening   the flags below
#   MONTHLY_PAYMENT_HARDENING   turns them off when OFF
#   MONTHLY_PAYMENT_OPTIMISED   a generator expression, true in the builds that fortify
#
# Optimised builds (Release, RelWithDebInfo, MinSizeRel) fortify the C library's calls
# (_FORTIFY_SOURCE=3: checked against the sizes the compiler knows); the Debug build
# checks the C++ library's preconditions instead (_GLIBCXX_ASSERTIONS). Every build
# protects its stack (canaries, stack-clash probes), marks indirect-branch targets on x86
# (CET), and links a position-independent executable with its relocations resolved at
# start-up and made read-only (full RELRO).
# The sanitizer builds go without fortification, whose checked calls hide the accesses
# AddressSanitizer watches.

include(CheckCXXCompilerFlag)
include(CheckLinkerFlag)
include(CheckPIESupported)

option(MONTHLY_PAYMENT_HARDENING "Harden the builds (GCC and Clang on Linux)" ON)

# Fortification needs the optimiser: glibc warns without it, as in a build of no type.
set(MONTHLY_PAYMENT_OPTIMISED $<CONFIG:Release,RelWithDebInfo,MinSizeRel>)

add_library(monthly_payment_hardening INTERFACE)
if(MONTHLY_PAYMENT_HARDENING AND CMAKE_SYSTEM_NAME STREQUAL "Linux"
   AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    if(NOT (MONTHLY_PAYMENT_SANITIZE OR MONTHLY_PAYMENT_FUZZ))
        target_compile_options(monthly_payment_hardening INTERFACE
            $<${MONTHLY_PAYMENT_OPTIMISED}:-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=3>)
    endif()
    target_compile_definitions(monthly_payment_hardening INTERFACE $<$<CONFIG:Debug>:_GLIBCXX_ASSERTIONS>)

    foreach(flag -fstack-protector-strong -fstack-clash-protection -fcf-protection)
        string(MAKE_C_IDENTIFIER "MONTHLY_PAYMENT_HAS${flag}" supported)
        check_cxx_compiler_flag(${flag} ${supported})  # -fcf-protection: x86 only
        if(${supported})
            target_compile_options(monthly_payment_hardening INTERFACE ${flag})
        endif()
    endforeach()

    check_linker_flag(CXX "LINKER:-z,relro,-z,now" MONTHLY_PAYMENT_HAS_FULL_RELRO)
    if(MONTHLY_PAYMENT_HAS_FULL_RELRO)
        target_link_options(monthly_payment_hardening INTERFACE "LINKER:-z,relro,-z,now")
    endif()

    check_pie_supported(LANGUAGES CXX)
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
endif()
