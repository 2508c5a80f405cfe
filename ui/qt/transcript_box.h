#pragma once

#include "output_box.h"

class QPlainTextEdit;
class QString;

namespace ui {

// The window's multi-line text box as the check's output box. It keeps the
// exact text it was given (CR LF line ends) and shows it in the widget.
//
// A check replaces the whole text once per line; doing that to the widget
// would cost it a relayout per line. So while a Batch is open (the window
// opens one around each event procedure) the widget is brought up to date
// only once, when the batch closes; outside a batch, at once. When the new
// text extends what the widget shows, only the added part is sent to it.
class TranscriptBox final : public inductive::OutputBox {
public:
    explicit TranscriptBox(QPlainTextEdit* widget);

    inductive::Text ReadText() const override;
    void ReplaceText(const inductive::Text& text) override;

    // The text as the widget shows it: one paragraph per line, so CR LF, like
    // a lone CR, becomes a line break.
    static QString DisplayForm(const inductive::Text& text);

    class Batch {
    public:
        explicit Batch(TranscriptBox& box);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        TranscriptBox& box_;
    };

private:
    void showText();

    QPlainTextEdit* widget_;
    inductive::Text text_;
    inductive::Text shown_;  // what the widget shows, in the box's own form
    int openBatches_ = 0;
};

}  // namespace ui
