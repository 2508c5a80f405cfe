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

// What follows the window's events from outside its frame, as the picture
// beside it does. Told once the event procedure has ended and the transcript
// box shows what it wrote.
class FormObserver {
public:
    virtual ~FormObserver() = default;
    // A check ran through; the box holds its transcript.
    virtual void CheckEnded(const inductive::Text& transcript, inductive::RuleIndex rule) = 0;
    // A check ended in the error box.
    virtual void CheckFailed() = 0;
    // "Изчисти" emptied both boxes.
    virtual void FieldsCleared() = 0;
    // The option of `rule` was chosen.
    virtual void RuleChosen(inductive::RuleIndex rule) = 0;

protected:
    FormObserver() = default;
    FormObserver(const FormObserver&) = default;
    FormObserver& operator=(const FormObserver&) = default;
};

class FormBehaviour {
public:
    explicit FormBehaviour(FormControls& controls);

    // The one observer, or none (nullptr).
    void setObserver(FormObserver* observer) { observer_ = observer; }

    // The events, as the renderer reports them.
    void Load();                     // once, when the window is made, before it shows
    void OptionClicked(int index);   // Option1(index) became the selected one
    void CommandClicked(int index);  // Command1(index) was pressed
    // A key pressed in the control of `row`; true when an event procedure
    // answered it, and the renderer should use the key up.
    bool KeyPressed(const ControlRow& row, Key key);
    // A number brought from outside the window (the picture's records and
    // points), done as the user would: the number typed into the number
    // box, the option of `rule` chosen and "Провери" pressed.
    void LoadNumber(inductive::Long number, inductive::RuleIndex rule);

    inductive::RuleIndex ruleIndex() const { return ruleIndex_; }

private:
    // The run-time error that an event procedure ends in, if any.
    using Untrapped = std::optional<inductive::RuntimeError>;
    // What an event procedure did that the observer hears of.
    enum class Outcome { Nothing, Checked, Cleared };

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
    // Tells the observer what the procedure that ran through did.
    void tellObserver();

    FormControls& controls_;
    FormObserver* observer_ = nullptr;
    inductive::RuleIndex ruleIndex_ = inductive::kRuleAddOne;
    Outcome outcome_ = Outcome::Nothing;
    // What a check that has just ended asks to be announced, once the
    // transcript box shows it; empty: nothing.
    std::vector<inductive::Text> announcement_;
};

}  // namespace ui
