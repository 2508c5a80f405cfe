/*
 * Builds the whole error text while the exception is constructed, so what() and the error box only
 * hand it out. The public constructor reads the last error before the text is put together, since
 * that work makes Windows calls of its own.
 */
#include "windows_failure.h"

#include "form_layout.h"
#include "wide_text.h"

#include <iterator>

namespace ui {

namespace {

std::string Describe(const std::string& what, const char* call, DWORD code)
{
    std::string text = "Прозорецът на програмата не може да бъде създаден: " + what + " (" + call + ").";
    if (code == 0)
        return text + "\r\nWindows не съобщи причината.";
    text += "\r\nГрешка на Windows " + std::to_string(code);
    const std::wstring reason = SystemMessage(code);
    return reason.empty() ? text + "." : text + ": " + Narrow(reason);
}

}  // namespace

WindowsFailure::WindowsFailure(const std::string& what, const char* call) : WindowsFailure(what, call, GetLastError())
{
}

WindowsFailure::WindowsFailure(const std::string& what, const char* call, DWORD code)
    : std::runtime_error(Describe(what, call, code)), code_(code)
{
}

ErrorBox WindowsFailure::Box() const
{
    return {kMainWindow.caption, what(), kErrorBoxOkCaption};
}

std::wstring SystemMessage(DWORD code)
{
    wchar_t text[512] = {};
    // System messages can hold inserts such as %1. No arguments are passed for them, so they must
    // be left as they are.
    const DWORD flags = FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
    DWORD length = FormatMessageW(flags, nullptr, code, MAKELANGID(LANG_BULGARIAN, SUBLANG_DEFAULT), text,
                                  static_cast<DWORD>(std::size(text)), nullptr);
    // Language 0 lets Windows search its own order of languages. If this fails too, the length
    // stays 0 and the message comes out empty.
    if (length == 0)
        length = FormatMessageW(flags, nullptr, code, 0, text, static_cast<DWORD>(std::size(text)), nullptr);
    std::wstring message(text, length);
    // Windows ends its messages with a line break.
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' || message.back() == L' '))
        message.pop_back();
    return message;
}

}  // namespace ui
