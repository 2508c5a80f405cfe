#include "context_menu.h"

namespace ui {

// clang-format off
const std::array<ContextMenuEntry, 7> kTextBoxMenu{{
//   action                  caption                  changes text  separator before
    {EditAction::Undo,      "&Отмяна",               true,         false},
    {EditAction::Redo,      "По&втаряне",            true,         false},
    {EditAction::Cut,       "Из&рязване",            true,         true},
    {EditAction::Copy,      "&Копиране",             false,        false},
    {EditAction::Paste,     "&Поставяне",            true,         false},
    {EditAction::Delete,    "Из&триване",            true,         false},
    {EditAction::SelectAll, "&Избиране на всичко",   false,        true},
}};
// clang-format on

}  // namespace ui
