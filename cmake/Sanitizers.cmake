# Sanitizers.cmake -- AddressSanitizer and UndefinedBehaviorSanitizer, and the coverage
# libFuzzer needs, on an INTERFACE target that each real target links PRIVATE. Each is
# switched on only after a probe shows that this compiler can build and link with it.
#
#   monthly_payment_sanitizers  the flags below, when an option asks for them
#   MONTHLY_PAYMENT_SANITIZE    ASan and UBSan (ASan alone with MSVC)
#   MONTHLY_PAYMENT_FUZZ        libFuzzer targets in fuzz/, with ASan and UBSan

include(CheckCXXSourceCompiles)

# Fails the configuration unless the source builds and links with the flags that follow.
function(monthly_payment_require_flags what source)
    list(JOIN ARGN " " CMAKE_REQUIRED_FLAGS)
    set(CMAKE_REQUIRED_LINK_OPTIONS ${ARGN})
    string(MAKE_C_IDENTIFIER "MONTHLY_PAYMENT_HAS_${what}" result)
    check_cxx_source_compiles("${source}" ${result})
    if(NOT ${result})
        message(FATAL_ERROR "${CMAKE_CXX_COMPILER} cannot build with ${what} (${ARGN}). Use "
                            "a compiler that can, or turn the option off.")
    endif()
endfunction()

add_library(monthly_payment_sanitizers INTERFACE)
if(MONTHLY_PAYMENT_SANITIZE OR MONTHLY_PAYMENT_FUZZ)
    if(MSVC)
        set(sanitizer_flags /fsanitize=address)
    else()
        set(sanitizers address,undefined)
        if(MONTHLY_PAYMENT_FUZZ)
            string(PREPEND sanitizers "fuzzer-no-link,")  # coverage for libFuzzer
        endif()
        set(sanitizer_flags
            -fsanitize=${sanitizers}
            -fno-sanitize-recover=all  # stop at the first report
            -fno-omit-frame-pointer    # readable stack traces
        )
    endif()
    monthly_payment_require_flags(sanitizers "int main() { return 0; }" ${sanitizer_flags})
    target_compile_options(monthly_payment_sanitizers INTERFACE ${sanitizer_flags})
    target_link_options(monthly_payment_sanitizers INTERFACE ${sanitizer_flags})
endif()

if(MONTHLY_PAYMENT_FUZZ)
    # libFuzzer's runtime supplies main and calls the entry point the probe defines.
    # Debian has the runtime in libclang-rt-dev.
    monthly_payment_require_flags(libFuzzer [[
        #include <cstddef>
        #include <cstdint>
        extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }
    ]] -fsanitize=fuzzer)
endif()
