/*
 * Opens the message box with a hook on this thread that recaptions its button as the box
 * activates. The hook and caption travel in two variables of the file, so only one box may be
 * opening at a time.
 */
#include "error_message_box.h"

#include "wide_text.h"

#include <iterator>
#include <string>

namespace ui {

namespace {

// The one box being opened on this thread, found by a hook as it activates.
HHOOK openingHook = nullptr;
std::wstring openingButtonCaption;

LRESULT CALLBACK OnBoxActivating(int code, WPARAM wParam, LPARAM lParam)
{
    // Kept for CallNextHookEx, as openingHook may be null by then.
    const HHOOK hook = openingHook;
    if (code == HCBT_ACTIVATE) {
        const HWND box = reinterpret_cast<HWND>(wParam);
        wchar_t className[16] = {};
        GetClassNameW(box, className, static_cast<int>(std::size(className)));
        // The class of Windows' dialogs; other windows leave the hook waiting.
        if (std::wstring(className) == L"#32770") {
            SetDlgItemTextW(box, IDOK, openingButtonCaption.c_str());
            UnhookWindowsHookEx(openingHook);
            openingHook = nullptr;
        }
    }
    return CallNextHookEx(hook, code, wParam, lParam);
}

}  // namespace

void ShowErrorMessageBox(HWND owner, const ErrorBox& box)
{
    openingButtonCaption = Widen(box.okCaption);
    openingHook = SetWindowsHookExW(WH_CBT, OnBoxActivating, nullptr, GetCurrentThreadId());
    MessageBoxW(owner, Widen(box.message).c_str(), Widen(box.caption).c_str(), MB_OK | MB_ICONERROR);
    // Still set if no dialog was activated.
    if (openingHook) {
        UnhookWindowsHookEx(openingHook);
        openingHook = nullptr;
    }
}

}  // namespace ui
