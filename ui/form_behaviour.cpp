/*
 * Turns the renderer's events into work on the controls. The public event methods wrap the private
 * procedures in a lambda for runEvent, which resets the last outcome, batches the transcript, and
 * then either announces the result and tells the observer or shows the error box. The procedures
 * report through outcome_ and announcement_, so their order inside one event matters.
 */
#include "form_behaviour.h"

#include "result_announcement.h"

#include <utility>

namespace ui {

// Option1(index) chooses the rule of that index.
static_assert(kAddOneOption == inductive::kRuleAddOne && kTripleAddOneOption == inductive::kRuleTripleAddOne,
              "an option's index is its rule's");

FormBehaviour::FormBehaviour(FormControls& controls) : controls_(controls) {}

void FormBehaviour::Load()
{
    runEvent([this] {
        Form_Load();
        return Untrapped();
    });
}

void FormBehaviour::OptionClicked(int index)
{
    runEvent([this, index] {
        Option1_Click(index);
        return Untrapped();
    });
}

void FormBehaviour::CommandClicked(int index)
{
    runEvent([this, index] { return Command1_Click(index); });
}

bool FormBehaviour::KeyPressed(const ControlRow& row, Key key)
{
    const KeyRule* rule = KeyRuleFor(row, key);
    if (!rule)
        return false;
    CommandClicked(rule->commandIndex);
    // The key counts as used even when the check it started ended in the error box.
    return true;
}

// Runs as one event, so an error in any step ends in the same box. The check comes last: a click
// that the renderer reports from SelectOption passes through runEvent too, and would reset
// outcome_ and announcement_ after it.
void FormBehaviour::LoadNumber(inductive::Long number, inductive::RuleIndex rule)
{
    runEvent([this, number, rule] {
        controls_.SetNumberText(inductive::LongToText(number));
        if (rule != ruleIndex_) {
            controls_.SelectOption(rule);
            // Called directly because SelectOption need not report a click; without it ruleIndex_
            // would keep the old rule for the check.
            Option1_Click(rule);
        }
        return Command1_Click(kCheckButton);
    });
}

void FormBehaviour::Form_Load()
{
    ruleIndex_ = inductive::kRuleAddOne;
    controls_.SelectOption(ruleIndex_);
}

void FormBehaviour::Option1_Click(int index)
{
    ruleIndex_ = static_cast<inductive::RuleIndex>(index);
    if (observer_)
        observer_->RuleChosen(ruleIndex_);
}

FormBehaviour::Untrapped FormBehaviour::Command1_Click(int index)
{
    switch (index) {
    case kCheckButton:
        // Set before the check, so that one ending in an error still reaches CheckFailed.
        outcome_ = Outcome::Checked;
        if (Untrapped error = inductive::CheckNumber(controls_.NumberText(), ruleIndex_, controls_.Transcript()))
            return error;  // the error box speaks for itself
        announcement_ = ResultAnnouncement(controls_.Transcript().ReadText());
        break;
    case kClearButton:
        outcome_ = Outcome::Cleared;
        ClearFields();
        break;
    default:
        break;
    }
    return {};
}

void FormBehaviour::ClearFields()
{
    controls_.Transcript().ReplaceText({});
    controls_.SetNumberText({});
}

void FormBehaviour::runEvent(const std::function<Untrapped()>& procedure)
{
    ErrorBox box;
    // Without these resets, a Checked outcome from the last event would be told again after a mere
    // option click.
    announcement_.clear();
    outcome_ = Outcome::Nothing;
    try {
        Untrapped error;
        {
            const BatchedBox::Batch batch(controls_.Transcript());
            error = procedure();
        }
        // Shown once the batch has closed, so that the box shows what the
        // procedure wrote before the error.
        if (error) {
            box = ErrorBoxFor(*error);
        } else {
            // Once the box shows the result, so that a screen reader that
            // reads the box finds it there.
            if (!announcement_.empty())
                controls_.AnnounceResult(std::exchange(announcement_, {}));
            // Still inside the try, so an exception from the observer also ends in the error box.
            tellObserver();
            return;
        }
    } catch (...) {
        box = CurrentErrorBox();
    }
    announcement_.clear();
    controls_.ShowErrorBox(box);
    // Only a check's failure is told; an error while loading or clearing ends with the box.
    if (observer_ && outcome_ == Outcome::Checked)
        observer_->CheckFailed();
}

void FormBehaviour::tellObserver()
{
    if (!observer_)
        return;
    if (outcome_ == Outcome::Checked)
        observer_->CheckEnded(controls_.Transcript().ReadText(), ruleIndex_);
    else if (outcome_ == Outcome::Cleared)
        observer_->FieldsCleared();
}

}  // namespace ui
