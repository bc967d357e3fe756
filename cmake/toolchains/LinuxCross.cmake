# Shared by the ARM toolchain files: Debian's cross compiler for IRONVALE_CROSS_TRIPLET, the target's
# libraries from Debian's multiarch packages (libsqlite3-dev:arm64, ...), which live in the host's own
# /usr/lib/<triplet> and /usr/include, and qemu-user to run what the build made (ctest runs every
# test through CMAKE_CROSSCOMPILING_EMULATOR). The target's dynamic loader comes with its libc6, so
# qemu finds the libraries without a sysroot of its own.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${IRONVALE_CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${IRONVALE_CROSS_TRIPLET}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${IRONVALE_CROSS_TRIPLET})

find_program(IRONVALE_CROSS_EMULATOR ${IRONVALE_CROSS_QEMU})
if(NOT IRONVALE_CROSS_EMULATOR)
  message(FATAL_ERROR "${IRONVALE_CROSS_QEMU} not found: install qemu-user")
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR ${IRONVALE_CROSS_EMULATOR})

# Programs are the host's; libraries, headers and CMake packages are the target's, found through
# CMAKE_LIBRARY_ARCHITECTURE. The host's own library folder must never be taken for the target's.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
list(APPEND CMAKE_IGNORE_PATH /usr/lib/x86_64-linux-gnu /lib/x86_64-linux-gnu
     /usr/lib/x86_64-linux-gnu/cmake)

# GCC 12's -Wrestrict reports overlaps in std::string's own inlined copies that cannot happen
# ("literal" + std::string at -O3 on a 32-bit target, GCC bug 105329). It stays a warning there,
# shown in the log, instead of failing a build whose code is sound.
set(CMAKE_CXX_FLAGS_INIT "-Wno-error=restrict")
