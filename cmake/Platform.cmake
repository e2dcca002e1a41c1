# Platform.cmake -- what differs between the platforms this project builds for, found by
# probes rather than by name:
#
#   monthly_payment_options          an INTERFACE target every target links PRIVATE:
#                                    IEEE double arithmetic on 32-bit x86
#   MONTHLY_PAYMENT_SSE2_ARITHMETIC  true where monthly_payment_options selects SSE2
#   MONTHLY_PAYMENT_MATH_LIBRARY     the library that holds pow, where it is a separate one
#   MONTHLY_PAYMENT_TARGET_WASI      true when building WebAssembly programs for WASI

include(CheckCXXSourceCompiles)

add_library(monthly_payment_options INTERFACE)

# 32-bit x86 computes in the x87 unit by default, with 80-bit intermediates that can
# change a result in its last bit; SSE2 computes every operation in IEEE double, as the
# other platforms do, so that a dialogue gives the same report everywhere.
check_cxx_source_compiles([[
    #if !defined(__i386__) && !defined(_M_IX86)
    #error not 32-bit x86
    #endif
    int main() { return 0; }
]] MONTHLY_PAYMENT_TARGET_X86_32)
set(MONTHLY_PAYMENT_SSE2_ARITHMETIC FALSE)
if(MONTHLY_PAYMENT_TARGET_X86_32 AND NOT MSVC)  # MSVC has used SSE2 by default since 2012
    target_compile_options(monthly_payment_options INTERFACE -msse2 -mfpmath=sse)
    set(MONTHLY_PAYMENT_SSE2_ARITHMETIC TRUE)
endif()

# pow: in the C++ runtime's own link with most toolchains, in libm with some.
set(pow_probe [[
    #include <cmath>
    int main(int argc, char**) { return static_cast<int>(std::pow(1.5, static_cast<double>(argc))); }
]])
check_cxx_source_compiles("${pow_probe}" MONTHLY_PAYMENT_POW_WITHOUT_LIBM)
set(MONTHLY_PAYMENT_MATH_LIBRARY "")
if(NOT MONTHLY_PAYMENT_POW_WITHOUT_LIBM)
    set(CMAKE_REQUIRED_LIBRARIES m)
    check_cxx_source_compiles("${pow_probe}" MONTHLY_PAYMENT_POW_WITH_LIBM)
    unset(CMAKE_REQUIRED_LIBRARIES)
    if(NOT MONTHLY_PAYMENT_POW_WITH_LIBM)
        message(FATAL_ERROR "cannot link std::pow, with or without libm")
    endif()
    set(MONTHLY_PAYMENT_MATH_LIBRARY m)
endif()

# WebAssembly with WASI: programs that start no other process, with no exceptions here.
check_cxx_source_compiles([[
    #ifndef __wasi__
    #error not WASI
    #endif
    int main() { return 0; }
]] MONTHLY_PAYMENT_TARGET_WASI)
