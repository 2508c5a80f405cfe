// A screen reader's view of the real program: an MSAA client in a process of
// its own, as a screen reader is, walks from the program's window to every
// control and reads its role, name, state and value through oleacc; sets the
// number box's value and does the buttons' and options' default actions,
// then reads the transcript that the check wrote. And it hears, through a
// WinEvent hook out of the program's process, each check's result
// announced by a live region's change, the focus staying where it was.

#include "form_test.h"

#include "com_pointer.h"
#include "result_announcer.h"
#include "wide_text.h"

#include <oleacc.h>
#include <tlhelp32.h>

#include <cstdio>
#include <functional>
#include <map>
#include <stdexcept>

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

// Whether the process has the DLL loaded, as Windows lists its modules.
bool HasModule(DWORD process, const wchar_t* name)
{
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, process);
    if (snapshot == INVALID_HANDLE_VALUE)
        throw std::runtime_error("no list of the program's modules");
    MODULEENTRY32W module{};
    module.dwSize = sizeof module;
    bool found = false;
    for (BOOL more = Module32FirstW(snapshot, &module); more && !found; more = Module32NextW(snapshot, &module))
        found = _wcsicmp(module.szModule, name) == 0;
    CloseHandle(snapshot);
    return found;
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
        oleaccBeforeTheWalk = HasModule(process.dwProcessId, L"oleacc.dll");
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
                if (control && GetDlgCtrlID(control) == ui::ResultAnnouncer::kControlId) {
                    // Not one of the table's controls: heard, not walked to.
                    announcer = control;
                } else if (control && control != window) {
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
    bool oleaccBeforeTheWalk = true;
    HWND window = nullptr;
    HWND announcer = nullptr;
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

// The program starts without the accessibility libraries, and loads them
// when a screen reader first asks: the walk finds every control answering
// all the same (above).
TEST_F(MsaaClient, TheAccessibilityLibrariesAreLoadedWhenAScreenReaderFirstAsks)
{
    EXPECT_FALSE(oleaccBeforeTheWalk) << "oleacc.dll was loaded before any screen reader asked";
    EXPECT_TRUE(HasModule(process.dwProcessId, L"oleacc.dll"));
    EXPECT_FALSE(controls.empty());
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

using window_cases::Do;

// What the hook hears: each live region's change with the name of its
// object, read through oleacc as NVDA reads it, and each focus event.
struct HeardEvent {
    DWORD event;
    HWND window;
    std::wstring name;
    long role;
    HWND focusWhenHeard;  // the program's focus when the event came
};

std::vector<HeardEvent> heard;

HWND FocusOf(HWND window)
{
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) ? info.hwndFocus : nullptr;
}

void CALLBACK OnWinEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG objectId, LONG childId, DWORD, DWORD)
{
    if (event != ui::ResultAnnouncer::kLiveRegionChanged && event != EVENT_OBJECT_FOCUS)
        return;
    HeardEvent e{event, window, {}, -1, FocusOf(window)};
    ui::ComPointer<IAccessible> object;
    VARIANT child;
    VariantInit(&child);
    if (event == ui::ResultAnnouncer::kLiveRegionChanged &&
        SUCCEEDED(AccessibleObjectFromEvent(window, static_cast<DWORD>(objectId), static_cast<DWORD>(childId),
                                            object.put(), &child)) &&
        object) {
        BSTR name = nullptr;
        object->get_accName(child, &name);
        e.name = Taken(name);
        VARIANT role;
        VariantInit(&role);
        object->get_accRole(child, &role);
        e.role = role.vt == VT_I4 ? role.lVal : -1;
        VariantClear(&child);
        wchar_t focusClass[32]{};
        GetClassNameW(e.focusWhenHeard, focusClass, 32);
        std::printf("  EVENT_OBJECT_LIVEREGIONCHANGED window=%s#%d object=%ld child=%ld role=%ld name=\"%s\" "
                    "focus=%s#%d\n",
                    "STATIC", GetDlgCtrlID(window), static_cast<long>(objectId), static_cast<long>(childId), e.role,
                    ui::Narrow(e.name).c_str(), ui::Narrow(focusClass).c_str(), GetDlgCtrlID(e.focusWhenHeard));
        std::fflush(stdout);
    }
    heard.push_back(e);
}

// The role of a STATIC's standard object, which the announcement's is:
// static text on Windows (Wine's oleacc says client).
long StandardStaticRole()
{
    const HWND reference =
        CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ui::ComPointer<IAccessible> object;
    CreateStdAccessibleObject(reference, OBJID_CLIENT, IID_IAccessible, reinterpret_cast<void**>(object.put()));
    const long role = object ? RoleOf(object.get()) : -1;
    DestroyWindow(reference);
    return role;
}

struct BoxSearch {
    DWORD process;
    HWND box;
};

BOOL CALLBACK FindErrorBox(HWND candidate, LPARAM search)
{
    auto& found = *reinterpret_cast<BoxSearch*>(search);
    DWORD process = 0;
    GetWindowThreadProcessId(candidate, &process);
    wchar_t className[16]{};
    GetClassNameW(candidate, className, 16);
    if (process == found.process && std::wstring(className) == L"#32770" && IsWindowVisible(candidate))
        found.box = candidate;
    return found.box ? FALSE : TRUE;
}

// Waits, running this thread's messages (the hook's and COM's), until the
// condition holds or the deadline passes.
bool WaitUntil(const std::function<bool()>& condition)
{
    const ULONGLONG deadline = GetTickCount64() + 20000;
    while (!condition()) {
        if (GetTickCount64() > deadline)
            return false;
        ProcessMessages(nullptr);
    }
    return true;
}

class Announcements : public MsaaClient, public testing::WithParamInterface<std::size_t> {
protected:
    void SetUp() override
    {
        MsaaClient::SetUp();
        if (HasFatalFailure())
            return;
        heard.clear();
        hook = SetWinEventHook(EVENT_OBJECT_FOCUS, ui::ResultAnnouncer::kLiveRegionChanged, nullptr, OnWinEvent,
                               process.dwProcessId, 0, WINEVENT_OUTOFCONTEXT);
        ASSERT_TRUE(hook) << "no WinEvent hook";
    }
    void TearDown() override
    {
        if (HWND box = ErrorBox())
            PostMessageW(box, WM_COMMAND, IDOK, 0);
        if (hook)
            UnhookWinEvent(hook);
        MsaaClient::TearDown();
    }

    HWND ControlWindow(const window_cases::ControlName& control)
    {
        HWND found = nullptr;
        if (IAccessible* object = Named(control))
            WindowFromAccessibleObject(object, &found);
        return found;
    }

    // The program's error box, if it is open.
    HWND ErrorBox() const
    {
        BoxSearch search{process.dwProcessId, nullptr};
        EnumWindows(FindErrorBox, reinterpret_cast<LPARAM>(&search));
        return search.box;
    }

    std::vector<HeardEvent> LiveRegionChanges() const
    {
        std::vector<HeardEvent> changes;
        for (const HeardEvent& e : heard) {
            if (e.event == ui::ResultAnnouncer::kLiveRegionChanged)
                changes.push_back(e);
        }
        return changes;
    }

    HWINEVENTHOOK hook = nullptr;
};

// As a pupil with a screen reader works: the rule chosen by its option's
// default action; the number box clicked and the number typed into it;
// "Провери" pressed by Enter there; "Изчисти" by its default action.
TEST_P(Announcements, EachCheckIsHeardAndTheFocusStays)
{
    const window_cases::AnnouncementCase& c = window_cases::kAnnouncementCases.at(GetParam());
    SCOPED_TRACE(c.name);
    std::printf("%s:\n", c.name);
    ASSERT_TRUE(announcer) << "the announcement's object is not among the window's children";
    const HWND number = ControlWindow(kNumberBox);
    IAccessible* transcript = Named(kTranscript);
    ASSERT_TRUE(number && transcript && Named(kClear));
    std::size_t focusEventsAtLastPress = 0;
    bool lastPressedCheck = false;
    for (const window_cases::Step& step : c.steps) {
        lastPressedCheck = step.what == Do::PressCheck;
        switch (step.what) {
        case Do::ChooseRule: {
            IAccessible* option = Named(Option(step.rule));
            ASSERT_TRUE(option);
            EXPECT_EQ(option->accDoDefaultAction(Self()), S_OK);
            ASSERT_TRUE(WaitUntil([&] { return StateOf(option) & STATE_SYSTEM_CHECKED; }));
            break;
        }
        case Do::Type: {
            Click(number);
            ASSERT_TRUE(WaitUntil([&] { return FocusOf(window) == number; })) << "the click gave no focus";
            BSTR value = SysAllocString(ui::Widen(step.text).c_str());
            EXPECT_EQ(Named(kNumberBox)->put_accValue(Self(), value), S_OK);
            SysFreeString(value);
            ASSERT_TRUE(WaitUntil([&] { return ValueOf(Named(kNumberBox)) == ui::Widen(step.text); }));
            break;
        }
        case Do::PressCheck: {
            ASSERT_EQ(FocusOf(window), number);
            const std::size_t before = LiveRegionChanges().size();
            focusEventsAtLastPress = heard.size();
            PressKey(VK_RETURN);
            ASSERT_TRUE(WaitUntil([&] { return LiveRegionChanges().size() > before || ErrorBox(); }))
                << "neither an announcement nor the error box";
            break;
        }
        case Do::PressClear:
            EXPECT_EQ(Named(kClear)->accDoDefaultAction(Self()), S_OK);
            ASSERT_TRUE(WaitUntil([&] { return ValueOf(transcript).empty(); }));
            break;
        default:
            FAIL() << "a step that this client does not take";
        }
    }
    // Whatever the program raised before it answers this call has reached us
    // by then.
    ValueOf(transcript);
    ProcessMessages(nullptr);

    std::vector<std::string> names;
    for (const HeardEvent& e : LiveRegionChanges()) {
        names.push_back(ui::Narrow(e.name));
        EXPECT_EQ(e.window, announcer);
        EXPECT_EQ(e.role, StandardStaticRole());
        EXPECT_EQ(e.focusWhenHeard, number) << "the focus moved";
    }
    EXPECT_EQ(names, c.announcements);
    // The transcript keeps its label for its name.
    EXPECT_EQ(NameOf(transcript), ui::Widen(RowOf(kTranscript).accessibleName));
    // After a check that did not end in the error box, the focus is still in
    // the number box, and nothing took it meanwhile.
    if (lastPressedCheck && !ErrorBox()) {
        EXPECT_EQ(FocusOf(window), number);
        for (std::size_t i = focusEventsAtLastPress; i < heard.size(); ++i)
            EXPECT_NE(heard[i].event, EVENT_OBJECT_FOCUS) << "a focus event after the press";
    }
    for (const HeardEvent& e : heard) {
        if (e.event == EVENT_OBJECT_FOCUS) {
            EXPECT_NE(e.window, announcer) << "the announcement's object took the focus";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(SharedCases, Announcements,
                         testing::Range<std::size_t>(0, window_cases::kAnnouncementCases.size()));

}  // namespace

}  // namespace windows_test
