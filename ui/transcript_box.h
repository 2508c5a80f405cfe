#pragma once

#include "output_box.h"

class QPlainTextEdit;

namespace ui {

// The window's multi-line text box as the check's output box. It keeps the
// exact text it was given (CR LF line ends) and shows it in the widget. When
// the new text only extends the old, as every step of a check does, the
// widget receives just the added part, so a check of hundreds of lines costs
// about one write of the whole transcript rather than one per line.
class TranscriptBox final : public inductive::OutputBox {
public:
    explicit TranscriptBox(QPlainTextEdit* widget);

    inductive::Text ReadText() const override;
    void ReplaceText(const inductive::Text& text) override;

private:
    QPlainTextEdit* widget_;
    inductive::Text text_;
};

}  // namespace ui
