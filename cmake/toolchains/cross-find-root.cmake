# Shared by the cross toolchains (powerpc-linux.cmake, windows.cmake), which
# set NUMORA_CROSS_TARGET (scripts/deps's name of the target) and
# NUMORA_CROSS_SYSROOT, then include this file. It points CMake at the
# static libraries `scripts/deps` builds and then at the cross sysroot, and
# keeps every search (libraries, headers, packages, pkg-config) away from
# the build machine's own /usr, whose SDL2 and X11 would otherwise be
# picked up and fail at link time. It does not build or fetch anything.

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
