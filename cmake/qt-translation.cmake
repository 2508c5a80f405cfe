# Qt's own Bulgarian texts (context menus, message box buttons), carried in
# the program's resources so that every copy of the program has them.
# Usage: include(qt-translation) then inductive_embed_qt_translation(<target>),
# after find_package(Qt...) has set QT_VERSION_MAJOR.
#
# The file comes from the translations folder of the Qt that the build uses;
# a Qt 5 and a Qt 6 file are not interchangeable. A cross build takes it from
# the build machine's Debian package for the same major version: the file is
# the same on every architecture.

set(INDUCTIVE_QT_TRANSLATIONS_DIR "" CACHE PATH
    "Folder holding Qt's qtbase_bg.qm; empty: the translations folder of the Qt that the build uses")

set(INDUCTIVE_QT_TRANSLATION_QRC_IN "${CMAKE_CURRENT_LIST_DIR}/../ui/qt/qt_translation.qrc.in")

# The translations folder that the Qt installation reports for itself.
function(inductive_qt_translations_dir out)
    set(dir "")
    if(CMAKE_CROSSCOMPILING)
        set(dir "/usr/share/qt${QT_VERSION_MAJOR}/translations")
    elseif(TARGET Qt${QT_VERSION_MAJOR}::qmake)
        # An imported target's location, whichever configuration it has.
        get_target_property(qmake Qt${QT_VERSION_MAJOR}::qmake LOCATION)
        if(qmake)
            execute_process(COMMAND "${qmake}" -query QT_INSTALL_TRANSLATIONS
                OUTPUT_VARIABLE dir OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
        endif()
    endif()
    set(${out} "${dir}" PARENT_SCOPE)
endfunction()

function(inductive_embed_qt_translation target)
    set(dir "${INDUCTIVE_QT_TRANSLATIONS_DIR}")
    if(NOT dir)
        inductive_qt_translations_dir(dir)
    endif()
    set(file "${dir}/qtbase_bg.qm")
    if(NOT dir OR NOT EXISTS "${file}")
        if(QT_VERSION_MAJOR EQUAL 5)
            set(package qttranslations5-l10n)
        else()
            set(package qt6-translations-l10n)
        endif()
        message(FATAL_ERROR
            "Qt's Bulgarian translation qtbase_bg.qm was not found in \"${dir}\". "
            "On Debian install the package ${package} (scripts/install-deps.sh does); "
            "elsewhere point INDUCTIVE_QT_TRANSLATIONS_DIR at a folder that holds "
            "qtbase_bg.qm of Qt ${QT_VERSION_MAJOR}.")
    endif()
    message(STATUS "Embedding Qt's Bulgarian translation ${file}")

    set(QTBASE_BG_QM "${file}")
    set(qrc "${CMAKE_CURRENT_BINARY_DIR}/qt_translation.qrc")
    configure_file("${INDUCTIVE_QT_TRANSLATION_QRC_IN}" "${qrc}" @ONLY)
    target_sources(${target} PRIVATE "${qrc}")
    # The file compresses well, so rcc would pick zstd, which a Qt built
    # without it (Qt for WebAssembly) cannot read; the build machine's rcc
    # does not know that.
    if(QT_VERSION_MAJOR EQUAL 6 AND NOT QT_FEATURE_zstd)
        set_property(TARGET ${target} APPEND PROPERTY AUTORCC_OPTIONS --no-zstd)
    endif()
endfunction()
