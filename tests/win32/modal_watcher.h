#pragma once

// The message boxes and menus that the window opens run message loops of
// their own, inside the event that opened them. While a ModalWatcher lives,
// a timer of this thread, which those loops run too, reads each one that
// comes up and closes it as the user would, with the keys it was told.

#include <windows.h>

#include <string>
#include <vector>

namespace windows_test {

// A message box as the user sees it.
struct SeenBox {
    std::wstring caption;
    std::wstring message;
    std::vector<std::wstring> buttons;
    bool errorIcon = false;
    bool ownerEnabled = true;  // while the box was up
};

// A menu's entries as the user reads them (no access key mark), and which
// of them could be chosen.
struct SeenMenu {
    std::vector<std::wstring> entries;
    std::vector<bool> enabled;
};

class ModalWatcher {
public:
    ModalWatcher();
    ~ModalWatcher();
    ModalWatcher(const ModalWatcher&) = delete;
    ModalWatcher& operator=(const ModalWatcher&) = delete;

    // The key that closes the next boxes (Return unless told).
    void CloseBoxesWith(WORD key) { boxKey_ = key; }
    // What is typed into the next menus: an entry's access key chooses it;
    // empty: Escape closes the menu.
    void AnswerMenusWith(std::wstring keys) { menuKeys_ = std::move(keys); }

    std::vector<SeenBox> boxes;
    std::vector<SeenMenu> menus;

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
    static BOOL CALLBACK Look(HWND window, LPARAM watcher);
    void look(HWND window);

    UINT_PTR timer_ = 0;
    WORD boxKey_ = VK_RETURN;
    std::wstring menuKeys_;
    std::vector<HWND> answered_;
};

}  // namespace windows_test
