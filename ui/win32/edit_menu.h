#pragma once

#include "context_menu.h"
#include "form_layout.h"

#include <windows.h>

#include <functional>
#include <string>

namespace ui {

// A text box's context menu in Bulgarian (ui/context_menu.h), in place of
// the EDIT's own, which speaks the language of Windows. A locked box offers
// only the entries that do not change its text. An EDIT keeps one step to
// undo, and undoing it again redoes it: "Повтаряне" is that second undo.
// The program may add one entry of its own, last, after a separator.
class EditMenu {
public:
    EditMenu(HWND edit, const ControlRow& row);
    // A read-only box's (`locked`) or a box that takes typing.
    EditMenu(HWND edit, bool locked);

    // The program's entry: its caption ("&" marks the access key) and what
    // choosing it does.
    void AddEntry(const char* caption, std::function<void()> chosen);

    // Opens the menu at `screen` (a right click's point; -1, -1 from the
    // keyboard: at the caret) and does what the user chooses.
    void Show(POINT screen);

    // The box's text changed (EN_CHANGE): by the menu's own undo, or else
    // by something that leaves nothing to redo.
    void TextChanged();

private:
    bool enabled(EditAction action) const;
    void perform(EditAction action);

    HWND edit_;
    bool locked_;
    std::wstring extraCaption_;
    std::function<void()> extraChosen_;
    bool undone_ = false;  // the last change was the menu's undo
    bool undoing_ = false;
};

}  // namespace ui
