#pragma once

#include "output_box.h"
#include "proof_figures.h"

namespace lesson {

// An output box that reads a check's figures from the transcript as it is
// written, line by line, and keeps its values but none of its text: for
// checks whose text nobody sees, as the interval's thousands.
//
// A check appends each line by reading the box's text, adding the line and
// writing it all back: in a box that keeps its text, a line costs as much
// as the text before it. This box reads back empty, so that such a writer
// hands it just the new text each time. It reads the whole lines (ending in
// CR LF) of each text written to it, a check writes no other; a last part
// without CR LF is not read. An empty text starts its figures over, as a
// check's first write does.
class TallyBox final : public inductive::OutputBox {
public:
    inductive::Text ReadText() const override { return {}; }
    void ReplaceText(const inductive::Text& text) override;

    const ProofFigures& figures() const { return figures_; }

private:
    ProofFigures figures_;
};

}  // namespace lesson
