# 32-bit ARM with hardware floating point (an older phone's armeabi-v7a): 32-bit long, size_t and
# pointers, and Debian's 32-bit time_t. scripts/cross.sh armhf.
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(IRONVALE_CROSS_TRIPLET arm-linux-gnueabihf)
set(IRONVALE_CROSS_QEMU qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/LinuxCross.cmake)
