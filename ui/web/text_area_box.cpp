#include "text_area_box.h"

#include <utility>

namespace ui {

TextAreaBox::TextAreaBox(emscripten::val textArea) : textArea_(std::move(textArea)) {}

inductive::Text TextAreaBox::ReadText() const
{
    return text_;
}

void TextAreaBox::ReplaceText(const inductive::Text& text)
{
    text_ = text;
    if (openBatches_ == 0)
        showText();
}

void TextAreaBox::showText()
{
    if (text_ == shown_)
        return;
    // As text, never as markup; the textarea shows CR LF as one line break.
    textArea_.set("value", text_);
    shown_ = text_;
}

TextAreaBox::Batch::Batch(TextAreaBox& box) : box_(box)
{
    ++box_.openBatches_;
}

TextAreaBox::Batch::~Batch()
{
    if (--box_.openBatches_ == 0)
        box_.showText();
}

}  // namespace ui
