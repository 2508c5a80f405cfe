// A screen reader's view of the real program: an MSAA client in a process of
// its own, as a screen reader is, walks from the program's window to every
// control and reads its role, name, state and value through oleacc; sets the
// number box's value and does the buttons' and options' default actions,
// then reads the transcript that the check wrote.

#include "form_test.h"

#include "com_pointer.h"
#include "wide_text.h"

#include <oleacc.h>

#include <functional>
#include <map>

namespace windows_test {

namespace {

VARIANT Self()
{
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    return self;
}

std::wstring Taken(BSTR text)
{
    std::wstring taken = text ? std::wstring(text, SysStringLen(text)) : std::wstring();
    SysFreeString(text);
    return taken;
}

std::wstring NameOf(IAccessible* object)
{
    BSTR name = nullptr;
    object->get_accName(Self(), &name);
    return Taken(name);
}

std::wstring ValueOf(IAccessible* object)
{
    BSTR value = nullptr;
    object->get_accValue(Self(), &value);
    return Taken(value);
}

std::wstring DefaultActionOf(IAccessible* object)
{
    BSTR action = nullptr;
    object->get_accDefaultAction(Self(), &action);
    return Taken(action);
}

long RoleOf(IAccessible* object)
{
    VARIANT role;
    VariantInit(&role);
    object->get_accRole(Self(), &role);
    return role.vt == VT_I4 ? role.lVal : -1;
}

long StateOf(IAccessible* object)
{
    VARIANT state;
    VariantInit(&state);
    object->get_accState(Self(), &state);
    return state.vt == VT_I4 ? state.lVal : 0;
}

ui::ComPointer<IAccessible> ObjectOf(HWND window)
{
    ui::ComPointer<IAccessible> object;
    AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                               reinterpret_cast<void**>(object.put()));
    return object;
}

// The role that a screen reader must hear for each kind of control.
long ExpectedRole(ui::ControlKind kind)
{
    switch (kind) {
    case ui::ControlKind::MultiLineTextBox:
    case ui::ControlKind::SingleLineTextBox:
        return ROLE_SYSTEM_TEXT;
    case ui::ControlKind::Label:
        return ROLE_SYSTEM_STATICTEXT;
    case ui::ControlKind::CommandButton:
        return ROLE_SYSTEM_PUSHBUTTON;
    case ui::ControlKind::Frame:
        return ROLE_SYSTEM_GROUPING;
    case ui::ControlKind::OptionButton:
        return ROLE_SYSTEM_RADIOBUTTON;
    }
    return -1;
}

bool WaitFor(const std::function<bool()>& condition)
{
    for (int i = 0; i < 250; ++i) {
        if (condition())
            return true;
        // Our own messages go on meanwhile: COM's among them.
        ProcessMessages(nullptr);
    }
    return condition();
}

class MsaaClient : public testing::Test {
protected:
    void SetUp() override
    {
        std::wstring command = L"\"" + ProgramUnderTest() + L"\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        ASSERT_TRUE(
            CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
            << "cannot start " << ui::Narrow(command);
        WaitForInputIdle(process.hProcess, 10000);
        ASSERT_TRUE(WaitFor([this] {
            window = FindWindowW(ui::WindowsForm::kClassName, nullptr);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            return window && owner == process.dwProcessId && IsWindowVisible(window);
        })) << "the program's window did not come up";
        Walk();
    }

    void TearDown() override
    {
        controls.clear();
        if (!process.hProcess)
            return;
        if (window)
            PostMessageW(window, WM_CLOSE, 0, 0);
        EXPECT_EQ(WaitForSingleObject(process.hProcess, 10000), WAIT_OBJECT_0);
        DWORD status = 1;
        GetExitCodeProcess(process.hProcess, &status);
        EXPECT_EQ(status, 0u);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }

    // From the window's own object to its children, and from each child's
    // window to that control's object, as a screen reader goes.
    void Walk()
    {
        const ui::ComPointer<IAccessible> root = ObjectOf(window);
        ASSERT_TRUE(root) << "the window answers no accessibility client";
        long count = 0;
        ASSERT_EQ(root->get_accChildCount(&count), S_OK);
        std::vector<VARIANT> children(static_cast<std::size_t>(count));
        long obtained = 0;
        ASSERT_TRUE(SUCCEEDED(AccessibleChildren(root.get(), 0, count, children.data(), &obtained)));
        for (long i = 0; i < obtained; ++i) {
            VARIANT& child = children[static_cast<std::size_t>(i)];
            if (child.vt == VT_DISPATCH && child.pdispVal) {
                ui::ComPointer<IAccessible> element;
                child.pdispVal->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(element.put()));
                HWND control = nullptr;
                if (element)
                    WindowFromAccessibleObject(element.get(), &control);
                if (control && control != window) {
                    ui::ComPointer<IAccessible> object = ObjectOf(control);
                    if (object)
                        controls[NameOf(object.get())] = std::move(object);
                }
            }
            VariantClear(&child);
        }
    }

    IAccessible* Named(const window_cases::ControlName& control)
    {
        const auto found = controls.find(ui::Widen(RowOf(control).accessibleName));
        return found == controls.end() ? nullptr : found->second.get();
    }

    PROCESS_INFORMATION process{};
    HWND window = nullptr;
    std::map<std::wstring, ui::ComPointer<IAccessible>> controls;
};

TEST_F(MsaaClient, EveryControlIsReachedWithItsRoleNameAndState)
{
    EXPECT_EQ(controls.size(), ui::kControls.size());
    for (const ui::ControlRow& row : ui::kControls) {
        SCOPED_TRACE(window_cases::ObjectName({row.name, row.index}));
        IAccessible* object = Named({row.name, row.index});
        ASSERT_NE(object, nullptr) << "no control named " << row.accessibleName;
        EXPECT_EQ(RoleOf(object), ExpectedRole(row.kind));
        const long state = StateOf(object);
        const bool checked = row.kind == ui::ControlKind::OptionButton && row.index == 0;
        EXPECT_EQ((state & STATE_SYSTEM_CHECKED) != 0, checked);
        EXPECT_EQ((state & STATE_SYSTEM_READONLY) != 0, (row.settings & ui::kLocked) != 0);
        EXPECT_FALSE(state & (STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_UNAVAILABLE));
        const bool acts = row.kind == ui::ControlKind::CommandButton || row.kind == ui::ControlKind::OptionButton;
        EXPECT_EQ(DefaultActionOf(object),
                  acts ? (row.kind == ui::ControlKind::CommandButton ? L"Натискане" : L"Избиране") : L"");
    }
    EXPECT_EQ(ValueOf(Named(kNumberBox)), L"7");
    EXPECT_EQ(ValueOf(Named(kTranscript)), ui::Widen(ui::kTaskStatement));
}

// What a screen reader's user does: types a number, checks it, chooses the
// other rule and checks again, all through the controls' objects.
TEST_F(MsaaClient, TheNumberIsSetAndCheckedUnderEitherRule)
{
    IAccessible* number = Named(kNumberBox);
    IAccessible* check = Named(kCheck);
    IAccessible* transcript = Named(kTranscript);
    ASSERT_TRUE(number && check && transcript && Named(Option(1)));

    // As typed: no more than the box takes.
    BSTR value = SysAllocString(L"98765");
    EXPECT_EQ(number->put_accValue(Self(), value), S_OK);
    SysFreeString(value);
    EXPECT_EQ(ValueOf(number), L"9876");
    value = SysAllocString(L"27");
    EXPECT_EQ(number->put_accValue(Self(), value), S_OK);
    SysFreeString(value);
    EXPECT_EQ(ValueOf(number), L"27");
    // The locked box takes no value.
    value = SysAllocString(L"x");
    EXPECT_NE(transcript->put_accValue(Self(), value), S_OK);
    SysFreeString(value);

    const std::wstring underFirst = ui::Widen(window_cases::ExpectedTranscript({"", {}, 0, "27", nullptr, nullptr}));
    EXPECT_EQ(check->accDoDefaultAction(Self()), S_OK);
    EXPECT_TRUE(WaitFor([&] { return ValueOf(transcript) == underFirst; })) << ui::Narrow(ValueOf(transcript));

    EXPECT_EQ(Named(Option(1))->accDoDefaultAction(Self()), S_OK);
    EXPECT_TRUE(WaitFor([&] { return StateOf(Named(Option(1))) & STATE_SYSTEM_CHECKED; }));
    EXPECT_FALSE(StateOf(Named(Option(0))) & STATE_SYSTEM_CHECKED);
    const std::wstring underSecond = ui::Widen(window_cases::ExpectedTranscript({"", {}, 1, "27", nullptr, nullptr}));
    EXPECT_EQ(check->accDoDefaultAction(Self()), S_OK);
    EXPECT_TRUE(WaitFor([&] { return ValueOf(transcript) == underSecond; })) << ui::Narrow(ValueOf(transcript));
}

}  // namespace

}  // namespace windows_test
