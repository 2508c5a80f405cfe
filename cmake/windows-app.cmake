# The Windows side of the program: its icon and version record, and the GUI
# subsystem, so that starting it opens no console window beside the form.
# Usage: include(windows-app) then inductive_windows_app(<target>); elsewhere
# than on Windows it does nothing.

set(INDUCTIVE_WINDOWS_RC "${CMAKE_CURRENT_LIST_DIR}/../app/inductive-proof.rc")

if(WIN32)
    # windres with MinGW, rc with MSVC; the platform usually has it on already.
    enable_language(RC)
endif()

function(inductive_windows_app target)
    if(NOT WIN32)
        return()
    endif()
    target_sources(${target} PRIVATE "${INDUCTIVE_WINDOWS_RC}")
    set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE ON)
endfunction()
