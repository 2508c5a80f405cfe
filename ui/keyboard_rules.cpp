/*
 * Decides focus, tab stops and key presses from a control's table row; the renderer supplies which
 * option is selected.
 */
#include "keyboard_rules.h"

#include <array>
#include <cstring>

namespace ui {

namespace {

// Name and index must match the control's row exactly, or the rule never applies.
const std::array<KeyRule, 1> kKeyRules{{
    {"Text2", kNoIndex, Key::Enter, kCheckButton},
}};

}  // namespace

bool TakesFocus(const ControlRow& row)
{
    return row.kind != ControlKind::Label && row.kind != ControlKind::Frame;
}

bool IsTabStop(const ControlRow& row, bool selected, bool anySelected)
{
    if (!TakesFocus(row))
        return false;
    // With Option1_0 selected, Tab skips Option1_1; with none selected it stops at both.
    if (row.kind == ControlKind::OptionButton)
        return selected || !anySelected;
    return true;
}

TabInSelection SelectionOnTabIn(const ControlRow& row)
{
    return row.kind == ControlKind::SingleLineTextBox ? TabInSelection::AllText : TabInSelection::Unchanged;
}

// The result points into the static table, so callers may keep it.
const KeyRule* KeyRuleFor(const ControlRow& row, Key key)
{
    for (const KeyRule& rule : kKeyRules) {
        if (rule.key == key && rule.index == row.index && std::strcmp(rule.control, row.name) == 0)
            return &rule;
    }
    return nullptr;
}

}  // namespace ui
