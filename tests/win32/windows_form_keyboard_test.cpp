// The Windows window from the keyboard, through real keys: where the focus
// starts, the tab walks of the shared table, and what Tab into each box
// selects; zoomed, the same.

#include "form_test.h"

#include "keyboard_rules.h"
#include "start_state.h"
#include "wide_text.h"

namespace windows_test {

namespace {

struct Selection {
    DWORD start = 0;
    DWORD end = 0;
    bool operator==(const Selection& other) const { return start == other.start && end == other.end; }
};

Selection SelectionOf(HWND edit)
{
    Selection selection;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&selection.start), reinterpret_cast<LPARAM>(&selection.end));
    return selection;
}

using WindowsFormKeyboard = FormTest;

TEST_F(WindowsFormKeyboard, TheFocusStartsInTheTranscriptAtItsFirstLine)
{
    const HWND transcript = Control(kTranscript);
    EXPECT_EQ(&RowOf(kTranscript), &ui::StartFocus());
    EXPECT_EQ(GetFocus(), transcript);
    const DWORD caret = static_cast<DWORD>(ui::kStartCaret);
    EXPECT_EQ(SelectionOf(transcript), (Selection{caret, caret}));
    EXPECT_EQ(SendMessageW(transcript, EM_GETFIRSTVISIBLELINE, 0, 0), ui::kStartTopLine);
    // The rest of the statement is behind the scroll bar.
    SCROLLINFO scroll{};
    scroll.cbSize = sizeof scroll;
    scroll.fMask = SIF_ALL;
    ASSERT_TRUE(GetScrollInfo(transcript, SB_VERT, &scroll));
    EXPECT_EQ(scroll.nPos, 0);
    EXPECT_GT(scroll.nMax - scroll.nMin + 1, static_cast<int>(scroll.nPage));
}

// The selected option stands for its group; Shift+Tab walks back.
TEST_F(WindowsFormKeyboard, TabWalksTheSharedTable)
{
    for (const window_cases::TabWalk& walk : window_cases::kTabWalks) {
        SCOPED_TRACE("rule " + std::to_string(walk.selectedRule) + " selected");
        ClickOn(Option(walk.selectedRule));
        ClickOn(kTranscript);
        ASSERT_EQ(GetFocus(), Control(kTranscript));
        for (const window_cases::ControlName& expected : walk.order) {
            Press(VK_TAB);
            EXPECT_EQ(GetFocus(), Control(expected)) << window_cases::ObjectName(expected);
        }
        for (auto expected = walk.order.rbegin() + 1; expected != walk.order.rend(); ++expected) {
            Press(VK_TAB, kShift);
            EXPECT_EQ(GetFocus(), Control(*expected)) << window_cases::ObjectName(*expected);
        }
        Press(VK_TAB, kShift);
        EXPECT_EQ(GetFocus(), Control(kTranscript));
    }
}

// Zoomed, the keys do what they did at 100 %: Tab walks the same table,
// Enter in the number box checks it; the zoom's keys type nothing into a
// box.
TEST_F(WindowsFormKeyboard, ZoomedTheKeysDoWhatTheyDid)
{
    Press(VK_OEM_PLUS, kControl);
    Press(VK_OEM_PLUS, kControl);
    ASSERT_EQ(zoom.percent(), 150);
    ASSERT_EQ(form->layoutDpi(), form->dpi() * 3 / 2);
    const window_cases::TabWalk& walk = window_cases::kTabWalks.front();
    ClickOn(Option(walk.selectedRule));
    ClickOn(kTranscript);
    for (const window_cases::ControlName& expected : walk.order) {
        Press(VK_TAB);
        EXPECT_EQ(GetFocus(), Control(expected)) << window_cases::ObjectName(expected);
    }
    SetFocus(Control(kNumberBox));
    SendMessageW(Control(kNumberBox), EM_SETSEL, 1, 1);
    for (const WORD key : {static_cast<WORD>(VK_OEM_MINUS), static_cast<WORD>('0'), static_cast<WORD>(VK_OEM_PLUS)})
        Press(key, kControl);
    EXPECT_EQ(zoom.percent(), 125);
    EXPECT_EQ(Shown(kNumberBox), L"7");
    Press(VK_RETURN);
    EXPECT_EQ(GetFocus(), Control(kNumberBox));
    EXPECT_EQ(form->transcriptText(),
              window_cases::ExpectedTranscript(
                  {"", {}, static_cast<inductive::RuleIndex>(walk.selectedRule), "7", nullptr, nullptr}));
}

// Typing after Tab replaces the number.
TEST_F(WindowsFormKeyboard, TabIntoTheNumberBoxSelectsAllOfIt)
{
    ASSERT_EQ(ui::SelectionOnTabIn(RowOf(kNumberBox)), ui::TabInSelection::AllText);
    const HWND numberBox = Control(kNumberBox);
    SendMessageW(numberBox, EM_SETSEL, 0, 0);
    Press(VK_TAB);
    ASSERT_EQ(GetFocus(), numberBox);
    EXPECT_EQ(SelectionOf(numberBox), (Selection{0, 1}));
    TypeText(L"27");
    Press(VK_RETURN);
    EXPECT_EQ(Shown(kNumberBox), L"27");
    EXPECT_EQ(form->transcriptText(), window_cases::ExpectedTranscript({"", {}, 0, "27", nullptr, nullptr}));
}

// Tab leaves the transcript box, and coming back finds the caret where the
// reader left it; no Tab ever goes into its text.
TEST_F(WindowsFormKeyboard, TabLeavesTheTranscriptAndComingBackKeepsItsCaret)
{
    ASSERT_EQ(ui::SelectionOnTabIn(RowOf(kTranscript)), ui::TabInSelection::Unchanged);
    const HWND transcript = Control(kTranscript);
    ClickOn(kTranscript);
    SendMessageW(transcript, EM_SETSEL, 40, 45);
    Press(VK_TAB);
    EXPECT_EQ(GetFocus(), Control(kNumberBox));
    Press(VK_TAB, kShift);
    EXPECT_EQ(GetFocus(), transcript);
    EXPECT_EQ(SelectionOf(transcript), (Selection{40, 45}));
    EXPECT_EQ(form->transcriptText(), RowOf(kTranscript).text);
    EXPECT_EQ(Shown(kTranscript), ui::Widen(RowOf(kTranscript).text));
}

// How many pixels of the row `y` of the control, inside its edge, are not
// its background colour.
int MarkedPixels(HWND control, int y, int inset)
{
    RECT client{};
    GetClientRect(control, &client);
    const HDC dc = GetDC(control);
    const COLORREF background = GetPixel(dc, inset / 2, client.bottom / 2);
    int marked = 0;
    for (int x = inset; x < client.right - inset; ++x)
        marked += GetPixel(dc, x, y) != background;
    ReleaseDC(control, dc);
    return marked;
}

// A graphical button draws its colour itself, and the mark that shows the
// keyboard's focus with it.
TEST_F(WindowsFormKeyboard, AGraphicalButtonShowsWhenItHasTheFocus)
{
    const int inset = 4 * form->dpi() / 96;  // where the mark runs, inside the edge
    const HWND check = Control(kCheck);
    EXPECT_EQ(MarkedPixels(check, inset, inset + 2), 0);
    Press(VK_TAB);
    Press(VK_TAB);
    ASSERT_EQ(GetFocus(), check);
    EXPECT_GT(MarkedPixels(check, inset, inset + 2), 0) << "no focus mark";
    Press(VK_TAB);
    ASSERT_EQ(GetFocus(), Control(kClear));
    EXPECT_EQ(MarkedPixels(check, inset, inset + 2), 0) << "the mark stayed";
    EXPECT_GT(MarkedPixels(Control(kClear), inset, inset + 2), 0);
}

}  // namespace

}  // namespace windows_test
