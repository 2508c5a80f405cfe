/*
 * Keeps a sizeless STATIC whose text serves as its accessible name, so an announcement is a new
 * text followed by one WinEvent. The subclass procedure shares the window handle and the marked
 * flag with the methods. It has the live setting made before a WM_GETOBJECT is answered, and it
 * clears the handle at WM_NCDESTROY, after which MarkPolite and the destructor do nothing.
 */
#include "result_announcer.h"

#include "accessibility_libraries.h"
#include "com_pointer.h"
#include "windows_failure.h"

#include <commctrl.h>
#include <oleacc.h>

#include <utility>

namespace ui {

namespace {

constexpr UINT_PTR kSubclassId = 1;

}  // namespace

// LiveSetting_Property_GUID of UIAutomationCoreApi.h.
const GUID ResultAnnouncer::kLiveSettingProperty = {
    0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};

HRESULT ResultAnnouncer::SetPropertyThroughOleacc(HWND window, DWORD objectId, DWORD childId, const GUID& property,
                                                  const VARIANT& value)
{
    const AccessibilityLibraries* libraries = AccessibilityLibraries::Load();
    if (!libraries)
        return E_NOINTERFACE;
    // Missing before Windows 7's oleacc, a stub under Wine: the
    // announcement's event is raised all the same.
    ComPointer<IAccPropServices> services;
    const HRESULT created = libraries->CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                                        IID_IAccPropServices, reinterpret_cast<void**>(services.put()));
    // A success code without an object counts as a failure too, so the call below never goes
    // through a null pointer.
    if (FAILED(created) || !services)
        return FAILED(created) ? created : E_NOINTERFACE;
    return services->SetHwndProp(window, objectId, childId, property, value);
}

ResultAnnouncer::ResultAnnouncer(HWND parent, PropertySetter setProperty) : setProperty_(std::move(setProperty))
{
    window_ =
        CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_NOPREFIX, 0, 0, 0, 0, parent,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kControlId)), GetModuleHandleW(nullptr), nullptr);
    if (!window_)
        throw WindowsFailure("съобщението на резултата за екранните четци", "CreateWindowExW");
    if (!SetWindowSubclass(window_, Procedure, kSubclassId, reinterpret_cast<DWORD_PTR>(this))) {
        // Made before DestroyWindow, which could change the last error that it reads. A
        // constructor that throws gets no destructor call, so the window has to go here.
        const WindowsFailure failure("съобщението на резултата за екранните четци", "SetWindowSubclass");
        DestroyWindow(window_);
        throw failure;
    }
}

ResultAnnouncer::~ResultAnnouncer()
{
    // The window may outlive the object (a test's parent, say): it no longer
    // reaches it.
    if (window_)
        RemoveWindowSubclass(window_, Procedure, kSubclassId);
}

void ResultAnnouncer::MarkPolite()
{
    if (marked_ || !window_)
        return;
    // Set before the setter runs, so that a WM_GETOBJECT arriving during that call returns at once
    // instead of starting it again. A setter that fails is therefore not tried a second time.
    marked_ = true;
    VARIANT polite{};
    polite.vt = VT_I4;
    polite.lVal = kPolite;
    setProperty_(window_, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, kLiveSettingProperty, polite);
}

void ResultAnnouncer::Announce(const std::wstring& sentence)
{
    // The text goes first, because a client may read the name as soon as the event reaches it.
    SetWindowTextW(window_, sentence.c_str());
    NotifyWinEvent(kLiveRegionChanged, window_, OBJID_CLIENT, CHILDID_SELF);
}

LRESULT CALLBACK ResultAnnouncer::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                            DWORD_PTR announcer) noexcept
{
    auto* self = reinterpret_cast<ResultAnnouncer*>(announcer);
    if (message == WM_GETOBJECT)
        self->MarkPolite();
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(window, Procedure, id);
        self->window_ = nullptr;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace ui
