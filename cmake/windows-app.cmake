# The Windows side of the program: its icon and version record, the GUI
# subsystem, so that starting it opens no console window beside the form,
# and, with a static Qt, the Qt plugins that a window needs there.
# Usage: include(windows-app) then inductive_windows_app(<target>) for the
# program, inductive_windows_qt_plugins(<target>) for a window test;
# elsewhere than on Windows they do nothing.

set(INDUCTIVE_WINDOWS_RC "${CMAKE_CURRENT_LIST_DIR}/../app/inductive-proof.rc")
set(INDUCTIVE_STATIC_QT_QRC "${CMAKE_CURRENT_LIST_DIR}/../app/static-qt.qrc")

if(WIN32)
    # windres with MinGW, rc with MSVC; the platform usually has it on already.
    enable_language(RC)
endif()

# A static Qt's plugins are linked into each program that uses them: the
# Windows platform, without which no window opens, and the Windows styles.
# Qt 6 links its default platform and style by itself. Such a Qt would still
# look for more plugins, and load them, in the folder that it was built for,
# which on a PC any user may make: a qt.conf in the program's resources
# points it at the program's own folder instead.
function(inductive_windows_qt_plugins target)
    if(NOT WIN32 OR NOT QT_VERSION_MAJOR EQUAL 5)
        return()
    endif()
    get_target_property(core_type Qt5::Core TYPE)
    if(core_type STREQUAL "STATIC_LIBRARY")
        qt5_import_plugins(${target} INCLUDE Qt5::QWindowsIntegrationPlugin Qt5::QWindowsVistaStylePlugin)
        target_sources(${target} PRIVATE "${INDUCTIVE_STATIC_QT_QRC}")
    endif()
endfunction()

function(inductive_windows_app target)
    if(NOT WIN32)
        return()
    endif()
    target_sources(${target} PRIVATE "${INDUCTIVE_WINDOWS_RC}")
    set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE ON)
    if(MINGW)
        # No time stamp in the PE header (0 there), so that the same source
        # gives the same file. A Release build is stripped as it is linked:
        # strip, run afterwards, would stamp the file again.
        target_link_options(${target} PRIVATE -Wl,--no-insert-timestamp "$<$<CONFIG:Release>:-s>")
    endif()
    inductive_windows_qt_plugins(${target})
endfunction()
