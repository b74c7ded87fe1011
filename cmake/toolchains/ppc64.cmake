# 64-bit big-endian PowerPC Linux, run under qemu-ppc64. Use with
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/ppc64.cmake ...
# after `scripts/deps ppc64` has built the libraries this finds.
set(NUMORA_CROSS_TARGET ppc64)
set(NUMORA_CROSS_TRIPLET powerpc64-linux-gnu)
set(NUMORA_CROSS_PROCESSOR ppc64)
set(NUMORA_CROSS_EMULATOR qemu-ppc64)
include(${CMAKE_CURRENT_LIST_DIR}/powerpc-linux.cmake)
