#pragma once

#include "output_box.h"

#include <emscripten/val.h>

namespace ui {

// The page's <textarea> as the check's output box. It keeps the exact text
// it was given (CR LF line ends); the textarea's value reads them back as LF,
// so the box never reads its text from the page.
//
// A check replaces the whole text once per line: while a Batch is open (the
// page opens one around each event procedure) the textarea is written only
// once, when the batch closes; outside a batch, at once.
class TextAreaBox final : public inductive::OutputBox {
public:
    explicit TextAreaBox(emscripten::val textArea);

    inductive::Text ReadText() const override;
    void ReplaceText(const inductive::Text& text) override;

    class Batch {
    public:
        explicit Batch(TextAreaBox& box);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        TextAreaBox& box_;
    };

private:
    void showText();

    emscripten::val textArea_;
    inductive::Text text_;
    inductive::Text shown_;
    int openBatches_ = 0;
};

}  // namespace ui
