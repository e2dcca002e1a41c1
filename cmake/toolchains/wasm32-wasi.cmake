# wasm32-wasi.cmake -- WebAssembly with the WASI system interface, built by clang with
# Debian's wasi-libc, libc++-dev-wasm32 and libclang-rt-dev-wasm32. A program is a .wasm
# module; the tests run it under Node.js (tests/wasm/run_wasi.mjs), and the web page in
# a browser.
set(CMAKE_SYSTEM_NAME Generic)  # CMake 3.25 knows no WASI platform
set(CMAKE_SYSTEM_PROCESSOR wasm32)
set(CMAKE_C_COMPILER clang)  # GoogleTest enables C as well
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET wasm32-wasi)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)

# WASI has no exceptions in this toolchain, and GoogleTest builds without them, and
# without capturing the standard streams (no dup).
set(CMAKE_CXX_FLAGS_INIT "-fno-exceptions -DGTEST_HAS_EXCEPTIONS=0 -DGTEST_HAS_STREAM_REDIRECTION=0")

# The platform and compiler files set the suffix and the flags of a build type after
# this file; the override comes after them: a program is a .wasm module, and a MinSizeRel
# build is as small as clang makes it, with no names or debug sections.
set(CMAKE_USER_MAKE_RULES_OVERRIDE ${CMAKE_CURRENT_LIST_DIR}/wasm32-wasi-rules.cmake)

# Node.js runs the programs, with its WASI (which warns that it is experimental, on
# standard error, where the tests read what the programs write).
find_program(MONTHLY_PAYMENT_NODE node)
if(MONTHLY_PAYMENT_NODE)
    get_filename_component(tests_wasm ${CMAKE_CURRENT_LIST_DIR}/../../tests/wasm ABSOLUTE)
    set(CMAKE_CROSSCOMPILING_EMULATOR
        ${MONTHLY_PAYMENT_NODE} --no-warnings ${tests_wasm}/run_wasi.mjs)
endif()
