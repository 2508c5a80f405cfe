#pragma once

// The table's and the engine's texts are UTF-8; Windows' W functions take
// UTF-16.

#include <windows.h>

#include <string>

namespace ui {

std::wstring Widen(const std::string& utf8);
std::string Narrow(const std::wstring& utf16);

// A window's text (a control's caption or contents), whole.
std::wstring WindowText(HWND window);

}  // namespace ui
