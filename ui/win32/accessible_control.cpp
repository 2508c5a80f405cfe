/*
 * Answers a screen reader's calls about one control by laying the program's own facts over
 * Windows' standard object for it. FactsOf turns a table row into those facts, and Create pairs
 * them with the standard object. The IAccessible methods first test that standard_ is still there;
 * those with something to add then answer for the control itself, and pass calls about a child on.
 * Disconnect empties standard_ and control_ together, so clients that still hold the object get
 * CO_E_OBJNOTCONNECTED rather than calls on a dead window.
 */
#include "accessible_control.h"

#include "wide_text.h"

#include <new>
#include <string>
#include <utility>

namespace ui {

namespace {

// The default actions' names, in the words of a Bulgarian Windows.
const wchar_t* const kPressAction = L"Натискане";
const wchar_t* const kCheckAction = L"Избиране";
const wchar_t* const kTickAction = L"Отмятане";
const wchar_t* const kUntickAction = L"Премахване на отметката";

// The type is tested before lVal, which has a meaning only under VT_I4. A variant of another type
// does not count as the control itself and goes to the standard object.
bool IsSelf(const VARIANT& child)
{
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

long RoleOf(ControlKind kind)
{
    switch (kind) {
    case ControlKind::MultiLineTextBox:
    case ControlKind::SingleLineTextBox:
        return ROLE_SYSTEM_TEXT;
    case ControlKind::Label:
        return ROLE_SYSTEM_STATICTEXT;
    case ControlKind::CommandButton:
        return ROLE_SYSTEM_PUSHBUTTON;
    case ControlKind::Frame:
        return ROLE_SYSTEM_GROUPING;
    case ControlKind::OptionButton:
        return ROLE_SYSTEM_RADIOBUTTON;
    }
    // Reached only by a kind with no case above. Without a default case, a compiler that checks
    // switches over enums can report a kind that was forgotten.
    return ROLE_SYSTEM_CLIENT;
}

// The failure that the last Windows call met, as COM reports it.
HRESULT LastError()
{
    // Must follow the failed call directly, as another Windows call may overwrite the code. Code 5
    // becomes 0x80070005; code 0 would turn into S_OK, hence E_FAIL for it.
    const DWORD code = GetLastError();
    return code ? HRESULT_FROM_WIN32(code) : E_FAIL;
}

}  // namespace

// The name is kept as a pointer, not copied, so its characters must outlive every object made from
// these facts. Kinds that are neither button nor option keep Action::Standard, which leaves their
// default action to the standard object.
AccessibleFacts FactsOf(const ControlRow& row)
{
    AccessibleFacts facts;
    facts.role = RoleOf(row.kind);
    facts.name = row.accessibleName;
    facts.checkable = row.kind == ControlKind::OptionButton;
    facts.textValue = IsTextBox(row);
    // kLocked counts for text boxes only; on another kind it does not make the control read-only.
    facts.readOnly = facts.textValue && (row.settings & kLocked);
    facts.maxLength = row.maxLength;
    if (row.kind == ControlKind::CommandButton)
        facts.action = AccessibleFacts::Action::Press;
    else if (row.kind == ControlKind::OptionButton)
        facts.action = AccessibleFacts::Action::Choose;
    return facts;
}

ComPointer<AccessibleControl> AccessibleControl::Create(const AccessibilityLibraries& libraries, HWND control,
                                                        const AccessibleFacts& facts)
{
    ComPointer<IAccessible> standard;
    // A success code without an object is treated as a failure too, since the other methods take
    // an empty standard_ to mean disconnected.
    if (FAILED(libraries.CreateStdAccessibleObject(control, OBJID_CLIENT, IID_IAccessible,
                                                   reinterpret_cast<void**>(standard.put()))) ||
        !standard)
        return {};
    // The count starts at 1, and that reference is the one the returned pointer holds. When memory
    // runs out, the nothrow new gives nullptr and the result is empty.
    return ComPointer<AccessibleControl>(new (std::nothrow)
                                             AccessibleControl(libraries, control, facts, std::move(standard)));
}

AccessibleControl::AccessibleControl(const AccessibilityLibraries& libraries, HWND control,
                                     const AccessibleFacts& facts, ComPointer<IAccessible> standard)
    : libraries_(libraries), control_(control), facts_(facts), standard_(std::move(standard))
{
}

AccessibleControl::~AccessibleControl()
{
    Disconnect();
}

// Leaves the reference count alone: the object itself lives until its last client releases it. A
// second call, such as the destructor's, finds nothing left to do.
void AccessibleControl::Disconnect()
{
    control_ = nullptr;
    standard_.reset();
}

// Asked of the window each time, not remembered, so the answer follows the user's clicks.
bool AccessibleControl::isChecked() const
{
    return SendMessageW(control_, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// The length is passed along, so the copy does not stop at a null character inside the text. An
// empty text gives an empty string and S_OK. The caller owns the string.
HRESULT AccessibleControl::returnText(const std::wstring& text, BSTR* out) const
{
    if (!out)
        return E_INVALIDARG;
    *out = libraries_.SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *out ? S_OK : E_OUTOFMEMORY;
}

HRESULT AccessibleControl::QueryInterface(REFIID id, void** object)
{
    if (!object)
        return E_POINTER;
    // Both bases derive from IUnknown, so the cast names one of them. COM compares objects by
    // their IUnknown pointer, which must be the same on every query.
    if (id == IID_IUnknown || id == IID_IDispatch || id == IID_IAccessible) {
        *object = static_cast<IAccessible*>(this);
    } else if (id == IID_IOleWindow) {
        *object = static_cast<IOleWindow*>(this);
    } else {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

ULONG AccessibleControl::AddRef()
{
    return static_cast<ULONG>(InterlockedIncrement(&references_));
}

ULONG AccessibleControl::Release()
{
    const LONG left = InterlockedDecrement(&references_);
    if (left == 0)
        delete this;
    // From the local copy: after the delete, references_ no longer exists.
    return static_cast<ULONG>(left);
}

// What the table adds.

HRESULT AccessibleControl::get_accName(VARIANT child, BSTR* name)
{
    if (!standard_)
        return CO_E_OBJNOTCONNECTED;
    if (!IsSelf(child))
        return standard_->get_accName(child, name);
    // A name from the facts wins; otherwise the window's text is read at the time of the call.
    return returnText(facts_.name ? Widen(facts_.name) : WindowText(control_), name);
}

HRESULT AccessibleControl::get_accRole(VARIANT child, VARIANT* role)
{
    if (!standard_)
        return CO_E_OBJNOTCONNECTED;
    if (!IsSelf(child))
        return standard_->get_accRole(child, role);
    if (!role)
        return E_INVALIDARG;
    role->vt = VT_I4;
    role->lVal = facts_.role;
    return S_OK;
}

HRESULT AccessibleControl::get_accState(VARIANT child, VARIANT* state)
{
    if (!standard_)
        return CO_E_OBJNOTCONNECTED;
    // The standard object is asked first even for the control itself: its bits, such as focusable,
    // stay, and the facts only add theirs. A focusable option that is checked goes from 0x100000
    // to 0x100010.
    const HRESULT result = standard_->get_accState(child, state);
    if (!IsSelf(child) || !state || FAILED(result))
        return result;
    // Cleared before reuse, so that a string or object held in the variant is freed.
    if (state->vt != VT_I4) {
        libraries_.VariantClear(state);
        state->vt = VT_I4;
        state->lVal = 0;
    }
    if (facts_.checkable && isChecked())
        state->lVal |= STATE_SYSTEM_CHECKED;
    if (facts_.readOnly)
        state->lVal |= STATE_SYSTEM_READONLY;
    return S_OK;
}

HRESULT AccessibleControl::get_accValue(VARIANT child, BSTR* value)
{
    if (!standard_)
        return CO_E_OBJNOTCONNECTED;
    if (!IsSelf(child) || !facts_.textValue)
        return standard_->get_accValue(child, value);
    return returnText(WindowText(control_), value);
}

HRESULT AccessibleControl::put_accValue(VARIANT child, BSTR value)
{
    if (!standard_)
        return CO_E_OBJNOTCONNECTED;
    if (!IsSelf(child) || !facts_.textValue)
        return standard_->put_accValue(child, value);
    if (facts_.readOnly)
        return E_ACCESSDENIED;
    // What a user could type: no more than the box takes.
    std::wstring text = value ? std::wstring(value, libraries_.SysStringLen(value)) : std::wstring();
    // Cut here because SetWindowTextW does not heed an edit box's typing limit. With a maxLength
    // of 3, "12345" is set as "123"; the count is in UTF-16 units.
    if (facts_.maxLength > 0 && text.size() > static_cast<std::size_t>(facts_.maxLength))
        text.resize(static_cast<std::size_t>(facts_.maxLength));
    return SetWindowTextW(control_, text.c_str()) ? S_OK : LastError();
}

HRESULT AccessibleControl::get_accDefaultAction(VARIANT child, BSTR* action)
{
    if (!standard_)
        return CO_E_OBJNOTCONNECTED;
    if (!IsSelf(child) || !hasDefaultAction())
        return standard_->get_accDefaultAction(child, action);
    // A toggle is named for what the action would do next: unticking while it is checked, ticking
    // otherwise.
    switch (facts_.action) {
    case AccessibleFacts::Action::Press:
        return returnText(kPressAction, action);
    case AccessibleFacts::Action::Choose:
        return returnText(kCheckAction, action);
    case AccessibleFacts::Action::Toggle:
        return returnText(isChecked() ? kUntickAction : kTickAction, action);
    // Already turned away by hasDefaultAction above; listed to keep the switch complete.
    case AccessibleFacts::Action::Standard:
        break;
    }
    return standard_->get_accDefaultAction(child, action);
}

// S_OK means that the click is queued, not that it has been carried out.
HRESULT AccessibleControl::accDoDefaultAction(VARIANT child)
{
    if (!standard_)
        return CO_E_OBJNOTCONNECTED;
    if (!IsSelf(child) || !hasDefaultAction())
        return standard_->accDoDefaultAction(child);
    // Clicked as by the mouse, once the client's call has returned: the
    // click's event procedure may take a moment or open the error box.
    return PostMessageW(control_, BM_CLICK, 0, 0) ? S_OK : E_FAIL;
}

// Tests control_ rather than standard_; once disconnected, the caller gets a null window along
// with the error.
HRESULT AccessibleControl::GetWindow(HWND* window)
{
    if (!window)
        return E_INVALIDARG;
    *window = control_;
    return control_ ? S_OK : CO_E_OBJNOTCONNECTED;
}

HRESULT AccessibleControl::ContextSensitiveHelp(BOOL)
{
    return E_NOTIMPL;
}

// The standard object's.

HRESULT AccessibleControl::GetTypeInfoCount(UINT* count)
{
    // This method and those below add nothing of their own: the arguments go through unchanged,
    // and the standard object's result comes back as it is.
    return standard_ ? standard_->GetTypeInfoCount(count) : CO_E_OBJNOTCONNECTED;
}

HRESULT AccessibleControl::GetTypeInfo(UINT index, LCID locale, ITypeInfo** info)
{
    return standard_ ? standard_->GetTypeInfo(index, locale, info) : CO_E_OBJNOTCONNECTED;
}

HRESULT AccessibleControl::GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale, DISPID* ids)
{
    return standard_ ? standard_->GetIDsOfNames(id, names, count, locale, ids) : CO_E_OBJNOTCONNECTED;
}

HRESULT AccessibleControl::Invoke(DISPID member, REFIID id, LCID locale, WORD flags, DISPPARAMS* parameters,
                                  VARIANT* result, EXCEPINFO* exception, UINT* argumentError)
{
    return standard_ ? standard_->Invoke(member, id, locale, flags, parameters, result, exception, argumentError)
                     : CO_E_OBJNOTCONNECTED;
}

HRESULT AccessibleControl::get_accParent(IDispatch** parent)
{
    return standard_ ? standard_->get_accParent(parent) : CO_E_OBJNOTCONNECTED;
}

HRESULT AccessibleControl::get_accChildCount(long* count)
{
    return standard_ ? standard_->get_accChildCount(count) : CO_E_OBJNOTCONNECTED;
}

HRESULT AccessibleControl::get_accChild(VARIANT child, IDispatch** object)
{
    return standard_ ? standard_->get_accChild(child, object) : CO_E_OBJNOTCONNECTED;
}

HRESULT AccessibleControl::get_accDescription(VARIANT child, BSTR* description)
{
    return standard_ ? standard_->get_accDescription(child, description) : CO_E_OBJNOTCONNECTED;
}

HRESULT AccessibleControl::get_accHelp(VARIANT child, BSTR* help)
{
    return standard_ ? standard_->get_accHelp(child, help) : CO_E_OBJNOTCONNECTED;
}

HRESULT AccessibleControl::get_accHelpTopic(BSTR* file, VARIANT child, long* topic)
{
    return standard_ ? standard_->get_accHelpTopic(file, child, topic) : CO_E_OBJNOTCONNECTED;
}

HRESULT AccessibleControl::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut)
{
    return standard_ ? standard_->get_accKeyboardShortcut(child, shortcut) : CO_E_OBJNOTCONNECTED;
}

HRESULT AccessibleControl::get_accFocus(VARIANT* child)
{
    return standard_ ? standard_->get_accFocus(child) : CO_E_OBJNOTCONNECTED;
}

HRESULT AccessibleControl::get_accSelection(VARIANT* children)
{
    return standard_ ? standard_->get_accSelection(children) : CO_E_OBJNOTCONNECTED;
}

HRESULT AccessibleControl::accSelect(long how, VARIANT child)
{
    return standard_ ? standard_->accSelect(how, child) : CO_E_OBJNOTCONNECTED;
}

HRESULT AccessibleControl::accLocation(long* left, long* top, long* width, long* height, VARIANT child)
{
    return standard_ ? standard_->accLocation(left, top, width, height, child) : CO_E_OBJNOTCONNECTED;
}

HRESULT AccessibleControl::accNavigate(long direction, VARIANT start, VARIANT* end)
{
    return standard_ ? standard_->accNavigate(direction, start, end) : CO_E_OBJNOTCONNECTED;
}

// Where the standard object answers with CHILDID_SELF, a client that passes it back reaches this
// class's own answers.
HRESULT AccessibleControl::accHitTest(long left, long top, VARIANT* child)
{
    return standard_ ? standard_->accHitTest(left, top, child) : CO_E_OBJNOTCONNECTED;
}

// facts_ is const, so a name set here cannot replace one that get_accName takes from the facts.
HRESULT AccessibleControl::put_accName(VARIANT child, BSTR name)
{
    return standard_ ? standard_->put_accName(child, name) : CO_E_OBJNOTCONNECTED;
}

}  // namespace ui
