#include "accessibility_libraries.h"

#include <objbase.h>

#include <cwchar>

namespace ui {

namespace {

template <typename Function>
bool Find(HMODULE module, const char* name, Function& function)
{
    // Through void (*)(), which GCC lets any function pointer become.
    function =
        module ? reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name))) : nullptr;
    return function != nullptr;
}

// By its full path in the system folder, never from the program's folder
// (LOAD_LIBRARY_SEARCH_SYSTEM32 would need an update on Windows 7).
HMODULE LoadSystemLibrary(const wchar_t* name)
{
    wchar_t path[MAX_PATH];
    const UINT length = GetSystemDirectoryW(path, MAX_PATH);
    if (length == 0 || length + 1 + std::wcslen(name) >= MAX_PATH)
        return nullptr;
    path[length] = L'\\';
    std::wcscpy(path + length + 1, name);
    return LoadLibraryW(path);
}

// Once loaded, the libraries stay until the process ends, as a DLL that the
// program imported would: clients may hold the controls' objects as long as
// they like.
AccessibilityLibraries libraries;
bool loaded = false;
bool apartmentStarted = false;

bool LoadAll()
{
    const HMODULE ole32 = LoadSystemLibrary(L"ole32.dll");
    const HMODULE oleaut32 = LoadSystemLibrary(L"oleaut32.dll");
    const HMODULE oleacc = LoadSystemLibrary(L"oleacc.dll");
    using Initialise = HRESULT(WINAPI*)(void*, DWORD);
    Initialise initialise = nullptr;
    const bool found = Find(oleacc, "CreateStdAccessibleObject", libraries.CreateStdAccessibleObject) &&
                       Find(oleacc, "LresultFromObject", libraries.LresultFromObject) &&
                       Find(ole32, "CoCreateInstance", libraries.CoCreateInstance) &&
                       Find(ole32, "CoInitializeEx", initialise) &&
                       Find(oleaut32, "SysAllocStringLen", libraries.SysAllocStringLen) &&
                       Find(oleaut32, "SysStringLen", libraries.SysStringLen) &&
                       Find(oleaut32, "VariantClear", libraries.VariantClear);
    if (!found)
        return false;
    // S_FALSE too: the thread had an apartment already (a test's), which
    // this call joins and Unload leaves.
    apartmentStarted = SUCCEEDED(initialise(nullptr, COINIT_APARTMENTTHREADED));
    return true;
}

}  // namespace

const AccessibilityLibraries* AccessibilityLibraries::Load()
{
    if (!loaded)
        loaded = LoadAll();
    return Loaded();
}

const AccessibilityLibraries* AccessibilityLibraries::Loaded()
{
    return loaded ? &libraries : nullptr;
}

void AccessibilityLibraries::Unload()
{
    loaded = false;
    if (!apartmentStarted)
        return;
    apartmentStarted = false;
    using Uninitialise = void(WINAPI*)();
    Uninitialise uninitialise = nullptr;
    if (Find(GetModuleHandleW(L"ole32.dll"), "CoUninitialize", uninitialise))
        uninitialise();
}

}  // namespace ui
