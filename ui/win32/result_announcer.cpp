#include "result_announcer.h"

#include "com_pointer.h"
#include "windows_failure.h"

#include <oleacc.h>

namespace ui {

// LiveSetting_Property_GUID of UIAutomationCoreApi.h.
const GUID ResultAnnouncer::kLiveSettingProperty = {
    0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};

HRESULT ResultAnnouncer::SetPropertyThroughOleacc(HWND window, DWORD objectId, DWORD childId, const GUID& property,
                                                  const VARIANT& value)
{
    // Missing before Windows 7's oleacc, a stub under Wine: the
    // announcement's event is raised all the same.
    ComPointer<IAccPropServices> services;
    const HRESULT created = CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                                             reinterpret_cast<void**>(services.put()));
    if (FAILED(created) || !services)
        return FAILED(created) ? created : E_NOINTERFACE;
    return services->SetHwndProp(window, objectId, childId, property, value);
}

ResultAnnouncer::ResultAnnouncer(HWND parent, const PropertySetter& setProperty)
{
    window_ =
        CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_NOPREFIX, 0, 0, 0, 0, parent,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kControlId)), GetModuleHandleW(nullptr), nullptr);
    if (!window_)
        throw WindowsFailure("съобщението на резултата за екранните четци", "CreateWindowExW");
    VARIANT polite;
    VariantInit(&polite);
    polite.vt = VT_I4;
    polite.lVal = kPolite;
    setProperty(window_, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, kLiveSettingProperty, polite);
}

void ResultAnnouncer::Announce(const std::wstring& sentence)
{
    SetWindowTextW(window_, sentence.c_str());
    NotifyWinEvent(kLiveRegionChanged, window_, OBJID_CLIENT, CHILDID_SELF);
}

}  // namespace ui
