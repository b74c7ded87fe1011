# 64-bit Windows with Debian's mingw-w64 (the posix threads flavour, which
# std::thread needs), run under Debian's wine64. Use with
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/windows.cmake ...
# after `scripts/deps windows` has built the libraries this finds. Like the
# PowerPC files it keeps every search away from the build machine's /usr
# (cross-find-root.cmake).
# Everything is linked statically, so the program runs from its own folder
# with nothing but Windows' own DLLs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(NUMORA_CROSS_TARGET windows)
set(NUMORA_CROSS_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${NUMORA_CROSS_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${NUMORA_CROSS_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${NUMORA_CROSS_TRIPLET}-windres)
set(NUMORA_CROSS_SYSROOT /usr/${NUMORA_CROSS_TRIPLET})

include(${CMAKE_CURRENT_LIST_DIR}/cross-find-root.cmake)

# No libgcc, libstdc++ or winpthread DLL to ship beside the program.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Each run under Debian's wine64, with a deadline and the build's own wine
# prefix (wine-run.sh).
set(CMAKE_CROSSCOMPILING_EMULATOR
  ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh ${CMAKE_BINARY_DIR}/wine)
