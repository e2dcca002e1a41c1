# mingw-w64-x86_64.cmake -- Windows on x86-64, built with MinGW-w64's posix-threads g++
# (Debian: g++-mingw-w64-x86-64-posix); the tests run under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)  # GoogleTest enables C as well
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# Each .exe carries its C++ runtime, so it runs without MinGW's DLLs on the path.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

find_program(MONTHLY_PAYMENT_WINE wine)
if(MONTHLY_PAYMENT_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${MONTHLY_PAYMENT_WINE})
endif()
