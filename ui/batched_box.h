#pragma once

#include "output_box.h"

namespace ui {

// An output box that a control of the window shows. It keeps the exact text
// it was given (CR LF line ends), whatever the control makes of them.
//
// A check replaces the whole text once per line; showing each of those texts
// would cost the control a relayout per line. So while a Batch is open (the
// window opens one around each event procedure) the control is brought up to
// date only once, when the batch closes; outside a batch, at once.
class BatchedBox : public inductive::OutputBox {
public:
    inductive::Text ReadText() const override;
    void ReplaceText(const inductive::Text& text) override;

    class Batch {
    public:
        explicit Batch(BatchedBox& box);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        BatchedBox& box_;
    };

protected:
    // Puts `text` in the control, which shows `shown` until then.
    virtual void show(const inductive::Text& text, const inductive::Text& shown) = 0;

private:
    void showText();

    inductive::Text text_;
    inductive::Text shown_;
    int openBatches_ = 0;
};

}  // namespace ui
