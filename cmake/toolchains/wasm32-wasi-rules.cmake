# wasm32-wasi-rules.cmake -- read after CMake's platform and compiler files for
# wasm32-wasi.cmake: a program is a .wasm module, and MinSizeRel optimises for size as far
# as clang goes (-Oz), with no names or debug sections in the module.
set(CMAKE_EXECUTABLE_SUFFIX .wasm)
set(CMAKE_CXX_FLAGS_MINSIZEREL_INIT "-Oz -DNDEBUG")
set(CMAKE_C_FLAGS_MINSIZEREL_INIT "-Oz -DNDEBUG")
set(CMAKE_EXE_LINKER_FLAGS_MINSIZEREL_INIT "-Wl,--strip-all")
