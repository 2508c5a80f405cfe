#pragma once

// How the keyboard walks and works the window, the same in every renderer.

#include "form_layout.h"

namespace ui {

// Whether the control takes the keyboard focus at all: the label and the
// frame do not.
bool TakesFocus(const ControlRow& row);

// Whether Tab stops at the control, in the table's order. An option button
// stands for its group: only the selected one is a stop (every one while
// none is), and the arrow keys move within the group.
bool IsTabStop(const ControlRow& row, bool selected, bool anySelected);

// Tab walks to the next control from every box, the multi-line one too: it
// never goes into a box's text.
constexpr bool kTabLeavesTextBoxes = true;

// What a text box selects when Tab brings the focus into it.
enum class TabInSelection {
    AllText,    // the number box: typing replaces the number
    Unchanged,  // the transcript: the caret stays where the reader left it
};
TabInSelection SelectionOnTabIn(const ControlRow& row);

// The keys that an event procedure answers.
enum class Key { Enter };

// A key pressed in a control that presses a button, as the user expects of
// it: Enter in the number box presses "Провери".
struct KeyRule {
    const char* control;  // the control with the focus, as named in the table
    int index;
    Key key;
    int commandIndex;  // the Command1 that the key presses
};

// The rule for `key` pressed in `row`, or nullptr: the key is the control's.
const KeyRule* KeyRuleFor(const ControlRow& row, Key key);

}  // namespace ui
