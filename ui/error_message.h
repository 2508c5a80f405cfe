#pragma once

// What the user is told of an error that no event procedure traps: the same
// box, in the same words, in every renderer.

#include "runtime_error.h"

#include <string>

namespace ui {

// The error box's one button: "Добре", as Qt's Bulgarian translation labels
// the desktop box's OK button.
extern const char* const kErrorBoxOkCaption;

// The box that reports an untrapped error, on every renderer: modal to the
// window, with the window's caption, the message, the error icon and the one
// button okCaption, which Return and Escape press too.
struct ErrorBox {
    std::string caption;
    std::string message;
    std::string okCaption;
};

// "Грешка при изпълнение 6: Препълване." for the engine's run-time error.
std::string ErrorMessage(const inductive::RuntimeError& error);
ErrorBox ErrorBoxFor(const inductive::RuntimeError& error);

// The box for an exception that the program does not expect, from a
// toolkit or the C++ library (an allocation that fails): "Неочаквана
// грешка: ...". Call it only inside a catch block.
ErrorBox CurrentErrorBox();

}  // namespace ui
