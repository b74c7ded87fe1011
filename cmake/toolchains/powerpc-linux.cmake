# Shared part of the PowerPC cross toolchains: ppc64.cmake and ppc.cmake name the
# triplet, the CPU and the emulator, then include this file. It points CMake at the
# cross sysroot and at the static libraries `scripts/deps` builds, and keeps every
# search (libraries, headers, packages, pkg-config) away from the build machine's own
# /usr, whose SDL2 and X11 would otherwise be picked up and fail at link time.
# It does not build or fetch anything.

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${NUMORA_CROSS_PROCESSOR})

set(CMAKE_C_COMPILER ${NUMORA_CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${NUMORA_CROSS_TRIPLET}-g++)
set(NUMORA_CROSS_SYSROOT /usr/${NUMORA_CROSS_TRIPLET})

# The prefix is found from this file's own place so that try_compile projects,
# which do not see the caller's cache, agree with the main build.
if(NOT NUMORA_DEPS_PREFIX)
  get_filename_component(NUMORA_DEPS_PREFIX
    "${CMAKE_CURRENT_LIST_DIR}/../../build/deps/${NUMORA_CROSS_TARGET}/prefix" ABSOLUTE)
endif()

# The deps prefix comes first: the sysroot must never shadow what we built.
set(CMAKE_FIND_ROOT_PATH "${NUMORA_DEPS_PREFIX}" "${NUMORA_CROSS_SYSROOT}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_LIBDIR} "${NUMORA_DEPS_PREFIX}/lib/pkgconfig:${NUMORA_DEPS_PREFIX}/share/pkgconfig")

set(CMAKE_CROSSCOMPILING_EMULATOR ${NUMORA_CROSS_EMULATOR} -L ${NUMORA_CROSS_SYSROOT})
