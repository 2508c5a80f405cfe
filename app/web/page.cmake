# The web page, the emscripten configuration's program: the window's markup
# and style written from the layout table into index.html and page.css, the
# C++ program that takes those controls over, the static files around it,
# and the fonts it carries, all assembled in <build>/page, which
# `cmake --install` copies as it is (scripts/build-web.sh: dist/web).
# Every file depends only on the sources: no time stamps, no paths.
set(INDUCTIVE_PAGE_DIR "${CMAKE_BINARY_DIR}/page" CACHE INTERNAL "Where the page is assembled")
find_program(INDUCTIVE_NODE NAMES node nodejs REQUIRED NO_CMAKE_FIND_ROOT_PATH)
set(page_dir "${INDUCTIVE_PAGE_DIR}")
set(web "${CMAKE_CURRENT_SOURCE_DIR}/web")

add_executable(inductive-proof page_main.cpp)
target_link_libraries(inductive-proof PRIVATE inductive_page)
target_compile_definitions(inductive-proof PRIVATE INDUCTIVE_SERVICE_WORKER="service-worker.js"
    INDUCTIVE_MANIFEST="manifest.webmanifest")
set_target_properties(inductive-proof PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${page_dir}")
# Small: no file system, the small allocator, no code made at run time (the
# page's policy forbids eval), for browsers only. page-pre.js gives the
# program the .wasm that the page's head has asked for (early-fetch.js), or
# its bytes from a script where a file: URL cannot fetch the .wasm.
target_link_options(inductive-proof PRIVATE
    --bind -sDYNAMIC_EXECUTION=0 -sENVIRONMENT=web -sFILESYSTEM=0 -sMALLOC=emmalloc
    -sINCOMING_MODULE_JS_API=[instantiateWasm] -sTEXTDECODER=2 -sSUPPORT_ERRNO=0 -sBINARYEN_EXTRA_PASSES=--converge
    "--pre-js=${web}/page-pre.js")
set_property(TARGET inductive-proof APPEND PROPERTY LINK_DEPENDS "${web}/page-pre.js")
add_custom_command(OUTPUT "${page_dir}/inductive-proof-wasm.js"
    COMMAND "${INDUCTIVE_NODE}" "${web}/wasm-as-script.mjs" "${page_dir}/inductive-proof.wasm"
            "${page_dir}/inductive-proof-wasm.js"
    DEPENDS inductive-proof "${web}/wasm-as-script.mjs"
    COMMENT "The program's bytes as a script, for a page opened from a folder"
    VERBATIM)

# The page and its style sheet, with the window as the table describes it;
# the page with the script of its head too (early-fetch.js).
foreach(file index.html page.css)
    set(script "")
    if(file STREQUAL "index.html")
        set(script "${web}/early-fetch.js")
    endif()
    add_custom_command(OUTPUT "${page_dir}/${file}"
        COMMAND ${CMAKE_COMMAND} -DNODE=${INDUCTIVE_NODE} -DMARKUP=$<TARGET_FILE:page_markup>
                -DTEMPLATE=${web}/${file}.in -DSCRIPT=${script} -DOUT=${page_dir}/${file} -P "${web}/page-files.cmake"
        DEPENDS page_markup "${web}/${file}.in" ${script} "${web}/page-files.cmake"
        COMMENT "${file}, with the window as the table describes it"
        VERBATIM)
endforeach()

# The static files; the teacher's guide, a page of its own that a visit to
# the page does not fetch, and its style sheet.
foreach(file manifest.webmanifest error.svg guide.html guide.css)
    configure_file("${web}/${file}" "${page_dir}/${file}" COPYONLY)
endforeach()
foreach(icon inductive-proof.png inductive-proof-192.png)
    configure_file("${PROJECT_SOURCE_DIR}/ui/icons/${icon}" "${page_dir}/${icon}" COPYONLY)
endforeach()

# The fonts: unhinted WOFF2 subsets of Liberation Serif, without the tables
# of kerning pairs and ligatures, which would be a fifth of the page's
# download. The regular face has the glyphs of every text that the
# description and the page's markup give, of the numbers that the program
# writes (digits and signs), and the small letters of the Bulgarian
# alphabet, for the sentences that the program puts together; the page's
# tests make sure that it draws every text it shows with it. The bold face
# is the number box's alone: digits and the signs of a number. Any other
# letter typed there is drawn in the browser's own bold serif, where the
# machine has neither Times New Roman nor Liberation Serif.
set(INDUCTIVE_WEB_FONT_DIR "/usr/share/fonts/truetype/liberation2" CACHE PATH
    "Where Liberation Serif's .ttf files are (Debian: fonts-liberation2)")
set(INDUCTIVE_WEB_FONT_LICENSE "/usr/share/doc/fonts-liberation2/copyright" CACHE FILEPATH
    "The fonts' licence, put beside the page")
find_program(INDUCTIVE_PYTHON3 python3 HINTS /usr/bin NO_CMAKE_FIND_ROOT_PATH)
execute_process(COMMAND "${INDUCTIVE_PYTHON3}" -c "import fontTools.subset, brotli"
    RESULT_VARIABLE fonttools_missing OUTPUT_QUIET ERROR_QUIET)
if(fonttools_missing)
    message(FATAL_ERROR "${INDUCTIVE_PYTHON3} cannot subset fonts (Debian: python3-fonttools python3-brotli)")
endif()
set(texts "${CMAKE_CURRENT_BINARY_DIR}/page-texts.txt")
add_custom_command(OUTPUT "${texts}"
    COMMAND ${CMAKE_COMMAND} -DNODE=${INDUCTIVE_NODE} -DTOOL=$<TARGET_FILE:form_facts>
            -DMARKUP=$<TARGET_FILE:page_markup> -DOUT=${texts} -P "${web}/page-files.cmake"
    DEPENDS form_facts page_markup "${web}/page-files.cmake"
    COMMENT "The page's texts, from the description"
    VERBATIM)
set(number_signs "U+0020-0040,U+0045,U+0065")
set(written "${number_signs},U+00A0,U+0430-044F")
get_target_property(fonts inductive_page_markup INDUCTIVE_PAGE_FONTS)
set(font_files "")
foreach(font IN LISTS fonts)
    set(ttf "${INDUCTIVE_WEB_FONT_DIR}/${font}.ttf")
    if(NOT EXISTS "${ttf}")
        message(FATAL_ERROR "${ttf} is missing (Debian: fonts-liberation2)")
    endif()
    if(font MATCHES "Bold")
        set(glyphs "--unicodes=${number_signs}")
    else()
        set(glyphs "--text-file=${texts}" "--unicodes=${written}")
    endif()
    add_custom_command(OUTPUT "${page_dir}/${font}.woff2"
        COMMAND "${INDUCTIVE_PYTHON3}" -m fontTools.subset "${ttf}" ${glyphs}
                --flavor=woff2 --no-hinting --drop-tables+=FFTM --layout-features= "--output-file=${page_dir}/${font}.woff2"
        DEPENDS "${ttf}" "${texts}"
        COMMENT "Font ${font}.woff2"
        VERBATIM)
    list(APPEND font_files "${font}.woff2")
endforeach()
configure_file("${INDUCTIVE_WEB_FONT_LICENSE}" "${page_dir}/LiberationSerif-LICENSE.txt" COPYONLY)

# The service worker, last: it names every file that a visit over http(s)
# needs, and its cache's name is a hash of their contents.
set(kept index.html page.css manifest.webmanifest inductive-proof.js inductive-proof.wasm inductive-proof.png
    inductive-proof-192.png error.svg ${font_files})
# The program's .wasm comes with its .js, by the target's link.
set(static_files ${kept})
list(REMOVE_ITEM static_files inductive-proof.js inductive-proof.wasm)
list(TRANSFORM static_files PREPEND "${page_dir}/" OUTPUT_VARIABLE kept_paths)
string(REPLACE ";" "," kept_list "${kept}")
add_custom_command(OUTPUT "${page_dir}/service-worker.js"
    COMMAND ${CMAKE_COMMAND} -DDIR=${page_dir} -DFILES=${kept_list} -DTEMPLATE=${web}/service-worker.js.in
            -DOUT=${page_dir}/service-worker.js -DGUIDE=guide.html -P "${web}/page-files.cmake"
    DEPENDS inductive-proof ${kept_paths} "${web}/service-worker.js.in" "${web}/page-files.cmake"
    COMMENT "The page's service worker"
    VERBATIM)
add_custom_target(page ALL DEPENDS "${page_dir}/service-worker.js" "${page_dir}/inductive-proof-wasm.js")

install(DIRECTORY "${page_dir}/" DESTINATION .)
