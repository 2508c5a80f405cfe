/*
 * Turns simulated user actions into input events for SendInput, and exchanges text with the
 * clipboard. The keyboard and mouse helpers only queue their events: the receiving window acts on
 * them once its thread fetches messages, which ProcessMessages does for the calling thread. Mouse
 * helpers place the cursor first, because button and wheel events carry no position of their own
 * here.
 */
#include "user_input.h"

#include <cstring>
#include <vector>

namespace windows_test {

namespace {

INPUT KeyInput(WORD key, bool up)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return input;
}

// One call for the whole batch keeps other input from slipping in between its events, such as
// between a modifier and its key.
void Send(std::vector<INPUT> inputs)
{
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

}  // namespace

void PressKey(WORD key, unsigned modifiers)
{
    std::vector<INPUT> inputs;
    if (modifiers & kControl)
        inputs.push_back(KeyInput(VK_CONTROL, false));
    if (modifiers & kShift)
        inputs.push_back(KeyInput(VK_SHIFT, false));
    inputs.push_back(KeyInput(key, false));
    inputs.push_back(KeyInput(key, true));
    // Modifiers come up in the reverse of the order they went down: Ctrl down, Shift down, key,
    // Shift up, Ctrl up. Without these releases they would stay held for later input.
    if (modifiers & kShift)
        inputs.push_back(KeyInput(VK_SHIFT, true));
    if (modifiers & kControl)
        inputs.push_back(KeyInput(VK_CONTROL, true));
    Send(inputs);
}

void TypeText(const std::wstring& text)
{
    for (const wchar_t character : text) {
        INPUT down{};
        down.type = INPUT_KEYBOARD;
        // With KEYEVENTF_UNICODE the scan field carries a UTF-16 unit and wVk stays 0, so Cyrillic
        // text needs no matching keyboard layout.
        down.ki.wScan = character;
        down.ki.dwFlags = KEYEVENTF_UNICODE;
        INPUT up = down;
        up.ki.dwFlags |= KEYEVENTF_KEYUP;
        Send({down, up});
    }
}

void Click(HWND window, bool right)
{
    RECT client{};
    GetClientRect(window, &client);
    ClickAt(window, {client.right / 2, client.bottom / 2}, right);
}

void ClickAt(HWND window, POINT point, bool right)
{
    ClientToScreen(window, &point);
    SetCursorPos(point.x, point.y);
    INPUT down{};
    down.type = INPUT_MOUSE;
    down.mi.dwFlags = right ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN;
    INPUT up = down;
    up.mi.dwFlags = right ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP;
    Send({down, up});
}

void MoveMouseTo(HWND window, POINT point)
{
    ClientToScreen(window, &point);
    // From a pixel beside it, so that the move is a move even where the
    // mouse was there already; the move's last step is the hardware's.
    SetCursorPos(point.x - 1, point.y);
    INPUT move{};
    move.type = INPUT_MOUSE;
    // Without MOUSEEVENTF_ABSOLUTE, dx and dy are relative: one step right from x - 1.
    move.mi.dx = 1;
    move.mi.dy = 0;
    move.mi.dwFlags = MOUSEEVENTF_MOVE;
    Send({move});
}

void TurnWheel(HWND window, int delta, unsigned modifiers)
{
    RECT client{};
    GetClientRect(window, &client);
    POINT middle{client.right / 2, client.bottom / 2};
    ClientToScreen(window, &middle);
    SetCursorPos(middle.x, middle.y);
    std::vector<INPUT> inputs;
    if (modifiers & kControl)
        inputs.push_back(KeyInput(VK_CONTROL, false));
    INPUT wheel{};
    wheel.type = INPUT_MOUSE;
    wheel.mi.dwFlags = MOUSEEVENTF_WHEEL;
    // A negative delta keeps its bits in the unsigned field: -120 is sent as 0xFFFFFF88.
    wheel.mi.mouseData = static_cast<DWORD>(delta);
    inputs.push_back(wheel);
    if (modifiers & kControl)
        inputs.push_back(KeyInput(VK_CONTROL, true));
    Send(inputs);
}

void SetClipboardText(const std::wstring& text)
{
    if (!OpenClipboard(nullptr))
        return;
    EmptyClipboard();
    // Counts the terminating null that CF_UNICODETEXT requires: "27" takes (2 + 1) * 2 = 6 bytes.
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    if (const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
        std::memcpy(GlobalLock(memory), text.c_str(), bytes);
        GlobalUnlock(memory);
        // On success the system owns the memory, so it is not freed here.
        SetClipboardData(CF_UNICODETEXT, memory);
    }
    CloseClipboard();
}

std::wstring ClipboardText()
{
    std::wstring text;
    if (!OpenClipboard(nullptr))
        return text;
    if (const HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        // Copied before unlocking and closing, since the handle belongs to the clipboard.
        text = static_cast<const wchar_t*>(GlobalLock(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

void ProcessMessages(ui::WindowsForm* form)
{
    // Until the queue has stayed empty for a moment: what one message does
    // may post or send more. (Timers tick on regardless.)
    do {
        MSG message{};
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            // A key the form has handled must not be dispatched as well, or it would act twice.
            if (form && form->TranslateKey(message))
                continue;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    } while (MsgWaitForMultipleObjectsEx(0, nullptr, 20, QS_ALLINPUT & ~QS_TIMER, MWMO_INPUTAVAILABLE) != WAIT_TIMEOUT);
}

}  // namespace windows_test
