#pragma once

#include "error_message.h"

#include <windows.h>

#include <stdexcept>
#include <string>

namespace ui {

// A Windows call that failed while the window was being made, which the
// program cannot go on without: what could not be made and the call that
// failed, and Windows' own reason (GetLastError), read the moment the
// failure is made, before another call can change it.
class WindowsFailure : public std::runtime_error {
public:
    // `what`: what could not be made, in the program's words; `call`: the
    // function that failed.
    WindowsFailure(const std::string& what, const char* call);

    DWORD code() const { return code_; }

    // The error box that reports it, with the window's caption: what could
    // not be made and why, as Windows words it (in Bulgarian on a Bulgarian
    // Windows).
    ErrorBox Box() const;

private:
    WindowsFailure(const std::string& what, const char* call, DWORD code);

    DWORD code_;
};

// Windows' message for an error code, in Bulgarian where Windows has it, or
// else in Windows' own language; empty when Windows has none.
std::wstring SystemMessage(DWORD code);

}  // namespace ui
