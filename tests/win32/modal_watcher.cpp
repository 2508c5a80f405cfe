/*
 * Answers modal windows from inside their own loops: a timer tick goes through this thread's
 * top-level windows, and a visible box or menu not yet answered is recorded and then sent its
 * keys. Recording comes first, since the keys close the window. The timer's callback finds its
 * object through one global pointer, so only one watcher can work at a time.
 */
#include "modal_watcher.h"

#include "user_input.h"
#include "wide_text.h"

#include <algorithm>

namespace windows_test {

namespace {

ModalWatcher* theWatcher = nullptr;

// Windows' classes of a dialog (the message box) and of a popup menu.
const std::wstring kDialogClass = L"#32770";
const std::wstring kMenuClass = L"#32768";
#ifndef MN_GETHMENU
constexpr UINT MN_GETHMENU = 0x01E1;
#endif

std::wstring ClassOf(HWND window)
{
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

SeenBox ReadBox(HWND box)
{
    SeenBox seen;
    seen.caption = ui::WindowText(box);
    const HWND owner = GetWindow(box, GW_OWNER);
    seen.ownerEnabled = owner && IsWindowEnabled(owner);
    // LoadIconW gives a shared handle for a system icon, so comparing handles is enough to tell
    // the error icon.
    const HICON errorIcon = LoadIconW(nullptr, IDI_ERROR);
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const std::wstring kind = ClassOf(child);
        const LONG style = GetWindowLongW(child, GWL_STYLE);
        if (_wcsicmp(kind.c_str(), L"Button") == 0) {
            seen.buttons.push_back(ui::WindowText(child));
        } else if (_wcsicmp(kind.c_str(), L"Static") == 0) {
            if ((style & SS_TYPEMASK) == SS_ICON)
                seen.errorIcon =
                    seen.errorIcon || reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0)) == errorIcon;
            else if (!ui::WindowText(child).empty())
                seen.message = ui::WindowText(child);
        }
    }
    return seen;
}

SeenMenu ReadMenu(HMENU menu)
{
    SeenMenu seen;
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        MENUITEMINFOW item{};
        item.cbSize = sizeof item;
        item.fMask = MIIM_FTYPE | MIIM_STATE;
        GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &item);
        // Separators leave no gap: entry, separator, entry is stored at 0 and 1, so an index here
        // is not a menu position.
        if (item.fType & MFT_SEPARATOR)
            continue;
        wchar_t text[128] = {};
        GetMenuStringW(menu, static_cast<UINT>(i), text, 128, MF_BYPOSITION);
        std::wstring entry = text;
        entry.erase(std::remove(entry.begin(), entry.end(), L'&'), entry.end());
        seen.entries.push_back(entry);
        seen.enabled.push_back(!(item.fState & MFS_GRAYED));
    }
    return seen;
}

}  // namespace

ModalWatcher::ModalWatcher()
{
    theWatcher = this;
    // With no window, Windows ignores the given id and returns one of its own, which KillTimer
    // needs.
    timer_ = SetTimer(nullptr, 0, 20, Tick);
}

ModalWatcher::~ModalWatcher()
{
    KillTimer(nullptr, timer_);
    theWatcher = nullptr;
}

void CALLBACK ModalWatcher::Tick(HWND, UINT, UINT_PTR, DWORD)
{
    if (theWatcher)
        EnumThreadWindows(GetCurrentThreadId(), Look, reinterpret_cast<LPARAM>(theWatcher));
}

BOOL CALLBACK ModalWatcher::Look(HWND window, LPARAM watcher)
{
    reinterpret_cast<ModalWatcher*>(watcher)->look(window);
    return TRUE;
}

void ModalWatcher::look(HWND window)
{
    // Windows may give a closed window's handle to a new one, which would then be taken for
    // answered and left open.
    answered_.erase(std::remove_if(answered_.begin(), answered_.end(), [](HWND w) { return !IsWindow(w); }),
                    answered_.end());
    if (!IsWindowVisible(window) || std::find(answered_.begin(), answered_.end(), window) != answered_.end())
        return;
    const std::wstring kind = ClassOf(window);
    // A box that is not yet active is left for a later tick, as the key would go elsewhere.
    if (kind == kDialogClass && GetActiveWindow() == window) {
        answered_.push_back(window);
        boxes.push_back(ReadBox(window));
        PressKey(boxKey_);
    } else if (kind == kMenuClass) {
        const auto menu = reinterpret_cast<HMENU>(SendMessageW(window, MN_GETHMENU, 0, 0));
        if (!menu)
            return;
        // Marked only once the menu's handle is known, so a menu that gave none is tried again at
        // the next tick.
        answered_.push_back(window);
        menus.push_back(ReadMenu(menu));
        if (menuKeys_.empty())
            PressKey(VK_ESCAPE);
        else
            TypeText(menuKeys_);
    }
}

}  // namespace windows_test
