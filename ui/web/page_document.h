#pragma once

// The page's document, and its elements by their ids, for the renderer's
// classes.

#include <emscripten/val.h>

namespace ui {

inline emscripten::val Document()
{
    return emscripten::val::global("document");
}

inline emscripten::val ById(const char* id)
{
    return Document().call<emscripten::val>("getElementById", emscripten::val(id));
}

}  // namespace ui
