#include "form_test.h"

#include "wide_text.h"

#include <cstring>
#include <stdexcept>

namespace windows_test {

const window_cases::ControlName kTranscript{"Text1", 0};
const window_cases::ControlName kNumberBox{"Text2", ui::kNoIndex};
const window_cases::ControlName kCheck{"Command1", 0};
const window_cases::ControlName kClear{"Command1", 1};

window_cases::ControlName Option(int rule)
{
    return {"Option1", rule};
}

const ui::ControlRow& Row(const window_cases::ControlName& control)
{
    for (const ui::ControlRow& row : ui::kControls) {
        if (std::strcmp(row.name, control.name) == 0 && row.index == control.index)
            return row;
    }
    throw std::logic_error("no control " + window_cases::ObjectName(control));
}

void FormTest::SetUp()
{
    form = std::make_unique<ui::WindowsForm>();
    form->Show(SW_SHOWNORMAL);
    SetForegroundWindow(form->window());
    Process();
    ASSERT_EQ(GetForegroundWindow(), form->window());
}

void FormTest::TearDown()
{
    form.reset();
    Process();
}

HWND FormTest::Control(const window_cases::ControlName& control) const
{
    return form->control(Row(control));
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
        SendMessageW(numberBox, EM_SETSEL, 0, -1);
        Press(VK_BACK);
        TypeText(ui::Widen(step.text));
        Process();
        break;
    case Do::Paste:
        if (OpenClipboard(form->window())) {
            EmptyClipboard();
            const std::wstring text = ui::Widen(step.text);
            const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
            std::memcpy(GlobalLock(memory), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
            GlobalUnlock(memory);
            SetClipboardData(CF_UNICODETEXT, memory);
            CloseClipboard();
        }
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
