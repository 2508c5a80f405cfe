#pragma once

#include "batched_box.h"

class QPlainTextEdit;
class QString;

namespace ui {

// The window's multi-line text box as the check's output box. When the new
// text extends what the widget shows, only the added part is sent to it.
class TranscriptBox final : public BatchedBox {
public:
    explicit TranscriptBox(QPlainTextEdit* widget);

    // The text as the widget shows it: one paragraph per line, so CR LF, like
    // a lone CR, becomes a line break.
    static QString DisplayForm(const inductive::Text& text);

private:
    void show(const inductive::Text& text, const inductive::Text& shown) override;

    QPlainTextEdit* widget_;
};

}  // namespace ui
