/*
 * Settles DPI awareness first, since it must be fixed before a window exists, then registers the
 * standard control classes.
 */
#include "program_setup.h"

#include "accessibility_libraries.h"
#include "window_dpi.h"

#include <windows.h>

#include <commctrl.h>

namespace ui {

ProgramSetup::ProgramSetup()
{
    SetUpDpiAwareness();
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
}

ProgramSetup::~ProgramSetup()
{
    AccessibilityLibraries::Unload();
}

}  // namespace ui
