# A CPack step between staging and packing: drops the .comment and .note
# sections that plain strip leaves in the staged ELF files, as Debian's own
# packaging does (the build id, in .note.gnu.build-id, stays).
# Usage: CPACK_PRE_BUILD_SCRIPTS, with CPACK_INDUCTIVE_OBJCOPY set.

file(GLOB_RECURSE staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_DIRECTORY}/*")
foreach(file IN LISTS staged)
    if(IS_SYMLINK "${file}")
        continue()
    endif()
    file(READ "${file}" magic LIMIT 4 HEX)
    if(magic STREQUAL "7f454c46")
        execute_process(
            COMMAND "${CPACK_INDUCTIVE_OBJCOPY}" --remove-section=.comment --remove-section=.note "${file}"
            RESULT_VARIABLE failed)
        if(failed)
            message(FATAL_ERROR "objcopy failed on ${file}")
        endif()
    endif()
endforeach()
