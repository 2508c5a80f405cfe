#pragma once

// The window's behaviour, written once for every renderer: its state
// (RuleIndex), its event procedures and the one place where their errors
// are caught. A renderer reports its controls' events here and implements
// FormControls for the procedures to work on.

#include "form_controls.h"
#include "keyboard_rules.h"
#include "sequence_check.h"

#include <functional>
#include <optional>
#include <vector>

namespace ui {

class FormBehaviour {
public:
    explicit FormBehaviour(FormControls& controls);

    // The events, as the renderer reports them.
    void Load();                     // once, when the window is made, before it shows
    void OptionClicked(int index);   // Option1(index) became the selected one
    void CommandClicked(int index);  // Command1(index) was pressed
    // A key pressed in the control of `row`; true when an event procedure
    // answered it, and the renderer should use the key up.
    bool KeyPressed(const ControlRow& row, Key key);

    inductive::RuleIndex ruleIndex() const { return ruleIndex_; }

private:
    // The run-time error that an event procedure ends in, if any.
    using Untrapped = std::optional<inductive::RuntimeError>;

    // The event procedures.
    void Form_Load();
    void Option1_Click(int index);
    Untrapped Command1_Click(int index);
    void ClearFields();

    // Runs an event procedure: the one place where its error is shown.
    // Whatever the procedure wrote stays, the error box reports the error,
    // and the program goes on. Nothing escapes into the renderer's event
    // loop: what a toolkit or the C++ library may throw is caught here and
    // shown in the same box.
    void runEvent(const std::function<Untrapped()>& procedure);

    FormControls& controls_;
    inductive::RuleIndex ruleIndex_ = inductive::kRuleAddOne;
    // What a check that has just ended asks to be announced, once the
    // transcript box shows it; empty: nothing.
    std::vector<inductive::Text> announcement_;
};

}  // namespace ui
