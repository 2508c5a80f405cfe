#pragma once

// What a screen reader is told of a check on Windows: an accessible object
// of its own, apart from the transcript box (whose name stays its label),
// whose name is the announcement. Each announcement raises a live region's
// change on it, which NVDA speaks (the object's name) and, through Windows'
// bridge from MSAA to UI Automation with the object's live setting
// "polite", Narrator too. The object is a STATIC of no size: never seen,
// never focused, no Tab stop.

#include <windows.h>

#include <oleauto.h>

#include <functional>
#include <string>

namespace ui {

class ResultAnnouncer {
public:
    // The STATIC's control id, by which a client tells it from the table's
    // controls.
    static constexpr int kControlId = 999;
    // EVENT_OBJECT_LIVEREGIONCHANGED, which headers for Windows 7 lack.
    static constexpr DWORD kLiveRegionChanged = 0x8019;

    // Sets a UI Automation property of an MSAA object, as
    // IAccPropServices::SetHwndProp does; its result is only informative.
    using PropertySetter =
        std::function<HRESULT(HWND window, DWORD objectId, DWORD childId, const GUID& property, const VARIANT& value)>;
    // The program's: through oleacc's IAccPropServices, where Windows has it.
    static HRESULT SetPropertyThroughOleacc(HWND window, DWORD objectId, DWORD childId, const GUID& property,
                                            const VARIANT& value);
    // UI Automation's LiveSetting property, and its value "polite".
    static const GUID kLiveSettingProperty;
    static constexpr long kPolite = 1;

    // Makes the object in `parent` (a child window, destroyed with it).
    // Throws WindowsFailure when the window cannot be made.
    explicit ResultAnnouncer(HWND parent, PropertySetter setProperty = SetPropertyThroughOleacc);
    ~ResultAnnouncer();
    ResultAnnouncer(const ResultAnnouncer&) = delete;
    ResultAnnouncer& operator=(const ResultAnnouncer&) = delete;

    // Marks the object polite through the setter, once: when a screen reader
    // first asks the window for an object (the window calls it), or asks
    // this object itself, before that question is answered. Not at start:
    // the setter's oleacc is loaded only for a screen reader.
    void MarkPolite();

    // The object's name becomes `sentence`, and a screen reader is told.
    void Announce(const std::wstring& sentence);

    HWND window() const { return window_; }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                      DWORD_PTR announcer) noexcept;

    HWND window_ = nullptr;
    PropertySetter setProperty_;
    bool marked_ = false;
};

}  // namespace ui
