// The Windows window at work, through real keys and clicks: every case of
// the shared table, the error box, and the number box's limit.

#include "form_test.h"

#include "wide_text.h"

namespace windows_test {

namespace {

using window_cases::Do;

const std::string kSevenAddOne = "Проверявам за: 7\r\n8\r\n4\r\n2\r\n1\r\n";
const std::string kSevenTripleAddOne =
    "Проверявам за: 7\r\n22\r\n11\r\n34\r\n17\r\n52\r\n26\r\n13\r\n40\r\n20\r\n10\r\n5\r\n16\r\n8\r\n4\r\n2\r\n1\r\n";

class WindowsFormBehaviour : public FormTest {
protected:
    bool Checked(int rule) const { return SendMessageW(Control(Option(rule)), BM_GETCHECK, 0, 0) == BST_CHECKED; }
};

TEST_F(WindowsFormBehaviour, StartState)
{
    EXPECT_TRUE(Checked(0));
    EXPECT_FALSE(Checked(1));
    EXPECT_EQ(form->ruleIndex(), 0);
    EXPECT_EQ(Shown(kNumberBox), L"7");
    EXPECT_EQ(form->transcriptText(), RowOf(kTranscript).text);
    EXPECT_EQ(Shown(kTranscript), ui::Widen(RowOf(kTranscript).text));
}

class EveryCase : public WindowsFormBehaviour, public testing::WithParamInterface<std::size_t> {};

// The cases that every renderer runs, through the real controls. After an
// error the box is read and closed with Return, and a check of 7 works.
TEST_P(EveryCase, OfTheSharedTable)
{
    const window_cases::BehaviourCase& c = window_cases::kBehaviourCases.at(GetParam());
    SCOPED_TRACE(c.name);
    for (const window_cases::Step& step : c.steps)
        Perform(step);
    EXPECT_EQ(form->ruleIndex(), c.rule);
    EXPECT_TRUE(Checked(c.rule));
    EXPECT_FALSE(Checked(1 - c.rule));
    EXPECT_EQ(Shown(kNumberBox), ui::Widen(c.number));
    const std::string transcript = window_cases::ExpectedTranscript(c);
    EXPECT_EQ(form->transcriptText(), transcript);
    // The EDIT holds the very text, CR LF line ends and all.
    EXPECT_EQ(Shown(kTranscript), ui::Widen(transcript));
    if (!c.error) {
        EXPECT_TRUE(watcher.boxes.empty());
        return;
    }
    ASSERT_EQ(watcher.boxes.size(), 1u);
    const SeenBox& box = watcher.boxes[0];
    EXPECT_EQ(box.caption, ui::Widen(ui::kMainWindow.caption));
    EXPECT_EQ(box.message, ui::Widen(c.error));
    EXPECT_EQ(box.buttons, std::vector<std::wstring>{L"Добре"});
    EXPECT_TRUE(box.errorIcon);
    EXPECT_FALSE(box.ownerEnabled) << "the box is modal to the window";
    EXPECT_TRUE(IsWindowEnabled(form->window()));
    // The program goes on.
    Perform({Do::Type, "7"});
    Perform({Do::PressCheck});
    EXPECT_EQ(form->transcriptText(), c.rule == 0 ? kSevenAddOne : kSevenTripleAddOne);
    EXPECT_EQ(watcher.boxes.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(WindowCases, EveryCase, testing::Range<std::size_t>(0, window_cases::kBehaviourCases.size()),
                         [](const testing::TestParamInfo<std::size_t>& info) {
                             return "case" + std::to_string(info.param);
                         });

TEST_F(WindowsFormBehaviour, EscapeClosesTheErrorBoxToo)
{
    watcher.CloseBoxesWith(VK_ESCAPE);
    Perform({Do::Type, "9e99"});
    Perform({Do::PressEnter});
    ASSERT_EQ(watcher.boxes.size(), 1u);
    EXPECT_EQ(watcher.boxes[0].message, L"Грешка при изпълнение 6: Препълване.");
    EXPECT_TRUE(IsWindowEnabled(form->window()));
    // The focus is back in the number box, where Enter was pressed.
    EXPECT_EQ(GetFocus(), Control(kNumberBox));
    Perform({Do::Type, "7"});
    Perform({Do::PressEnter});
    EXPECT_EQ(form->transcriptText(), kSevenAddOne);
}

// A graphical button tells Windows' second click of a quick pair as a
// double click: the window counts it as a press all the same.
TEST_F(WindowsFormBehaviour, EveryPressOfAButtonCounts)
{
    const UINT doubleClickTime = GetDoubleClickTime();
    // However slowly the test's keys come between the two clicks.
    SetDoubleClickTime(60000);
    ClickOn(kCheck);
    EXPECT_EQ(form->transcriptText(), kSevenAddOne);
    Perform({Do::Type, "6"});
    ClickOn(kCheck);
    SetDoubleClickTime(doubleClickTime);
    EXPECT_EQ(form->transcriptText(), "Проверявам за: 6\r\n3\r\n4\r\n2\r\n1\r\n");
}

// The pixels of the control's client area as they are on the screen, and as
// the control draws itself afresh.
std::vector<COLORREF> Pixels(HWND control, bool afresh)
{
    RECT client{};
    GetClientRect(control, &client);
    const HDC screen = GetDC(control);
    const HDC memory = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
    const HGDIOBJ old = SelectObject(memory, bitmap);
    if (afresh)
        SendMessageW(control, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT | PRF_ERASEBKGND);
    else
        BitBlt(memory, 0, 0, client.right, client.bottom, screen, 0, 0, SRCCOPY);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < client.bottom; ++y) {
        for (int x = 0; x < client.right; ++x)
            pixels.push_back(GetPixel(memory, x, y));
    }
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(control, screen);
    return pixels;
}

// A new transcript scrolls the box back to its start: what it shows then is
// the new text, not pixels of the old one moved along.
TEST_F(WindowsFormBehaviour, TheTranscriptShowsTheNewTextAfterScrollingBack)
{
    Perform({Do::ChooseRule, "", 1});
    Perform({Do::Type, "27"});
    Perform({Do::PressCheck});
    const HWND transcript = Control(kTranscript);
    ClickOn(kTranscript);
    Press(VK_END, kControl);
    ASSERT_GT(SendMessageW(transcript, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
    Perform({Do::Type, "7"});
    Perform({Do::PressCheck});
    EXPECT_EQ(SendMessageW(transcript, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
    EXPECT_EQ(Pixels(transcript, false), Pixels(transcript, true));
}

TEST_F(WindowsFormBehaviour, TheNumberBoxTakesFourCharactersNotBytes)
{
    Perform({Do::Type, "абвгд"});
    EXPECT_EQ(Shown(kNumberBox), L"абвг");
}

TEST_F(WindowsFormBehaviour, TheLockedTranscriptTakesNoTyping)
{
    ClickOn(kTranscript);
    ASSERT_EQ(GetFocus(), Control(kTranscript));
    TypeText(L"12");
    Press(VK_BACK);
    Press(VK_DELETE);
    Press(VK_RETURN);
    EXPECT_EQ(form->transcriptText(), RowOf(kTranscript).text);
    EXPECT_EQ(Shown(kTranscript), ui::Widen(RowOf(kTranscript).text));
}

TEST_F(WindowsFormBehaviour, ARuleChosenWithTheArrowKeysIsUsed)
{
    ClickOn(Option(0));
    Press(VK_DOWN);
    EXPECT_EQ(GetFocus(), Control(Option(1)));
    EXPECT_TRUE(Checked(1));
    EXPECT_FALSE(Checked(0));
    EXPECT_EQ(form->ruleIndex(), 1);
    ClickOn(kCheck);
    EXPECT_EQ(form->transcriptText(), kSevenTripleAddOne);

    // Back to the options with Shift+Tab; the group goes round.
    Press(VK_TAB, kShift);
    Press(VK_TAB, kShift);
    Press(VK_TAB, kShift);
    EXPECT_EQ(GetFocus(), Control(Option(1)));
    Press(VK_RIGHT);
    EXPECT_TRUE(Checked(0));
    EXPECT_EQ(form->ruleIndex(), 0);
    Press(VK_UP);
    EXPECT_TRUE(Checked(1));
    EXPECT_EQ(form->ruleIndex(), 1);
    Press(VK_LEFT);
    EXPECT_TRUE(Checked(0));
    EXPECT_EQ(form->ruleIndex(), 0);
    ClickOn(kCheck);
    EXPECT_EQ(form->transcriptText(), kSevenAddOne);
}

}  // namespace

}  // namespace windows_test
