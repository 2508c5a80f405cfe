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
    return true;
}

void FormBehaviour::Form_Load()
{
    ruleIndex_ = inductive::kRuleAddOne;
    controls_.SelectOption(ruleIndex_);
}

void FormBehaviour::Option1_Click(int index)
{
    ruleIndex_ = static_cast<inductive::RuleIndex>(index);
}

FormBehaviour::Untrapped FormBehaviour::Command1_Click(int index)
{
    switch (index) {
    case kCheckButton:
        if (Untrapped error = inductive::CheckNumber(controls_.NumberText(), ruleIndex_, controls_.Transcript()))
            return error;  // the error box speaks for itself
        announcement_ = ResultAnnouncement(controls_.Transcript().ReadText());
        break;
    case kClearButton:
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
    announcement_.clear();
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
            return;
        }
    } catch (...) {
        box = CurrentErrorBox();
    }
    announcement_.clear();
    controls_.ShowErrorBox(box);
}

}  // namespace ui
