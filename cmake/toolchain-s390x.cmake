# Cross-building for s390x, a big-endian machine, with Debian's cross
# compiler:
#   cmake -B build/s390x -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-s390x.cmake
# Everything is linked statically, so qemu runs the programs without a
# sysroot of s390x libraries. CTest runs the test programs through qemu.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR s390x)

set(kitTarget s390x-linux-gnu)
set(CMAKE_C_COMPILER ${kitTarget}-gcc)
set(CMAKE_CXX_COMPILER ${kitTarget}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${kitTarget})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# pkg-config looks only at the target's libraries, never the host's.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${kitTarget}/pkgconfig:/usr/${kitTarget}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
# run-emulated says so when a program ends without printing anything.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/run-emulated qemu-s390x-static)
