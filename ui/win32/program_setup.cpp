#include "program_setup.h"

#include "window_dpi.h"

#include <windows.h>

#include <commctrl.h>
#include <objbase.h>

namespace ui {

ProgramSetup::ProgramSetup()
{
    SetUpDpiAwareness();
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    // Single-threaded: calls from another process arrive as messages of the
    // window's own loop, one at a time, between its events.
    comInitialised_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
}

ProgramSetup::~ProgramSetup()
{
    if (comInitialised_)
        CoUninitialize();
}

}  // namespace ui
