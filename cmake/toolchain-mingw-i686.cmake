# Cross-builds for 32-bit Windows with Debian's mingw-w64 (g++-mingw-w64-i686)
# and runs what it builds under Wine. Use with
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw-i686.cmake ...
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)

set(MINGW_TRIPLET i686-w64-mingw32)

# The posix-thread variant: its libstdc++ has std::thread and std::mutex,
# which the win32-thread variant of GCC 12 lacks.
set(CMAKE_C_COMPILER ${MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${MINGW_TRIPLET}-windres)

# Headers, libraries and packages come from the target's tree, programs from
# the build machine. A prefix of packages cross-built for the target (such as
# GoogleTest) joins the tree with -DCMAKE_FIND_ROOT_PATH=<prefix>.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Fully static, so that an .exe runs under Wine, or on a bare Windows,
# without libgcc, libstdc++ or winpthread DLLs beside it; and what no code
# reaches left out.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -Wl,--gc-sections")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++")

# Lets ctest, and the test discovery after each build, run the .exe files.
find_program(MINGW_WINE NAMES wine NO_CMAKE_FIND_ROOT_PATH)
if(MINGW_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${MINGW_WINE})
else()
    set(CMAKE_CROSSCOMPILING_EMULATOR wine)
endif()
