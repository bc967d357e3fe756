# 64-bit ARM (a phone's arm64-v8a) with Debian's cross compiler: scripts/cross.sh arm64.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(IRONVALE_CROSS_TRIPLET aarch64-linux-gnu)
set(IRONVALE_CROSS_QEMU qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/LinuxCross.cmake)
