# A phone's arm64-v8a library built as the NDK would build it, with Debian's cross compiler:
# scripts/android-native.sh. ANDROID is set as the NDK's toolchain sets it, and libraries,
# headers and CMake packages are found only in IRONVALE_NDK_ROOT, a folder that holds what the
# NDK's sysroot offers (jni.h, the log library, EGL, OpenGL ES 2; libc is the compiler's own), so
# that anything else the build reached for would fail here as it fails under the NDK.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(ANDROID TRUE)

list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES IRONVALE_NDK_ROOT)
if(NOT IS_DIRECTORY "${IRONVALE_NDK_ROOT}/usr/include")
  message(FATAL_ERROR "IRONVALE_NDK_ROOT must name the folder of the NDK's kinds of headers and libraries")
endif()
set(CMAKE_FIND_ROOT_PATH ${IRONVALE_NDK_ROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The NDK's compiler finds its sysroot's headers and libraries unasked, and defines __ANDROID__
# (the code for the device, such as the log, is compiled and linked here too). The C++ library
# goes into the app's library, as the NDK's c++_static does: a phone has no libstdc++.
set(CMAKE_C_FLAGS_INIT "-isystem ${IRONVALE_NDK_ROOT}/usr/include -D__ANDROID__=1")
set(CMAKE_CXX_FLAGS_INIT "-isystem ${IRONVALE_NDK_ROOT}/usr/include -D__ANDROID__=1")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-L${IRONVALE_NDK_ROOT}/usr/lib -static-libstdc++ -static-libgcc")
