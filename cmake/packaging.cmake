# The packages that people install, made from this tree's install rules:
#   cpack -G DEB                            the Debian package
#   cmake --build <dir> --target windows-installer
#                                           the Windows setup program, made with
#                                           makensis around the 32-bit program
# Usage: include(packaging) from the top-level CMakeLists, before the
# subdirectories, which use inductive_install_gzipped().

include(GNUInstallDirs)

set(INDUCTIVE_PUBLISHER "inductive-proof developers")
set(INDUCTIVE_MAINTAINER "${INDUCTIVE_PUBLISHER} <inductive-proof@users.noreply.invalid>")
set(INDUCTIVE_SUMMARY "school lesson: follow a number step by step until it reaches 1")

# Installs FILE gzip-compressed as DESTINATION/NAME.gz, the way Debian wants
# changelogs and manual pages: best compression, no name or time stamp, so
# that the same source gives the same bytes.
function(inductive_install_gzipped file destination name)
    find_program(INDUCTIVE_GZIP gzip)
    if(NOT INDUCTIVE_GZIP)
        message(FATAL_ERROR "gzip is needed to install ${name}")
    endif()
    set(gzipped "${CMAKE_CURRENT_BINARY_DIR}/gzipped/${name}.gz")
    add_custom_command(OUTPUT "${gzipped}"
        COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_CURRENT_BINARY_DIR}/gzipped"
        COMMAND ${CMAKE_COMMAND} -E copy "${file}" "${CMAKE_CURRENT_BINARY_DIR}/gzipped/${name}"
        COMMAND "${INDUCTIVE_GZIP}" -9nf "${CMAKE_CURRENT_BINARY_DIR}/gzipped/${name}"
        DEPENDS "${file}"
        VERBATIM)
    string(MAKE_C_IDENTIFIER "gzip_${name}" target)
    add_custom_target(${target} ALL DEPENDS "${gzipped}")
    install(FILES "${gzipped}" DESTINATION "${destination}")
endfunction()

# Only the Linux build makes the Debian package (and the Windows installer
# around the cross-built program).
if(NOT UNIX OR APPLE OR EMSCRIPTEN)
    return()
endif()

# The documentation every Debian package carries.
set(debian_dir "${CMAKE_CURRENT_LIST_DIR}/../packaging/debian")
install(FILES "${debian_dir}/copyright" DESTINATION "${CMAKE_INSTALL_DOCDIR}")
inductive_install_gzipped("${debian_dir}/changelog" "${CMAKE_INSTALL_DOCDIR}" changelog)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME "${PROJECT_NAME}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "${INDUCTIVE_PUBLISHER}")
set(CPACK_PACKAGE_CONTACT "${INDUCTIVE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${INDUCTIVE_SUMMARY}")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
# Stripped: the package is for running, not for debugging.
set(CPACK_STRIP_FILES ON)
set(CPACK_INDUCTIVE_OBJCOPY "${CMAKE_OBJCOPY}")
set(CPACK_PRE_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/strip-notes.cmake")
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# A package built for one Debian release alone (armhf, whose libraries
# changed their names in Debian 13) carries it in its version, +deb12 or
# +deb13, as Debian's own updates for a release do.
set(INDUCTIVE_DEBIAN_VERSION_SUFFIX "" CACHE STRING
    "Added to the Debian package's version: +debNN for a package built for Debian NN alone")
set(CPACK_DEBIAN_PACKAGE_VERSION "${PROJECT_VERSION}${INDUCTIVE_DEBIAN_VERSION_SUFFIX}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"A small program for a school lesson that links mathematics and informatics.
The pupil types a number; the program halves it while it is even and, when
it is odd, adds 1 (or, under the second rule, triples it and adds 1), until
1 is reached, and lists every value on the way as an inductive proof.
.
The window is in Bulgarian.")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from dpkg-shlibdeps; the window's serif font, Times New
# Roman, has its metric-compatible stand-in in Liberation Serif. Qt 6's
# platform plugins, which put the window on the screen, come only through
# libqt6gui6's Recommends: where Recommends are off, as on many a school's
# images, the window would not open without them (Qt 5's are in libqt5gui5).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-liberation)
if(QT_VERSION_MAJOR EQUAL 6)
    string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", qt6-qpa-plugins")
endif()
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# A cross build (cmake/toolchain-linux-cross.cmake) packages for its target:
# dpkg-shlibdeps reads the program as the target's and finds its libraries in
# the sysroot, with the symbols files that the sysroot keeps in its DEBIAN
# folder (scripts/cross-linux.sh).
if(INDUCTIVE_DEBIAN_ARCH)
    set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${INDUCTIVE_DEBIAN_ARCH})
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS
        "${CMAKE_SYSROOT}/lib/${CMAKE_LIBRARY_ARCHITECTURE}"
        "${CMAKE_SYSROOT}/usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}")
    set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_CURRENT_LIST_DIR}/package-target.cmake")
endif()

include(CPack)

# The Windows installer wraps the 32-bit program built by the cross build.
find_program(INDUCTIVE_MAKENSIS makensis)
set(INDUCTIVE_WINDOWS_PROGRAM "${PROJECT_SOURCE_DIR}/dist/win32/inductive-proof.exe"
    CACHE FILEPATH "The 32-bit Windows program that the Windows installer carries")
set(INDUCTIVE_WINDOWS_INSTALLER_DIR "${CMAKE_BINARY_DIR}"
    CACHE PATH "Where the windows-installer target writes the Windows installer")
set(installer "${INDUCTIVE_WINDOWS_INSTALLER_DIR}/${PROJECT_NAME}-${PROJECT_VERSION}-setup.exe")
if(INDUCTIVE_MAKENSIS)
    add_custom_target(windows-installer
        COMMAND "${INDUCTIVE_MAKENSIS}" -V2 -INPUTCHARSET UTF8
            "-DVERSION=${PROJECT_VERSION}"
            "-DPUBLISHER=${INDUCTIVE_PUBLISHER}"
            "-DPROGRAM=${INDUCTIVE_WINDOWS_PROGRAM}"
            "-DICON=${PROJECT_SOURCE_DIR}/ui/icons/inductive-proof.ico"
            "-DLICENSE=${PROJECT_SOURCE_DIR}/LICENSE"
            "-DOUTFILE=${installer}"
            "${PROJECT_SOURCE_DIR}/packaging/windows/installer.nsi"
        COMMENT "Making ${installer}"
        VERBATIM)
endif()
