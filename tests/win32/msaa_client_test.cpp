// A screen reader's view of the real program: an MSAA client in a process of
// its own, as a screen reader is, walks from the program's window to every
// control and reads its role, name, state and value through oleacc; sets the
// number box's value and does the buttons' and options' default actions,
// then reads the transcript that the check wrote. And it hears, through a
// WinEvent hook out of the program's process, each check's result
// announced by a live region's change, the focus staying where it was. It
// walks the picture window too: its name, each item's role, name and state,
// before and after a check and the interval, and the charts' names.

#include "form_test.h"

#include "com_pointer.h"
#include "picture_behaviour.h"
#include "picture_cases.h"
#include "picture_window.h"
#include "result_announcer.h"
#include "wide_text.h"

#include <oleacc.h>
#include <tlhelp32.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <stdexcept>

namespace windows_test {

namespace {

// The child id that means the object itself, not one of its numbered parts.
VARIANT Self()
{
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    return self;
}

// Takes ownership of the string and frees it. A null BSTR, which is how the callers start, gives
// an empty text, so a call that returned nothing reads as "".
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
    // A role may also come as a string; that, like no answer, becomes -1, which is none of the
    // system roles.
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

// Polls up to 250 times. Each round of messages ends with about 20 ms of quiet, so giving up takes
// some five seconds or more; the condition is tried once more after the last round.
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
        // Releases the references to the program's objects while the program is still running to
        // receive that.
        controls.clear();
        // No process was started, so there is nothing to close or wait for.
        if (!process.hProcess)
            return;
        if (window)
            PostMessageW(window, WM_CLOSE, 0, 0);
        EXPECT_EQ(WaitForSingleObject(process.hProcess, 10000), WAIT_OBJECT_0);
        // Starts as a failure, so the check below does not pass if the exit code cannot be read.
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

    // Looks the control up by the accessible name in its table row. The pointer still belongs to
    // the map, so the caller must not release it, and it is null if the walk found no such name.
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
    // The pointers are used without further checks below, so a missing control ends the test here.
    ASSERT_TRUE(number && check && transcript && Named(Option(1)));

    // As typed: no more than the box takes.
    BSTR value = SysAllocString(L"98765");
    EXPECT_EQ(number->put_accValue(Self(), value), S_OK);
    SysFreeString(value);
    // The fifth digit was dropped, though the call reported success.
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
    // The action may return before the other process has finished the check, so the transcript is
    // polled rather than read once.
    EXPECT_EQ(check->accDoDefaultAction(Self()), S_OK);
    EXPECT_TRUE(WaitFor([&] { return ValueOf(transcript) == underFirst; })) << ui::Narrow(ValueOf(transcript));

    EXPECT_EQ(Named(Option(1))->accDoDefaultAction(Self()), S_OK);
    EXPECT_TRUE(WaitFor([&] { return StateOf(Named(Option(1))) & STATE_SYSTEM_CHECKED; }));
    // Read only after the wait above, since choosing one option clears the other in the program's
    // own time.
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

// The role that a screen reader must hear for each kind of the picture's
// items.
long ExpectedRole(ui::PictureKind kind)
{
    switch (kind) {
    case ui::PictureKind::Label:
        return ROLE_SYSTEM_STATICTEXT;
    case ui::PictureKind::CheckBox:
        return ROLE_SYSTEM_CHECKBUTTON;
    case ui::PictureKind::CommandButton:
        return ROLE_SYSTEM_PUSHBUTTON;
    case ui::PictureKind::Text:
        return ROLE_SYSTEM_TEXT;
    case ui::PictureKind::Chart:
        return ROLE_SYSTEM_CHART;
    }
    return -1;
}

const window_cases::PictureCase& PictureCaseNamed(const char* name)
{
    for (const window_cases::PictureCase& c : window_cases::kPictureCases) {
        if (std::strcmp(c.name, name) == 0)
            return c;
    }
    throw std::logic_error(std::string("no picture case ") + name);
}

// The charts' accessible names as the shared behaviour makes them, after 27
// under the second rule and the interval under it: what the program must
// pass on.
std::map<ui::PictureItem, std::wstring> ExpectedChartNames()
{
    struct Names final : ui::PictureControls {
        std::map<ui::PictureItem, std::wstring> names;
        bool sliceAsked = false;
        void SetText(ui::PictureItem, const inductive::Text&) override {}
        void SetShown(ui::PictureItem, bool) override {}
        void DrawChart(ui::PictureItem item, const ui::PictureChart& chart) override
        {
            names[item] = ui::Widen(chart.accessibleName);
        }
        void ClearChart(ui::PictureItem item) override { names.erase(item); }
        void ScheduleSlice() override { sliceAsked = true; }
        void LoadNumber(inductive::Long, inductive::RuleIndex) override {}
    } names;
    ui::PictureBehaviour behaviour(names);
    behaviour.Start();
    behaviour.CheckEnded(window_cases::ExpectedTranscript({"", {}, 1, "27", nullptr, nullptr}), 1);
    behaviour.IntervalClicked(1);
    while (names.sliceAsked) {
        names.sliceAsked = false;
        behaviour.RunSlice();
    }
    return names.names;
}

ui::ComPointer<IAccessible> WindowObjectOf(HWND window)
{
    ui::ComPointer<IAccessible> object;
    AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_WINDOW), IID_IAccessible,
                               reinterpret_cast<void**>(object.put()));
    return object;
}

class MsaaPicture : public MsaaClient {
protected:
    void SetUp() override
    {
        MsaaClient::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(WaitFor([this] {
            picture = FindWindowW(ui::PictureWindow::kClassName, nullptr);
            DWORD owner = 0;
            GetWindowThreadProcessId(picture, &owner);
            return picture && owner == process.dwProcessId && IsWindowVisible(picture);
        })) << "the picture window did not come up";
        WalkPicture();
    }

    void TearDown() override
    {
        items.clear();
        MsaaClient::TearDown();
    }

    // From the picture window's own object to its children, and from each
    // child's window to that item's object, by the item's control id.
    void WalkPicture()
    {
        items.clear();
        const ui::ComPointer<IAccessible> root = ObjectOf(picture);
        ASSERT_TRUE(root) << "the picture window answers no accessibility client";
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
                const int index = control ? GetDlgCtrlID(control) - ui::PictureWindow::kFirstControlId : -1;
                if (control && control != picture && index >= 0 && index < static_cast<int>(ui::kPictureItems.size())) {
                    if (ui::ComPointer<IAccessible> object = ObjectOf(control))
                        items[static_cast<ui::PictureItem>(index)] = std::move(object);
                }
            }
            VariantClear(&child);
        }
    }

    IAccessible* Item(ui::PictureItem item)
    {
        const auto found = items.find(item);
        return found == items.end() ? nullptr : found->second.get();
    }

    bool Visible(ui::PictureItem item) { return Item(item) && !(StateOf(Item(item)) & STATE_SYSTEM_INVISIBLE); }

    HWND picture = nullptr;
    std::map<ui::PictureItem, ui::ComPointer<IAccessible>> items;
};

// At start: the window by its caption, every item reached with its role,
// only the interval's button shown, by its caption.
TEST_F(MsaaPicture, TheWindowAndEveryItemAtStart)
{
    // The client area's object, which a screen reader walks from, named by
    // the caption; and the window's own where oleacc makes one (Wine's
    // answers nothing).
    const ui::ComPointer<IAccessible> client = ObjectOf(picture);
    ASSERT_TRUE(client);
    EXPECT_EQ(NameOf(client.get()), ui::Widen(ui::kPictureWindow.caption));
    const ui::ComPointer<IAccessible> window = WindowObjectOf(picture);
    if (window && RoleOf(window.get()) == ROLE_SYSTEM_WINDOW) {
        EXPECT_EQ(NameOf(window.get()), ui::Widen(ui::kPictureWindow.caption));
    }
    EXPECT_EQ(items.size(), ui::kPictureItems.size());
    for (const ui::PictureRow& row : ui::kPictureItems) {
        SCOPED_TRACE(row.name);
        IAccessible* object = Item(row.item);
        ASSERT_NE(object, nullptr) << "no item " << row.name;
        EXPECT_EQ(RoleOf(object), ExpectedRole(row.kind));
        EXPECT_EQ(Visible(row.item), row.group == ui::PictureGroup::Always);
    }
    EXPECT_EQ(NameOf(Item(ui::PictureItem::IntervalButton)), L"Провери интервала [2..2002]");
    EXPECT_EQ(DefaultActionOf(Item(ui::PictureItem::IntervalButton)), L"Натискане");
}

// As a screen reader's user works: 27 under the second rule checked through
// the main window's objects, the interval through the picture's button;
// then every item is named by its text (the table's name for the
// induction), the charts by the names the behaviour gives them, and the
// check box and a record act as their default actions say.
TEST_F(MsaaPicture, EveryItemsNameAfterACheckAndTheInterval)
{
    IAccessible* number = Named(kNumberBox);
    ASSERT_TRUE(number && Named(kCheck) && Named(Option(1)));
    BSTR value = SysAllocString(L"27");
    EXPECT_EQ(number->put_accValue(Self(), value), S_OK);
    SysFreeString(value);
    EXPECT_EQ(Named(Option(1))->accDoDefaultAction(Self()), S_OK);
    ASSERT_TRUE(WaitFor([&] { return StateOf(Named(Option(1))) & STATE_SYSTEM_CHECKED; }));
    EXPECT_EQ(Named(kCheck)->accDoDefaultAction(Self()), S_OK);
    ASSERT_TRUE(WaitFor([&] { return Visible(ui::PictureItem::Steps); })) << "the check's figures did not show";
    EXPECT_EQ(Item(ui::PictureItem::IntervalButton)->accDoDefaultAction(Self()), S_OK);
    ASSERT_TRUE(WaitFor([&] { return Visible(ui::PictureItem::IntervalSummary); })) << "no interval's results";

    std::map<ui::PictureItem, std::wstring> expected;
    for (const char* name : {"27 under the second rule: its figures and where it first falls",
                             "the interval under the second rule, with its records and its induction"}) {
        for (const window_cases::ShownItem& item : PictureCaseNamed(name).items) {
            if (item.text)
                expected[item.item] = ui::Widen(item.text);
        }
    }
    for (const auto& [item, name] : ExpectedChartNames())
        expected[item] = name;
    expected[ui::PictureItem::Induction] = ui::Widen(ui::RowOf(ui::PictureItem::Induction).accessibleName);
    expected[ui::PictureItem::PointInfo] = L"";

    std::printf("The picture window as MSAA gives it: \"%s\"\n", ui::Narrow(NameOf(ObjectOf(picture).get())).c_str());
    for (const ui::PictureRow& row : ui::kPictureItems) {
        SCOPED_TRACE(row.name);
        IAccessible* object = Item(row.item);
        ASSERT_NE(object, nullptr);
        EXPECT_TRUE(Visible(row.item));
        EXPECT_EQ(RoleOf(object), ExpectedRole(row.kind));
        const std::wstring name = NameOf(object);
        ASSERT_EQ(expected.count(row.item), 1u) << "no expected name";
        EXPECT_EQ(name, expected[row.item]);
        std::printf("  %-16s role %2ld  \"%s\"\n", row.name, RoleOf(object), ui::Narrow(name).c_str());
    }
    std::fflush(stdout);
    IAccessible* induction = Item(ui::PictureItem::Induction);
    EXPECT_TRUE(StateOf(induction) & STATE_SYSTEM_READONLY);
    const std::wstring sentences = ValueOf(induction);
    EXPECT_EQ(sentences.rfind(L"Индукция: ", 0), 0u);
    EXPECT_NE(sentences.find(L"\r\n"), std::wstring::npos) << "the sentences are not a line each";

    // The check box ticked by its default action.
    IAccessible* logScale = Item(ui::PictureItem::LogScale);
    EXPECT_EQ(DefaultActionOf(logScale), L"Отмятане");
    EXPECT_EQ(logScale->accDoDefaultAction(Self()), S_OK);
    EXPECT_TRUE(WaitFor([&] { return StateOf(logScale) & STATE_SYSTEM_CHECKED; }));
    EXPECT_EQ(DefaultActionOf(logScale), L"Премахване на отметката");
    // A record's button loads its number into the main window.
    IAccessible* record = Item(ui::PictureItem::RecordFall);
    EXPECT_EQ(DefaultActionOf(record), L"Натискане");
    EXPECT_EQ(record->accDoDefaultAction(Self()), S_OK);
    EXPECT_TRUE(WaitFor([&] { return ValueOf(number) == L"703"; })) << ui::Narrow(ValueOf(number));
    EXPECT_TRUE(WaitFor([&] { return NameOf(Item(ui::PictureItem::Steps)) == L"Стъпки: 170"; }));
}

}  // namespace

}  // namespace windows_test
