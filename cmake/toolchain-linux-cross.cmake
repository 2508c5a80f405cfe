# Cross-builds for Linux on another architecture with Debian's cross compiler
# for it (g++-aarch64-linux-gnu, g++-arm-linux-gnueabihf, ...) against a
# sysroot of Debian's own packages for that architecture, and runs what it
# builds under qemu-user-static. Use with
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-linux-cross.cmake \
#         -DINDUCTIVE_DEBIAN_ARCH=arm64 -DCMAKE_SYSROOT=<sysroot> ...
# INDUCTIVE_DEBIAN_ARCH is a Debian architecture name (arm64, armhf);
# scripts/cross-linux.sh makes the sysroot and builds with this file.
set(CMAKE_SYSTEM_NAME Linux)

# The checks that CMake compiles on the way are configured with this file
# too, and need the architecture as well (CMAKE_SYSROOT goes along by itself).
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES INDUCTIVE_DEBIAN_ARCH)
if(NOT INDUCTIVE_DEBIAN_ARCH OR NOT CMAKE_SYSROOT)
    message(FATAL_ERROR "toolchain-linux-cross.cmake needs -DINDUCTIVE_DEBIAN_ARCH=<arch> and -DCMAKE_SYSROOT=<sysroot>; "
        "the presets arm64 and armhf take the sysroot from INDUCTIVE_SYSROOT_ARM64 or INDUCTIVE_SYSROOT_ARMHF, "
        "which scripts/cross-linux.sh --sysroot <arch> prints once --make-sysroot has made it")
endif()

# Debian's own table of architectures gives the names: the GNU triplet that
# names the compiler and the multiarch folders, and the CPU.
function(inductive_dpkg_architecture variable out)
    execute_process(COMMAND dpkg-architecture -a${INDUCTIVE_DEBIAN_ARCH} -q${variable}
        OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET
        RESULT_VARIABLE failed)
    if(failed OR NOT value)
        message(FATAL_ERROR "dpkg-architecture knows no ${variable} for \"${INDUCTIVE_DEBIAN_ARCH}\"")
    endif()
    set(${out} "${value}" PARENT_SCOPE)
endfunction()
inductive_dpkg_architecture(DEB_HOST_GNU_TYPE INDUCTIVE_CROSS_TRIPLET)
inductive_dpkg_architecture(DEB_HOST_GNU_CPU CMAKE_SYSTEM_PROCESSOR)
inductive_dpkg_architecture(DEB_HOST_MULTIARCH CMAKE_LIBRARY_ARCHITECTURE)
inductive_dpkg_architecture(DEB_BUILD_MULTIARCH build_multiarch)

set(CMAKE_C_COMPILER ${INDUCTIVE_CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${INDUCTIVE_CROSS_TRIPLET}-g++)

# Headers, libraries and packages come from the sysroot, programs from the
# build machine.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_SYSROOT_DIR} "${CMAKE_SYSROOT}")
set(ENV{PKG_CONFIG_LIBDIR}
    "${CMAKE_SYSROOT}/usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/pkgconfig:${CMAKE_SYSROOT}/usr/share/pkgconfig")

# Qt's build tools (moc, rcc, uic) are the build machine's own Qt 6, the
# same version as the sysroot's.
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/${build_multiarch}/cmake)

# Lets ctest, and the test discovery after each build, run the programs.
get_filename_component(qemu_run "${CMAKE_CURRENT_LIST_DIR}/../scripts/qemu-run.sh" ABSOLUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR "${qemu_run}" ${INDUCTIVE_DEBIAN_ARCH} "${CMAKE_SYSROOT}")
