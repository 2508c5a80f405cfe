// What a pupil sees when Windows fails the window: the window that cannot be
// made is reported in the error box, naming what failed and Windows' reason,
// and the program ends with a failure status rather than run on without a
// window; and a screen reader's change that the control refuses is reported
// to the reader as failed.

#include "form_test.h"

#include "com_pointer.h"
#include "wide_text.h"
#include "windows_failure.h"
#include "windows_program.h"

#include <commctrl.h>
#include <oleacc.h>

#include <functional>
#include <iostream>

namespace windows_test {

namespace {

// A way to make the window fail, set up for one run of the program and
// undone after it.
struct FailureCase {
    const char* name;
    std::function<void()> setUp;
    std::function<void()> undo;
    // What the box must name.
    const char* what;
    const char* call;
    DWORD code;  // the GetLastError reason it gives; 0: whichever Windows gives
};

// The form's class name taken by another window procedure in this process
// (the form's own class, which an earlier test's window registered, given
// up first).
void TakeTheClassName()
{
    UnregisterClassW(ui::WindowsForm::kClassName, GetModuleHandleW(nullptr));
    WNDCLASSEXW other{};
    other.cbSize = sizeof other;
    other.lpfnWndProc = DefWindowProcW;
    other.hInstance = GetModuleHandleW(nullptr);
    other.lpszClassName = ui::WindowsForm::kClassName;
    ASSERT_NE(RegisterClassExW(&other), 0);
}

void GiveTheClassNameBack()
{
    UnregisterClassW(ui::WindowsForm::kClassName, GetModuleHandleW(nullptr));
}

// Windows refuses to make the form's controls, as it may when it runs out
// of window handles: the window itself is made, its first control is not
// (the error box's own controls are).
HHOOK refusingHook = nullptr;

LRESULT CALLBACK RefuseChildren(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND) {
        const HWND parent = reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs->hwndParent;
        wchar_t name[64] = {};
        if (parent && GetClassNameW(parent, name, 64) && std::wstring(name) == ui::WindowsForm::kClassName)
            return 1;
    }
    return CallNextHookEx(refusingHook, code, wParam, lParam);
}

void RefuseControls()
{
    refusingHook = SetWindowsHookExW(WH_CBT, RefuseChildren, nullptr, GetCurrentThreadId());
    ASSERT_NE(refusingHook, nullptr);
}

void AllowControls()
{
    UnhookWindowsHookEx(refusingHook);
    refusingHook = nullptr;
}

const std::vector<FailureCase> kFailureCases{
    {"TheClassNameTaken", TakeTheClassName, GiveTheClassNameBack, "класът му InductiveProofForm", "RegisterClassExW",
     ERROR_CLASS_ALREADY_EXISTS},
    {"AControlRefused", RefuseControls, AllowControls, "контролата Text1_0", "CreateWindowExW", 0},
};

// Should the window be made after all, it is closed after a while: the
// test then fails on the status rather than wait in the window's loop.
void CALLBACK CloseTheForm(HWND, UINT, UINT_PTR, DWORD)
{
    if (const HWND form = FindWindowW(ui::WindowsForm::kClassName, nullptr))
        PostMessageW(form, WM_CLOSE, 0, 0);
}

class WindowsFormFailure : public testing::TestWithParam<std::size_t> {};

TEST_P(WindowsFormFailure, IsShownAndEndsTheProgram)
{
    const FailureCase& c = kFailureCases.at(GetParam());
    SCOPED_TRACE(c.name);
    ModalWatcher watcher;
    c.setUp();
    if (HasFatalFailure())
        return;
    const UINT_PTR closer = SetTimer(nullptr, 0, 5000, CloseTheForm);
    const int status = ui::RunWindowsProgram(SW_SHOWNORMAL);
    KillTimer(nullptr, closer);
    c.undo();

    EXPECT_EQ(status, ui::kCannotStart);
    EXPECT_NE(status, 0);
    ASSERT_EQ(watcher.boxes.size(), 1u);
    const SeenBox& box = watcher.boxes[0];
    std::cout << c.name << ": the program's exit status " << status << "; the box \"" << ui::Narrow(box.caption)
              << "\", its button \"" << (box.buttons.empty() ? "" : ui::Narrow(box.buttons[0])) << "\", its message:\n"
              << ui::Narrow(box.message) << "\n";
    EXPECT_EQ(box.caption, ui::Widen(ui::kMainWindow.caption));
    EXPECT_EQ(box.buttons, std::vector<std::wstring>{L"Добре"});
    EXPECT_TRUE(box.errorIcon);
    const std::wstring named =
        ui::Widen(std::string("Прозорецът на програмата не може да бъде създаден: ") + c.what + " (" + c.call + ").");
    EXPECT_EQ(box.message.substr(0, named.size()), named);
    if (c.code != 0) {
        const std::wstring reason = ui::SystemMessage(c.code);
        EXPECT_FALSE(reason.empty()) << "Windows gives no message for " << c.code;
        EXPECT_NE(box.message.find(L"Грешка на Windows " + std::to_wstring(c.code) + L": " + reason),
                  std::wstring::npos);
    }
    // Nothing half made is left, and nothing ends a loop that runs later.
    EXPECT_EQ(FindWindowW(ui::WindowsForm::kClassName, nullptr), nullptr);
    MSG quit{};
    EXPECT_FALSE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

INSTANTIATE_TEST_SUITE_P(Ways, WindowsFormFailure, testing::Range<std::size_t>(0, kFailureCases.size()),
                         [](const testing::TestParamInfo<std::size_t>& info) {
                             return kFailureCases.at(info.param).name;
                         });

// The number box refusing a new text, as WM_SETTEXT may fail.
LRESULT CALLBACK RefuseText(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    if (message == WM_SETTEXT) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return FALSE;
    }
    return DefSubclassProc(control, message, wParam, lParam);
}

class AccessibleAnswers : public FormTest {};

TEST_F(AccessibleAnswers, AValueThatTheBoxRefusesIsAFailure)
{
    const HWND numberBox = Control(kNumberBox);
    ui::ComPointer<IAccessible> object;
    ASSERT_EQ(AccessibleObjectFromWindow(numberBox, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                         reinterpret_cast<void**>(object.put())),
              S_OK);
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR value = SysAllocString(L"27");
    ASSERT_TRUE(SetWindowSubclass(numberBox, RefuseText, 1, 0));
    const HRESULT refused = object->put_accValue(self, value);
    RemoveWindowSubclass(numberBox, RefuseText, 1);
    EXPECT_EQ(refused, HRESULT_FROM_WIN32(ERROR_NOT_ENOUGH_MEMORY));
    EXPECT_EQ(Shown(kNumberBox), L"7");
    EXPECT_EQ(object->put_accValue(self, value), S_OK);
    EXPECT_EQ(Shown(kNumberBox), L"27");
    SysFreeString(value);
}

}  // namespace

}  // namespace windows_test
