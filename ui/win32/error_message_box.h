#pragma once

#include "error_message.h"

#include <windows.h>

namespace ui {

// Shows `box` in Windows' own message box, modal to `owner`: the box's
// caption and message, the error icon, and one button captioned as the box
// says (MessageBoxW would caption it "OK" in the language of Windows, not of
// the program). Return, Escape and the button close it. Returns when the
// user has closed it.
void ShowErrorMessageBox(HWND owner, const ErrorBox& box);

}  // namespace ui
