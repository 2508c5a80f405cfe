/*
 * Shows a text box's context menu and carries out the choice by sending the EDIT its own messages.
 * Show builds the menu afresh each time, with enabled() deciding what is greyed, and turns the
 * returned command back into a table entry or the extra one. The EDIT keeps a single undo step,
 * which a second EM_UNDO reverses; undone_ tells whether that step now means Undo or Redo, and
 * TextChanged must be called on edits to keep it right.
 */
#include "edit_menu.h"

#include "wide_text.h"

#include <utility>

namespace ui {

namespace {

// The menu's command for an entry, counted from 1 (0 is "nothing chosen").
UINT CommandOf(std::size_t entry)
{
    return static_cast<UINT>(entry + 1);
}

bool HasSelection(HWND edit)
{
    DWORD start = 0;
    DWORD end = 0;
    // Read through the pointers because the message's return value packs both positions into 16
    // bits each.
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return start != end;
}

bool SelectsAll(HWND edit)
{
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return start == 0 && end == static_cast<DWORD>(GetWindowTextLengthW(edit));
}

// The caret's place on the screen, or the EDIT's top left corner when it has no focus or the caret
// cannot be read.
POINT AtTheCaret(HWND edit)
{
    POINT point{0, 0};
    if (GetFocus() != edit || !GetCaretPos(&point))
        point = {0, 0};
    ClientToScreen(edit, &point);
    return point;
}

}  // namespace

EditMenu::EditMenu(HWND edit, const ControlRow& row) : EditMenu(edit, (row.settings & kLocked) != 0) {}

EditMenu::EditMenu(HWND edit, bool locked) : edit_(edit), locked_(locked) {}

// There is room for one extra entry: a second call replaces the first, and an empty `chosen` keeps
// it out of the menu.
void EditMenu::AddEntry(const char* caption, std::function<void()> chosen)
{
    extraCaption_ = Widen(caption);
    extraChosen_ = std::move(chosen);
}

void EditMenu::Show(POINT screen)
{
    // Comes first, since AtTheCaret uses the caret only when the EDIT has the focus.
    SetFocus(edit_);
    // WM_CONTEXTMENU gives -1, -1 when the menu is asked for from the keyboard.
    if (screen.x == -1 && screen.y == -1)
        screen = AtTheCaret(edit_);
    const HMENU menu = CreatePopupMenu();
    if (!menu)
        return;
    bool first = true;
    for (std::size_t i = 0; i < kTextBoxMenu.size(); ++i) {
        const ContextMenuEntry& entry = kTextBoxMenu[i];
        if (locked_ && entry.changesText)
            continue;
        // No separator at the top, even when a locked box leaves out the entries before it.
        if (entry.separatorBefore && !first)
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        const UINT state = enabled(entry.action) ? MF_ENABLED : MF_GRAYED;
        AppendMenuW(menu, MF_STRING | state, CommandOf(i), Widen(entry.caption).c_str());
        first = false;
    }
    const UINT extra = CommandOf(kTextBoxMenu.size());
    if (extraChosen_) {
        AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        AppendMenuW(menu, MF_STRING | MF_ENABLED, extra, extraCaption_.c_str());
    }
    // Waits until the menu closes and returns the command itself, 0 if it was dismissed.
    const UINT chosen = static_cast<UINT>(
        TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, screen.x, screen.y, 0, edit_, nullptr));
    DestroyMenu(menu);
    if (chosen != 0 && chosen <= kTextBoxMenu.size())
        perform(kTextBoxMenu[chosen - 1].action);
    else if (chosen == extra && extraChosen_)
        extraChosen_();
}

void EditMenu::TextChanged()
{
    // A change made by EM_UNDO is no new edit; perform() sets undone_ for it.
    if (!undoing_)
        undone_ = false;
}

bool EditMenu::enabled(EditAction action) const
{
    // Asked each time, as the style can change during the EDIT's life.
    const bool writable = !(GetWindowLongW(edit_, GWL_STYLE) & ES_READONLY);
    switch (action) {
    case EditAction::Undo:
        // Undo and Redo are never both enabled: typing offers Undo, using it offers Redo, and
        // using that offers Undo again.
        return writable && !undone_ && SendMessageW(edit_, EM_CANUNDO, 0, 0);
    case EditAction::Redo:
        return writable && undone_ && SendMessageW(edit_, EM_CANUNDO, 0, 0);
    case EditAction::Cut:
    case EditAction::Delete:
        return writable && HasSelection(edit_);
    case EditAction::Copy:
        return HasSelection(edit_);
    case EditAction::Paste:
        return writable && IsClipboardFormatAvailable(CF_UNICODETEXT);
    case EditAction::SelectAll:
        // Greyed for an empty box and when everything is already selected.
        return GetWindowTextLengthW(edit_) > 0 && !SelectsAll(edit_);
    }
    return false;
}

void EditMenu::perform(EditAction action)
{
    switch (action) {
    case EditAction::Undo:
    case EditAction::Redo:
        undoing_ = true;
        SendMessageW(edit_, EM_UNDO, 0, 0);
        undoing_ = false;
        undone_ = action == EditAction::Undo;
        break;
    case EditAction::Cut:
        SendMessageW(edit_, WM_CUT, 0, 0);
        break;
    case EditAction::Copy:
        SendMessageW(edit_, WM_COPY, 0, 0);
        break;
    case EditAction::Paste:
        SendMessageW(edit_, WM_PASTE, 0, 0);
        break;
    case EditAction::Delete:
        SendMessageW(edit_, WM_CLEAR, 0, 0);
        break;
    case EditAction::SelectAll:
        SendMessageW(edit_, EM_SETSEL, 0, -1);
        break;
    }
}

}  // namespace ui
