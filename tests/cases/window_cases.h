#pragma once

// The cases that every renderer's window tests run: the Qt window's, the
// Windows program's and the page's (form_facts prints them). Each renderer's
// test drives its own controls through the steps; what must come of them is
// written here once.

#include "form_layout.h"
#include "sequence_check.h"

#include <string>
#include <vector>

namespace window_cases {

// A control as the table names it.
struct ControlName {
    const char* name;
    int index;  // ui::kNoIndex for a control that is not in an array
};

// The control's name with its index after "_" (Text1_0, Text2): how the
// tests name it, and the Qt window's object name for it.
std::string ObjectName(const ControlName& control);

// The control's row of the layout table; throws std::logic_error for a
// control that the table does not have.
const ui::ControlRow& RowOf(const ControlName& control);

// What the user does.
enum class Do {
    Type,        // replaces what the number box holds by typing `text`, key by key
    Paste,       // replaces it by pasting `text` from the clipboard
    ChooseRule,  // clicks the option button of `rule`
    PressCheck,  // clicks "Провери"
    PressClear,  // clicks "Изчисти"
    PressEnter,  // presses Enter in the number box
};

struct Step {
    Do what;
    const char* text = "";
    int rule = 0;
};

struct BehaviourCase {
    const char* name;
    std::vector<Step> steps;
    // What the window holds after the steps.
    inductive::RuleIndex rule;
    const char* number;
    // The exact text of the transcript box, CR LF line ends and all; nullptr:
    // the engine's transcript for `number` under `rule` (a long one).
    const char* transcript;
    // The error box's message, once; nullptr: no error box opens. After an
    // error the test closes the box and checks 7 again: the program goes on.
    const char* error;
};

extern const std::vector<BehaviourCase> kBehaviourCases;

// The transcript that the case leaves in the box.
inductive::Text ExpectedTranscript(const BehaviourCase& c);

// What a screen reader is told over the steps: one announcement per check
// that ends without an error, none for "Изчисти" nor for a check that ends
// in the error box. The renderers' screen reader tests drive the steps
// (Type, ChooseRule, PressCheck and PressClear only) through the reader's
// own interfaces.
struct AnnouncementCase {
    const char* name;
    std::vector<Step> steps;
    // Each announcement as one sentence (ui::AnnouncementSentence), in order.
    std::vector<std::string> announcements;
};

extern const std::vector<AnnouncementCase> kAnnouncementCases;

// The window's size in pixels at a DPI: its physical size stays the same.
struct WindowSize {
    int dpi;
    int width;
    int height;
};
extern const std::vector<WindowSize> kWindowSizes;

// Every control's place in twips, as the window was drawn, to check the
// renderers' boxes (and the table) against.
struct Placement {
    ControlName control;
    int left;  // from the container's top-left corner
    int top;
    int width;
    int height;
};
extern const std::vector<Placement> kPlacements;

// The DPIs that the layout is tested at: 100 %, 125 %, 150 % and 200 %.
extern const std::vector<int> kLayoutDpis;

// Tab from the transcript box walks these controls and comes back to it,
// with the option of `selectedRule` standing for its group.
struct TabWalk {
    int selectedRule;
    std::vector<ControlName> order;
};
extern const std::vector<TabWalk> kTabWalks;

// The entries of a text box's context menu, as the user reads them (no
// access key mark), in order.
struct ContextMenuCase {
    ControlName control;
    std::vector<std::string> entries;
    // What the desktop programs add after a separator, last: the entry that
    // brings the picture window back.
    std::vector<std::string> desktopEntries;
};
extern const std::vector<ContextMenuCase> kContextMenus;

}  // namespace window_cases
