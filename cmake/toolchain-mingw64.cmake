# Cross-building for 64-bit Windows with Debian's MinGW-w64 (the posix thread
# model, which GoogleTest builds with):
#   cmake -B build/windows -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw64.cmake
# Everything is linked statically, so each .exe runs alone, without the
# compiler's runtime DLLs beside it. CTest runs the test programs through wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(kitTarget x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${kitTarget}-gcc-posix)
set(CMAKE_CXX_COMPILER ${kitTarget}-g++-posix)
set(CMAKE_RC_COMPILER ${kitTarget}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${kitTarget})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# pkg-config looks only at the target's libraries, never the host's.
set(ENV{PKG_CONFIG_LIBDIR} /usr/${kitTarget}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
# run-emulated says so when a program ends without printing anything.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/run-emulated wine)
