#pragma once

#include "batched_box.h"

#include <emscripten/val.h>

namespace ui {

// The page's <textarea> as the check's output box. The textarea's value reads
// CR LF back as LF, so the box never reads its text from the page.
class TextAreaBox final : public BatchedBox {
public:
    explicit TextAreaBox(emscripten::val textArea);

private:
    void show(const inductive::Text& text, const inductive::Text& shown) override;

    emscripten::val textArea_;
};

}  // namespace ui
