/*
 * Plays the shared cases' steps on one real window: a step finds its control by its table row,
 * gives it the focus or a click, sends the input and then runs the waiting messages, so the window
 * has reacted before the test looks at it. SetUp must have made the form first, since the controls
 * are looked up through it.
 */
#include "form_test.h"

#include "wide_text.h"

namespace windows_test {

const window_cases::ControlName kTranscript{"Text1", 0};
const window_cases::ControlName kNumberBox{"Text2", ui::kNoIndex};
const window_cases::ControlName kCheck{"Command1", ui::kCheckButton};
const window_cases::ControlName kClear{"Command1", ui::kClearButton};

window_cases::ControlName Option(int rule)
{
    return {"Option1", rule};
}

void FormTest::SetUp()
{
    form = std::make_unique<ui::WindowsForm>(zoom);
    form->Show(SW_SHOWNORMAL);
    SetForegroundWindow(form->window());
    Process();
    // Keys go to the foreground window, so a test that could not get it stops here instead of
    // typing into another program.
    ASSERT_EQ(GetForegroundWindow(), form->window());
}

void FormTest::TearDown()
{
    // The form goes while the zoom and the watcher still live; messages left over from its end are
    // then run.
    form.reset();
    Process();
}

HWND FormTest::Control(const window_cases::ControlName& control) const
{
    return form->control(RowOf(control));
}

std::wstring FormTest::Shown(const window_cases::ControlName& control) const
{
    return ui::WindowText(Control(control));
}

void FormTest::Process()
{
    ProcessMessages(form.get());
}

void FormTest::Press(WORD key, unsigned modifiers)
{
    PressKey(key, modifiers);
    Process();
}

void FormTest::ClickOn(const window_cases::ControlName& control, bool right)
{
    Click(Control(control), right);
    Process();
}

void FormTest::Perform(const window_cases::Step& step)
{
    using window_cases::Do;
    const HWND numberBox = Control(kNumberBox);
    switch (step.what) {
    case Do::Type:
        // As the Qt window's test does: the whole number selected, then
        // erased and typed anew.
        SetFocus(numberBox);
        // From 0 to -1 selects the whole text, whatever its length.
        SendMessageW(numberBox, EM_SETSEL, 0, -1);
        Press(VK_BACK);
        TypeText(ui::Widen(step.text));
        Process();
        break;
    case Do::Paste:
        SetClipboardText(ui::Widen(step.text));
        SetFocus(numberBox);
        SendMessageW(numberBox, EM_SETSEL, 0, -1);
        Press('V', kControl);
        break;
    case Do::ChooseRule:
        ClickOn(Option(step.rule));
        break;
    case Do::PressCheck:
        ClickOn(kCheck);
        break;
    case Do::PressClear:
        ClickOn(kClear);
        break;
    case Do::PressEnter:
        SetFocus(numberBox);
        Press(VK_RETURN);
        break;
    }
}

}  // namespace windows_test
