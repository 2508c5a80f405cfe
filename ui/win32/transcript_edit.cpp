#include "transcript_edit.h"

#include "wide_text.h"

namespace ui {

TranscriptEdit::TranscriptEdit(HWND edit) : edit_(edit) {}

void TranscriptEdit::show(const inductive::Text& text, const inductive::Text&)
{
    // Before the window shows (the statement at start), nothing is drawn.
    if (!IsWindowVisible(edit_)) {
        SetWindowTextW(edit_, Widen(text).c_str());
        return;
    }
    // A new text scrolls the box back to its start, and some EDITs (Wine's)
    // move the old pixels along rather than draw them anew: the box is drawn
    // once, whole, when it holds the new text.
    SendMessageW(edit_, WM_SETREDRAW, FALSE, 0);
    SetWindowTextW(edit_, Widen(text).c_str());
    SendMessageW(edit_, WM_SETREDRAW, TRUE, 0);
    RedrawWindow(edit_, nullptr, nullptr, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE);
}

}  // namespace ui
