# arm-linux-gnueabihf.cmake -- 32-bit ARM Linux, hard-float (Debian:
# g++-arm-linux-gnueabihf), where char is unsigned and long is 32 bits; the tests run
# under qemu-arm (Debian: qemu-user).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_C_COMPILER arm-linux-gnueabihf-gcc)  # GoogleTest enables C as well
set(CMAKE_CXX_COMPILER arm-linux-gnueabihf-g++)

set(sysroot /usr/arm-linux-gnueabihf)
set(CMAKE_FIND_ROOT_PATH ${sysroot})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

find_program(MONTHLY_PAYMENT_QEMU_ARM qemu-arm)
if(MONTHLY_PAYMENT_QEMU_ARM)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${MONTHLY_PAYMENT_QEMU_ARM} -L ${sysroot})
endif()
