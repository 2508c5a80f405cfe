#pragma once

#include "batched_box.h"

#include <windows.h>

namespace ui {

// The window's multi-line EDIT as the check's output box. An EDIT shows CR LF
// as a line break, so it takes the text exactly as the engine writes it.
class TranscriptEdit final : public BatchedBox {
public:
    explicit TranscriptEdit(HWND edit);

private:
    void show(const inductive::Text& text, const inductive::Text& shown) override;

    HWND edit_;
};

}  // namespace ui
