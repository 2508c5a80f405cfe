# Two steps of the page's build, run with cmake -P:
#   -DNODE=node -DTOOL=form_facts.js -DOUT=file      the texts that the page shows, into OUT
#   -DDIR=dir -DFILES=a,b,... -DTEMPLATE=t -DOUT=f   the service worker: the files to keep and
#                                                    a cache name from a hash of their contents
if(DEFINED TOOL)
    execute_process(COMMAND "${NODE}" "${TOOL}" texts OUTPUT_FILE "${OUT}" RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "${TOOL} texts failed")
    endif()
    return()
endif()

string(REPLACE "," ";" files "${FILES}")
set(hashes "")
set(quoted "")
foreach(file IN LISTS files)
    file(SHA256 "${DIR}/${file}" hash)
    string(APPEND hashes "${hash} ${file}\n")
    list(APPEND quoted "'${file}'")
endforeach()
string(SHA256 PAGE_HASH "${hashes}")
string(SUBSTRING "${PAGE_HASH}" 0 16 PAGE_HASH)
list(JOIN quoted ", " PAGE_FILES)
configure_file("${TEMPLATE}" "${OUT}" @ONLY)
