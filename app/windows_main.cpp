// The Windows program: creates the window and runs the message loop until
// the window is closed.

#include "program_setup.h"
#include "windows_program.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int show)
{
    const ui::ProgramSetup setup;
    return ui::RunWindowsProgram(show);
}
