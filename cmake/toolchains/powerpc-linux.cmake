# Shared part of the PowerPC cross toolchains: ppc64.cmake and ppc.cmake name the
# triplet, the CPU and the emulator, then include this file: the compilers, the
# sysroot and qemu, with every search kept to what `scripts/deps` built and the
# sysroot (cross-find-root.cmake). It does not build or fetch anything.

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${NUMORA_CROSS_PROCESSOR})

set(CMAKE_C_COMPILER ${NUMORA_CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${NUMORA_CROSS_TRIPLET}-g++)
set(NUMORA_CROSS_SYSROOT /usr/${NUMORA_CROSS_TRIPLET})

include(${CMAKE_CURRENT_LIST_DIR}/cross-find-root.cmake)

set(CMAKE_CROSSCOMPILING_EMULATOR ${NUMORA_CROSS_EMULATOR} -L ${NUMORA_CROSS_SYSROOT})
