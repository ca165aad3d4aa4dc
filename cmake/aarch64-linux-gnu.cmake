# Cross-building for 64-bit ARM Linux with Debian's cross compiler and the arm64 builds of the
# libraries (dpkg --add-architecture arm64; scripts/arm64.sh installs them). Programs built here
# run under qemu-user: CTest starts the unit tests through it, the end-to-end scripts get a
# wrapper that does (CMakeLists.txt).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
# qemu's own -L would pair the cross package's dynamic loader with the multiarch libc, under
# which threaded tests hang; without it the arm64 loader and libraries of the multiarch install
# are found at their usual places.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/qemu-aarch64)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
