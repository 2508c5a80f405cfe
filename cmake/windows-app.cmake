# The Windows side of the program: its version record, and the GUI
# subsystem, so that starting it opens no console window beside the form.
# (The window's icon and manifest come with the window, ui/win32.)
# Usage: include(windows-app) then inductive_windows_app(<target>).

set(INDUCTIVE_WINDOWS_RC "${CMAKE_CURRENT_LIST_DIR}/../app/inductive-proof.rc")

# windres with MinGW, rc with MSVC; the platform usually has it on already.
enable_language(RC)

function(inductive_windows_app target)
    target_sources(${target} PRIVATE "${INDUCTIVE_WINDOWS_RC}")
    set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE ON)
    if(MINGW)
        # wWinMain, the start that takes the command line as UTF-16. No time
        # stamp in the PE header (0 there), so that the same source gives the
        # same file. A Release build is stripped as it is linked: strip, run
        # afterwards, would stamp the file again.
        target_link_options(${target} PRIVATE -municode -Wl,--no-insert-timestamp "$<$<CONFIG:Release>:-s>")
    endif()
endfunction()
