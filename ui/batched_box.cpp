/*
 * Compares the exact text with what the control last got, and calls show only when they differ and
 * no batch is open.
 */
#include "batched_box.h"

namespace ui {

inductive::Text BatchedBox::ReadText() const
{
    return text_;
}

void BatchedBox::ReplaceText(const inductive::Text& text)
{
    text_ = text;
    if (openBatches_ == 0)
        showText();
}

void BatchedBox::showText()
{
    if (text_ == shown_)
        return;
    show(text_, shown_);
    // Recorded after show, so a show that throws leaves the text pending for the next call.
    shown_ = text_;
}

BatchedBox::Batch::Batch(BatchedBox& box) : box_(box)
{
    ++box_.openBatches_;
}

BatchedBox::Batch::~Batch()
{
    // Batches may nest: with two open, closing the inner one leaves 1 and shows nothing.
    if (--box_.openBatches_ == 0)
        box_.showText();
}

}  // namespace ui
