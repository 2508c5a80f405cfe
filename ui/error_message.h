#pragma once

// What the user is told of an error that no event procedure traps: the same
// box, in the same words, in every renderer.

#include <string>

namespace ui {

// The error box's one button: "Добре", as Qt's Bulgarian translation labels
// the desktop box's OK button.
extern const char* const kErrorBoxOkCaption;

// The message for the exception being handled: "Грешка при изпълнение 6:
// Препълване." for the engine's run-time errors, a plainer text for any
// other exception. Call it only inside a catch block.
std::string CurrentErrorMessage();

// The box that reports an untrapped error, on every renderer: modal to the
// window, with the window's caption, the message, the error icon and the one
// button okCaption, which Return and Escape press too.
struct ErrorBox {
    std::string caption;
    std::string message;
    std::string okCaption;
};

// The box for the exception being handled; only inside a catch block.
ErrorBox CurrentErrorBox();

}  // namespace ui
