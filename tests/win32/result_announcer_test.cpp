// The result's accessible object on its own: marked polite for UI
// Automation (which Wine ignores, so the call is shown here through the
// announcer's seam) once a screen reader asks, not before, and once only;
// named by each announcement, out of the tab order and never seen.

#include "result_announcer.h"

#include <gtest/gtest.h>

#include <oleacc.h>

#include <string>
#include <vector>

namespace windows_test {

namespace {

struct PropertyCall {
    HWND window;
    DWORD objectId;
    DWORD childId;
    GUID property;
    VARTYPE type;
    LONG value;
};

class ResultAnnouncerTest : public testing::Test {
protected:
    void SetUp() override
    {
        parent = CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
        ASSERT_TRUE(parent);
    }
    void TearDown() override { DestroyWindow(parent); }

    HWND parent = nullptr;
    std::vector<PropertyCall> calls;
};

TEST_F(ResultAnnouncerTest, TheObjectIsMarkedPoliteForUiAutomationWhenAScreenReaderAsks)
{
    const ui::ResultAnnouncer announcer(
        parent, [this](HWND window, DWORD objectId, DWORD childId, const GUID& property, const VARIANT& value) {
            calls.push_back({window, objectId, childId, property, value.vt, value.lVal});
            return S_OK;
        });
    EXPECT_TRUE(calls.empty()) << "marked before any screen reader asked";
    // As a client's AccessibleObjectFromWindow asks it.
    SendMessageW(announcer.window(), WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].window, announcer.window());
    EXPECT_EQ(calls[0].objectId, static_cast<DWORD>(OBJID_CLIENT));
    EXPECT_EQ(calls[0].childId, static_cast<DWORD>(CHILDID_SELF));
    // LiveSetting_Property_GUID, as UIAutomationCoreApi.h has it.
    const GUID liveSetting = {0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
    EXPECT_TRUE(IsEqualGUID(calls[0].property, liveSetting));
    EXPECT_EQ(calls[0].type, VT_I4);
    EXPECT_EQ(calls[0].value, 1);  // Polite
    SendMessageW(announcer.window(), WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT));
    EXPECT_EQ(calls.size(), 1u) << "marked again";
}

// The window marks it when a screen reader first asks the window or one of
// its controls: before the reader comes to the result's object.
TEST_F(ResultAnnouncerTest, AFirstQuestionElsewhereMarksItOnce)
{
    ui::ResultAnnouncer announcer(parent, [this](HWND window, DWORD, DWORD, const GUID&, const VARIANT& value) {
        calls.push_back({window, 0, 0, {}, value.vt, value.lVal});
        return S_OK;
    });
    announcer.MarkPolite();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].window, announcer.window());
    EXPECT_EQ(calls[0].value, 1);
    announcer.MarkPolite();
    SendMessageW(announcer.window(), WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT));
    EXPECT_EQ(calls.size(), 1u);
}

// The window goes before the object in the window's own order (the
// window's controls are destroyed with it); here the object goes first, and
// the window, still there, no longer reaches it.
TEST_F(ResultAnnouncerTest, TheWindowOutlivesTheObject)
{
    HWND window = nullptr;
    {
        const ui::ResultAnnouncer announcer(parent, [this](HWND, DWORD, DWORD, const GUID&, const VARIANT&) {
            calls.push_back({});
            return S_OK;
        });
        window = announcer.window();
    }
    ASSERT_TRUE(IsWindow(window));
    SendMessageW(window, WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT));
    EXPECT_TRUE(calls.empty());
}

TEST_F(ResultAnnouncerTest, WhereThePropertyCannotBeSetTheObjectStillAnnounces)
{
    ui::ResultAnnouncer announcer(parent, [](HWND, DWORD, DWORD, const GUID&, const VARIANT&) { return E_NOTIMPL; });
    announcer.Announce(L"Проверявам за: 27, 1");
    wchar_t name[64]{};
    GetWindowTextW(announcer.window(), name, 64);
    EXPECT_EQ(std::wstring(name), L"Проверявам за: 27, 1");
}

TEST_F(ResultAnnouncerTest, NeverSeenNorATabStop)
{
    const ui::ResultAnnouncer announcer(parent);
    RECT box{};
    GetWindowRect(announcer.window(), &box);
    EXPECT_TRUE(IsRectEmpty(&box));
    EXPECT_FALSE(GetWindowLongW(announcer.window(), GWL_STYLE) & WS_TABSTOP);
    EXPECT_EQ(GetDlgCtrlID(announcer.window()), ui::ResultAnnouncer::kControlId);
}

}  // namespace

}  // namespace windows_test
