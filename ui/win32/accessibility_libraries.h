#pragma once

// What answering a screen reader takes from Windows: COM (ole32), its
// strings and variants (oleaut32) and MSAA's standard objects (oleacc).
// They are loaded, and COM started, when a screen reader first asks the
// window for an object (WM_GETOBJECT), not at start: a start without a
// screen reader, the usual one, neither loads them nor starts COM, and the
// window comes up sooner and smaller.

#include <windows.h>

#include <oleacc.h>

namespace ui {

class AccessibilityLibraries {
public:
    // The libraries, loaded from the system folder on the first call, and a
    // single-threaded COM apartment started on the calling thread, the
    // window's (calls from other processes then arrive as messages of the
    // window's own loop, one at a time, between its events). nullptr where
    // one of them cannot be loaded; a later call tries again.
    static const AccessibilityLibraries* Load();
    // The libraries if Load has loaded them, else nullptr; loads nothing.
    static const AccessibilityLibraries* Loaded();
    // Ends the COM apartment that Load started, if any: at the program's
    // end, once its windows are gone.
    static void Unload();

    // oleacc
    decltype(&::CreateStdAccessibleObject) CreateStdAccessibleObject = nullptr;
    decltype(&::LresultFromObject) LresultFromObject = nullptr;
    // ole32
    decltype(&::CoCreateInstance) CoCreateInstance = nullptr;
    // oleaut32
    decltype(&::SysAllocStringLen) SysAllocStringLen = nullptr;
    decltype(&::SysStringLen) SysStringLen = nullptr;
    decltype(&::VariantClear) VariantClear = nullptr;
};

}  // namespace ui
