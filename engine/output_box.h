#pragma once

#include "runtime_values.h"

#include <utility>

namespace inductive {

// Where a check writes its transcript: a text holder with exactly two
// operations. The window's transcript box is one; MemoryBox is another.
class OutputBox {
public:
    virtual ~OutputBox() = default;
    virtual Text ReadText() const = 0;
    virtual void ReplaceText(const Text& text) = 0;
};

// An output box that keeps its text in memory.
class MemoryBox final : public OutputBox {
public:
    explicit MemoryBox(Text text = {}) : text_(std::move(text)) {}
    Text ReadText() const override { return text_; }
    void ReplaceText(const Text& text) override { text_ = text; }

private:
    Text text_;
};

}  // namespace inductive
