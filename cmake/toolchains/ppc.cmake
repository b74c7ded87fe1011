# 32-bit big-endian PowerPC Linux, run under qemu-ppc. Use with
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/ppc.cmake ...
# after `scripts/deps ppc` has built the libraries this finds.
set(NUMORA_CROSS_TARGET ppc)
set(NUMORA_CROSS_TRIPLET powerpc-linux-gnu)
set(NUMORA_CROSS_PROCESSOR ppc)
set(NUMORA_CROSS_EMULATOR qemu-ppc)
include(${CMAKE_CURRENT_LIST_DIR}/powerpc-linux.cmake)
