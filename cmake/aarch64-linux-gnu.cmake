# Cross build for 64-bit ARM Linux with Debian's g++-aarch64-linux-gnu; the programs it builds
# run under qemu-user, so ctest works on an x86-64 machine as it would on the ARM one.
#   cmake -S . -B build-aarch64 --toolchain cmake/aarch64-linux-gnu.cmake \
#       -DDRILL_BUILD_WINDOW=OFF -DDRILL_BUILD_BENCHMARKS=OFF
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(drill_target_sysroot /usr/aarch64-linux-gnu)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L ${drill_target_sysroot})

# Libraries and headers from the target's tree only; programs (qemu, tools) from the host.
set(CMAKE_FIND_ROOT_PATH ${drill_target_sysroot})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The Boost the engine uses is headers alone, the same for every architecture, so the host's
# libboost-dev serves. Its headers sit in the host's /usr/include, whose C library headers must
# not shadow the target's: the compiler gets a directory holding nothing but a link to boost/.
set(drill_boost_root ${CMAKE_BINARY_DIR}/boost-headers)
if(NOT EXISTS ${drill_boost_root}/boost)
    file(MAKE_DIRECTORY ${drill_boost_root})
    file(CREATE_LINK /usr/include/boost ${drill_boost_root}/boost SYMBOLIC)
endif()
set(Boost_INCLUDE_DIR ${drill_boost_root} CACHE PATH "Boost headers for the target")
set(Boost_NO_BOOST_CMAKE ON)
