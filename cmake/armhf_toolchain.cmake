# Cross-build for 32-bit ARM with hardware floating point (armhf), the
# handheld's kind of processor, on a Debian machine with the armhf
# architecture added (multiarch): the cross compiler from
# g++-12-arm-linux-gnueabihf, the libraries from the :armhf development
# packages under /usr/lib/arm-linux-gnueabihf.
#
#   cmake -S . -B build-arm -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/armhf_toolchain.cmake
#
# Programs of the build (tests, and the tools that run while building) run
# under qemu-user through CMAKE_CROSSCOMPILING_EMULATOR.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_LIBRARY_ARCHITECTURE arm-linux-gnueabihf)

set(CMAKE_C_COMPILER arm-linux-gnueabihf-gcc-12)
set(CMAKE_CXX_COMPILER arm-linux-gnueabihf-g++-12)

# pkg-config answers for the armhf libraries only.
set(PKG_CONFIG_EXECUTABLE arm-linux-gnueabihf-pkg-config CACHE FILEPATH "pkg-config for armhf")

# Multiarch keeps the armhf libraries under the host's own root, so packages
# are looked up there, in the armhf library folder that
# CMAKE_LIBRARY_ARCHITECTURE names; programs run on the build machine.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)

# qemu-user looks up the program's loader and libraries under this prefix
# first. The multiarch root is the default: libc6:armhf puts the loader at
# /lib/ld-linux-armhf.so.3 and its libraries under /lib/arm-linux-gnueabihf.
# The cross toolchain's own copy under /usr/arm-linux-gnueabihf is a different
# build of the C library, and a loader of one build with the C library of the
# other crashes as soon as a thread starts.
set(QUILL_ARM_SYSROOT / CACHE PATH "armhf prefix for qemu-user")
find_program(QUILL_QEMU_ARM NAMES qemu-arm qemu-arm-static REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${QUILL_QEMU_ARM};-L;${QUILL_ARM_SYSROOT})
