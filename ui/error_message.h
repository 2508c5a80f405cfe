#pragma once

// What the user is told of an error that no event procedure traps: the same
// words in the desktop window's error box and in the page's dialog.

#include <string>

namespace ui {

// The error box's one button: "Добре", as Qt's Bulgarian translation labels
// the desktop box's OK button.
extern const char* const kErrorBoxOkCaption;

// The message for the exception being handled: "Грешка при изпълнение 6:
// Препълване." for the engine's run-time errors, a plainer text for any
// other exception. Call it only inside a catch block.
std::string CurrentErrorMessage();

}  // namespace ui
