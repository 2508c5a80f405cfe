#pragma once

// The text boxes' context menu, in Bulgarian: its entries in order, in the
// words of Qt's Bulgarian translation, which the Qt window shows and the
// other renderers take from here.

#include <array>

namespace ui {

enum class EditAction { Undo, Redo, Cut, Copy, Paste, Delete, SelectAll };

struct ContextMenuEntry {
    EditAction action;
    const char* caption;  // "&" marks the access key
    bool changesText;     // left out of a locked box's menu
    bool separatorBefore;
};

extern const std::array<ContextMenuEntry, 7> kTextBoxMenu;

}  // namespace ui
