# Three steps of the page's build, run with cmake -P:
#   -DNODE=node -DTOOL=form_facts.js                  the texts that the page shows, into OUT:
#     -DMARKUP=page_markup.js -DOUT=file              the description's and the page's markup's
#   -DNODE=node -DMARKUP=page_markup.js -DTEMPLATE=t  TEMPLATE with the window's title, body,
#     [-DSCRIPT=s.js] -DOUT=f                         style, wide and side-by-side queries put in
#                                                     (@TITLE@, @BODY@, @STYLE@, @WIDE@, @SIDE@); a style
#                                                     sheet without its comments; SCRIPT's
#                                                     text without its comments (@HEAD_SCRIPT@)
#                                                     and the policy's source that allows it
#                                                     (@HEAD_SCRIPT_HASH@: 'sha256-' and the
#                                                     base64 of its SHA-256)
#   -DDIR=dir -DFILES=a,b,... -DTEMPLATE=t -DOUT=f    the service worker: the files to keep and
#                                                     a cache name from a hash of their contents;
#                                                     index.html is kept as ./, the address that
#                                                     a visit opens, so it is fetched only once
if(DEFINED TOOL)
    execute_process(COMMAND "${NODE}" "${TOOL}" texts OUTPUT_FILE "${OUT}" RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "${TOOL} texts failed")
    endif()
    # And the texts of the page's own markup, without its tags.
    execute_process(COMMAND "${NODE}" "${MARKUP}" body OUTPUT_VARIABLE body RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "${MARKUP} body failed")
    endif()
    string(REGEX REPLACE "<[^>]*>|&[a-z]+;" "\n" body "${body}")
    file(APPEND "${OUT}" "${body}")
    return()
endif()

if(DEFINED MARKUP)
    foreach(part title body style wide-query side-query)
        execute_process(COMMAND "${NODE}" "${MARKUP}" ${part} OUTPUT_VARIABLE text RESULT_VARIABLE failed)
        if(failed)
            message(FATAL_ERROR "${MARKUP} ${part} failed")
        endif()
        string(STRIP "${text}" text)
        string(REPLACE "-query" "" name "${part}")
        string(TOUPPER "${name}" name)
        set(${name} "${text}")
    endforeach()
    if(SCRIPT)
        # Its leading comment lines are for its reader; the hash is the
        # exact text between <script> and </script>.
        file(READ "${SCRIPT}" HEAD_SCRIPT)
        string(REGEX REPLACE "^(//[^\n]*\n)+" "" HEAD_SCRIPT "${HEAD_SCRIPT}")
        string(STRIP "${HEAD_SCRIPT}" HEAD_SCRIPT)
        execute_process(COMMAND "${NODE}" -e
                "process.stdout.write(require('crypto').createHash('sha256').update(process.argv[1]).digest('base64'))"
                "${HEAD_SCRIPT}"
            OUTPUT_VARIABLE HEAD_SCRIPT_HASH RESULT_VARIABLE failed)
        if(failed OR NOT HEAD_SCRIPT_HASH MATCHES "^[A-Za-z0-9+/]+=*$")
            message(FATAL_ERROR "the hash of ${SCRIPT} failed")
        endif()
        set(HEAD_SCRIPT_HASH "sha256-${HEAD_SCRIPT_HASH}")
    endif()
    configure_file("${TEMPLATE}" "${OUT}" @ONLY)
    # A style sheet's comments are for its reader, not for the visitor's
    # download.
    if(OUT MATCHES "[.]css$")
        file(READ "${OUT}" sheet)
        string(REGEX REPLACE "/[*]([^*]|[*]+[^*/])*[*]+/\n?" "" sheet "${sheet}")
        file(WRITE "${OUT}" "${sheet}")
    endif()
    return()
endif()

string(REPLACE "," ";" files "${FILES}")
set(hashes "")
set(quoted "")
foreach(file IN LISTS files)
    file(SHA256 "${DIR}/${file}" hash)
    string(APPEND hashes "${hash} ${file}\n")
    if(file STREQUAL "index.html")
        set(file "./")
    endif()
    list(APPEND quoted "'${file}'")
endforeach()
string(SHA256 PAGE_HASH "${hashes}")
string(SUBSTRING "${PAGE_HASH}" 0 16 PAGE_HASH)
list(JOIN quoted ", " PAGE_FILES)
configure_file("${TEMPLATE}" "${OUT}" @ONLY)
