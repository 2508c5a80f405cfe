// The Windows program: creates the window and runs the message loop until
// the window is closed.

#include "program_setup.h"
#include "windows_program.h"

#include <windows.h>

#include <cstdlib>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int show)
{
    const ui::ProgramSetup setup;
    return ui::RunWindowsProgram(show);
}

// What runs should an exception leave a function that lets none out (a
// window procedure): the C++ library's own handler writes the exception's
// type, demangled, to the standard error output, which a Windows program
// has none of, and aborts. This one aborts at once, and so keeps the
// library's demangler (about 50 kB) out of the program file.
namespace __gnu_cxx {
void __verbose_terminate_handler()
{
    std::abort();
}
}  // namespace __gnu_cxx
