# i686-linux-gnu.cmake -- 32-bit x86 Linux, built by the host's g++ with -m32 (Debian:
# g++-multilib, or g++-12-multilib beside an ARM cross compiler). Where the kernel runs
# no 32-bit programs, the tests run under qemu-i386 (Debian: qemu-user).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(flags -m32)
# Debian's g++-multilib links /usr/include/asm to the kernel's x86 headers, which serve
# 32-bit and 64-bit builds alike; it cannot be installed beside an ARM cross compiler, so
# without it they are found where they lie, after every other header.
if(NOT EXISTS /usr/include/asm AND EXISTS /usr/include/x86_64-linux-gnu/asm)
    string(APPEND flags " -idirafter /usr/include/x86_64-linux-gnu")
endif()
set(CMAKE_C_FLAGS_INIT "${flags}")  # GoogleTest enables C as well
set(CMAKE_CXX_FLAGS_INIT "${flags}")

# The 32-bit loader is itself a 32-bit program: if it runs, so do the tests.
execute_process(COMMAND /lib/ld-linux.so.2 --version
    RESULT_VARIABLE loader_status OUTPUT_QUIET ERROR_QUIET)
if(NOT loader_status EQUAL 0)
    find_program(MONTHLY_PAYMENT_QEMU_I386 qemu-i386)
    if(MONTHLY_PAYMENT_QEMU_I386)
        set(CMAKE_CROSSCOMPILING_EMULATOR ${MONTHLY_PAYMENT_QEMU_I386})
    endif()
endif()
