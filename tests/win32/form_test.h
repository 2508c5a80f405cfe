#pragma once

// The fixture of the Windows window's tests: a window made and shown as the
// program makes it, on this thread, worked by real input (user_input.h),
// its message boxes and menus read and closed as they come up.

#include "modal_watcher.h"
#include "user_input.h"
#include "window_cases.h"
#include "windows_form.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace windows_test {

using window_cases::RowOf;

// The DPI that the test program was told to expect (--dpi=N), or 0.
int ExpectedDpi();
// The program that it was told to start (--program=PATH), as Windows names it.
std::wstring ProgramUnderTest();

class FormTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    HWND Control(const window_cases::ControlName& control) const;
    // What the control shows, as Windows holds it.
    std::wstring Shown(const window_cases::ControlName& control) const;
    // A step of a behaviour case, as the user takes it.
    void Perform(const window_cases::Step& step);
    // Keys and clicks, and then what they do.
    void Press(WORD key, unsigned modifiers = kNoModifiers);
    void ClickOn(const window_cases::ControlName& control, bool right = false);
    void Process();

    // The program's zoom, which the window follows.
    ui::WindowsZoom zoom;
    std::unique_ptr<ui::WindowsForm> form;
    ModalWatcher watcher;
};

// The table's names of the controls that the tests use.
extern const window_cases::ControlName kTranscript;
extern const window_cases::ControlName kNumberBox;
extern const window_cases::ControlName kCheck;
extern const window_cases::ControlName kClear;
window_cases::ControlName Option(int rule);

}  // namespace windows_test
