#include "text_area_box.h"

#include <utility>

namespace ui {

TextAreaBox::TextAreaBox(emscripten::val textArea) : textArea_(std::move(textArea)) {}

void TextAreaBox::show(const inductive::Text& text, const inductive::Text&)
{
    // As text, never as markup; the textarea shows CR LF as one line break.
    textArea_.set("value", text);
}

}  // namespace ui
