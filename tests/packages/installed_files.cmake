# What the program installs, as the Debian package carries it: the files
# that `cmake --install` puts under a prefix, each where the desktop, the
# icon theme, AppStream and man look for it, and the .desktop file naming
# the program and its icon as installed.
# Usage: cmake -DBUILD=<build dir> -DPREFIX=<scratch folder> -P installed_files.cmake
cmake_minimum_required(VERSION 3.16)

set(expected
    bin/inductive-proof
    share/applications/inductive-proof.desktop
    share/doc/inductive-proof/changelog.gz
    share/doc/inductive-proof/copyright
    share/icons/hicolor/32x32/apps/inductive-proof.png
    share/man/man1/inductive-proof.1.gz
    share/metainfo/invalid.noreply.users.inductive_proof.metainfo.xml)

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}"
    RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${status}")
endif()
file(GLOB_RECURSE installed RELATIVE "${PREFIX}" "${PREFIX}/*")
list(SORT installed)
if(NOT installed STREQUAL expected)
    message(FATAL_ERROR "installed:\n  ${installed}\nexpected:\n  ${expected}")
endif()

file(STRINGS "${PREFIX}/share/applications/inductive-proof.desktop" desktop)
foreach(line "Exec=inductive-proof" "Icon=inductive-proof" "Type=Application")
    if(NOT line IN_LIST desktop)
        message(FATAL_ERROR "the .desktop file has no line ${line}")
    endif()
endforeach()
file(READ "${PREFIX}/bin/inductive-proof" head LIMIT 4 HEX)
if(NOT head STREQUAL "7f454c46")
    message(FATAL_ERROR "bin/inductive-proof is no ELF program")
endif()
file(REMOVE_RECURSE "${PREFIX}")
list(LENGTH installed count)
message(STATUS "the ${count} files installed as expected")
