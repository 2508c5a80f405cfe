#pragma once

// What a user does with the keyboard and the mouse, given through SendInput,
// which Windows (and Wine) take as the hardware's own input: it reaches the
// window that has the focus, or the one under the mouse, through the message
// loop, as a real key or click does.

#include "windows_form.h"

#include <windows.h>

#include <string>

namespace windows_test {

enum Modifiers : unsigned {
    kNoModifiers = 0,
    kShift = 1u << 0,
    kControl = 1u << 1,
};

// Presses and releases a key, with the modifier keys held down around it.
void PressKey(WORD key, unsigned modifiers = kNoModifiers);

// Types each character of `text` as a key of its own.
void TypeText(const std::wstring& text);

// Moves the mouse to the middle of `window` (or to `point` of its client
// area) and clicks it, with the left or the right button.
void Click(HWND window, bool right = false);
void ClickAt(HWND window, POINT point, bool right = false);

// Moves the mouse to `point` of the window's client area, as a user's hand
// moves it there.
void MoveMouseTo(HWND window, POINT point);

// Moves the mouse to the middle of `window` and turns the wheel by `delta`
// (WHEEL_DELTA a notch, away from the user above 0), with the modifier keys
// held down around it.
void TurnWheel(HWND window, int delta, unsigned modifiers = kNoModifiers);

// The clipboard's text, as another program would put it there or read it.
void SetClipboardText(const std::wstring& text);
std::wstring ClipboardText();

// Runs this thread's messages until none is left, as the program's loop
// does: the window's keys through its keyboard rules (form may be null).
void ProcessMessages(ui::WindowsForm* form);

}  // namespace windows_test
