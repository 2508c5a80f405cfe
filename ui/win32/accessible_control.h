#pragma once

#include "accessibility_libraries.h"
#include "com_pointer.h"
#include "form_layout.h"

#include <windows.h>

#include <oleacc.h>

#include <string>

namespace ui {

// What a control's accessible object says that Windows' standard object for
// it does not.
struct AccessibleFacts {
    enum class Action { Standard, Press, Choose, Toggle };

    long role = ROLE_SYSTEM_CLIENT;
    const char* name = nullptr;  // nullptr: the control's own text names it
    bool checkable = false;      // checked as its BUTTON is
    bool readOnly = false;
    bool textValue = false;  // its value is its text, set as typed unless read-only
    int maxLength = 0;       // of a value set; 0: no limit
    Action action = Action::Standard;
};

// The facts of a row of the main window's table.
AccessibleFacts FactsOf(const ControlRow& row);

// A control's accessible object, which screen readers read through MSAA
// (and UI Automation through its MSAA bridge): Windows' standard object for
// the control, with what the program knows and the standard object does not
// say: the control's role, its accessible name, its state (an option's
// checked state, a locked box read-only), a text box's value, and the
// default action of buttons and options. Everything else is the standard
// object's. The control answers WM_GETOBJECT with it.
class AccessibleControl final : public IAccessible, public IOleWindow {
public:
    // The object for `control`, holding the caller's one reference; empty
    // where Windows makes no standard object. The libraries are loaded.
    static ComPointer<AccessibleControl> Create(const AccessibilityLibraries& libraries, HWND control,
                                                const AccessibleFacts& facts);

    // The control is going: every later call fails as for an object whose
    // window is gone. Clients may hold the object longer than the window.
    void Disconnect();

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID id, LCID locale, WORD flags, DISPPARAMS* parameters,
                                     VARIANT* result, EXCEPINFO* exception, UINT* argumentError) override;

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override;
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override;
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override;
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override;
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override;
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override;
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override;
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT STDMETHODCALLTYPE accSelect(long how, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override;
    HRESULT STDMETHODCALLTYPE accHitTest(long left, long top, VARIANT* child) override;
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override;
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override;

    // IOleWindow: the control's window, which oleacc's WindowFromAccessibleObject asks for.
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override;
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL enterMode) override;

private:
    AccessibleControl(const AccessibilityLibraries& libraries, HWND control, const AccessibleFacts& facts,
                      ComPointer<IAccessible> standard);
    ~AccessibleControl();

    bool hasDefaultAction() const { return facts_.action != AccessibleFacts::Action::Standard; }
    bool isChecked() const;
    HRESULT returnText(const std::wstring& text, BSTR* out) const;

    LONG references_ = 1;
    const AccessibilityLibraries& libraries_;
    HWND control_;
    const AccessibleFacts facts_;
    ComPointer<IAccessible> standard_;
};

}  // namespace ui
