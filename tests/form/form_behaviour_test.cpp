// The window's behaviour and the facts that every renderer shares, without
// any renderer: the event procedures over controls kept in memory, the
// error boundary, the keyboard rules, the start state, the places at every
// DPI and the context menu's words.

#include "context_menu.h"
#include "form_behaviour.h"
#include "form_layout.h"
#include "keyboard_rules.h"
#include "memory_window.h"
#include "result_announcement.h"
#include "start_state.h"
#include "window_cases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using form_test::MemoryControls;
using form_test::MemoryWindow;
using form_test::Row;
using window_cases::Do;

// GoogleTest builds a new fixture for each test, and MemoryWindow's constructor calls Load, so a
// test begins with a freshly loaded window and need not load it itself.
class FormBehaviourTest : public testing::Test {
protected:
    // Goes through the window and not straight to the behaviour, so that choosing a rule moves the
    // option control as well as reporting the click.
    void Perform(const window_cases::Step& step) { window.Perform(step); }

    // Must stay above the two references: members are initialised in the order of declaration, and
    // both refer to parts of this one.
    MemoryWindow window;
    MemoryControls& controls = window.controls;
    ui::FormBehaviour& behaviour = window.behaviour;
};

TEST_F(FormBehaviourTest, LoadSelectsTheFirstRule)
{
    EXPECT_EQ(behaviour.ruleIndex(), inductive::kRuleAddOne);
    // The option in memory starts at -1, so 0 shows that Load really made the selection.
    EXPECT_EQ(controls.selected, 0);
    EXPECT_EQ(controls.number, "7");
}

TEST_F(FormBehaviourTest, EveryCaseOfTheWindow)
{
    for (const window_cases::BehaviourCase& c : window_cases::kBehaviourCases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own window, since its steps assume the start state; the fixture's
        // window is not used here.
        MemoryWindow fresh;
        for (const window_cases::Step& step : c.steps) {
            // The counter runs on across steps, so the limit is tested on the difference. A check
            // of 7 writes five lines into the box and may still cause just one redraw.
            const int showsBefore = fresh.controls.box.shows;
            fresh.Perform(step);
            // However many lines a check writes, the control is redrawn at
            // most once per event.
            EXPECT_LE(fresh.controls.box.shows - showsBefore, 1);
        }
        EXPECT_EQ(fresh.behaviour.ruleIndex(), c.rule);
        EXPECT_EQ(fresh.controls.number, c.number);
        const inductive::Text expected = window_cases::ExpectedTranscript(c);
        EXPECT_EQ(fresh.controls.box.ReadText(), expected);
        // ReadText gives the text the box holds, shown the text last passed to the control.
        // Comparing both proves that no change is still waiting to be drawn when the steps are
        // over.
        EXPECT_EQ(fresh.controls.box.shown, expected);
        // A case without an error message must open no box. The continue also keeps such a case
        // from indexing the empty list below.
        if (!c.error) {
            EXPECT_TRUE(fresh.controls.errorBoxes.empty());
            continue;
        }
        // An ASSERT, because the next lines read element 0.
        ASSERT_EQ(fresh.controls.errorBoxes.size(), 1u);
        EXPECT_EQ(fresh.controls.errorBoxes[0].caption, ui::kMainWindow.caption);
        EXPECT_EQ(fresh.controls.errorBoxes[0].message, c.error);
        EXPECT_EQ(fresh.controls.errorBoxes[0].okCaption, "Добре");
        // The box opens once the control shows what the check wrote.
        EXPECT_EQ(fresh.controls.shownWhenTheErrorBoxOpened[0], expected);
    }
}

TEST_F(FormBehaviourTest, EveryCheckWithoutAnErrorIsAnnouncedOnceTheBoxShowsIt)
{
    for (const window_cases::BehaviourCase& c : window_cases::kBehaviourCases) {
        SCOPED_TRACE(c.name);
        MemoryWindow fresh;
        for (const window_cases::Step& step : c.steps) {
            // Both lists grow over the whole case, so their sizes are noted before the step to
            // tell what this step alone added.
            const std::size_t errorsBefore = fresh.controls.errorBoxes.size();
            const std::size_t before = fresh.controls.announcements.size();
            fresh.Perform(step);
            // Of the steps, just these two run a check. Typing, pasting, choosing a rule and
            // clearing must announce nothing.
            const bool checked = step.what == Do::PressCheck || step.what == Do::PressEnter;
            const bool failed = fresh.controls.errorBoxes.size() > errorsBefore;
            // One announcement for a check that succeeded, none for any other step or for a failed
            // check. It is an ASSERT because the counts of later steps build on it.
            ASSERT_EQ(fresh.controls.announcements.size(), before + (checked && !failed ? 1 : 0));
            if (fresh.controls.announcements.size() > before) {
                EXPECT_EQ(fresh.controls.announcements.back(), ui::ResultAnnouncement(fresh.controls.box.ReadText()));
                // MemoryControls records the shown text at the moment of the announcement. If the
                // announcement came before the redraw, this copy would still hold the old text.
                EXPECT_EQ(fresh.controls.shownWhenAnnounced.back(), fresh.controls.box.ReadText());
            }
        }
    }
}

TEST_F(FormBehaviourTest, TheScreenReaderCasesAnnounceWhatTheySay)
{
    for (const window_cases::AnnouncementCase& c : window_cases::kAnnouncementCases) {
        SCOPED_TRACE(c.name);
        MemoryWindow fresh;
        for (const window_cases::Step& step : c.steps)
            fresh.Perform(step);
        // Collects the sentences over the whole case and compares the list at once, so a missing,
        // extra or misplaced announcement fails.
        std::vector<std::string> heard;
        for (const std::vector<inductive::Text>& lines : fresh.controls.announcements)
            heard.push_back(ui::AnnouncementSentence(lines));
        EXPECT_EQ(heard, c.announcements);
    }
}

TEST_F(FormBehaviourTest, OptionClickSetsTheRuleAndChangesNoText)
{
    // Fills the transcript first, so that there is a text which the click on the option could
    // wrongly change.
    Perform({Do::PressCheck});
    const inductive::Text before = controls.box.ReadText();
    Perform({Do::ChooseRule, "", 1});
    EXPECT_EQ(behaviour.ruleIndex(), inductive::kRuleTripleAddOne);
    EXPECT_EQ(controls.box.ReadText(), before);
    EXPECT_EQ(controls.number, "7");
}

TEST_F(FormBehaviourTest, AnotherCommandIndexDoesNothing)
{
    const inductive::Text before = controls.box.ReadText();
    // Called on the behaviour directly, because the steps know just the check and clear buttons.
    // Indices on both sides of the valid ones are tried.
    behaviour.CommandClicked(2);
    behaviour.CommandClicked(-1);
    EXPECT_EQ(controls.box.ReadText(), before);
    EXPECT_EQ(controls.number, "7");
    EXPECT_TRUE(controls.errorBoxes.empty());
}

TEST_F(FormBehaviourTest, AnyExceptionEndsInTheErrorBoxNotInTheEventLoop)
{
#ifdef __EMSCRIPTEN__
    // Returns from the test at once, so the throwing call below is never made in such a build.
    GTEST_SKIP() << "the page is built without exception catching: a throw there ends the program";
#endif
    // From here NumberText throws, which makes the check fail while it reads its input.
    controls.numberTextThrows = true;
    EXPECT_NO_THROW(behaviour.CommandClicked(ui::kCheckButton));
    ASSERT_EQ(controls.errorBoxes.size(), 1u);
    // The message is a fixed opening followed by the exception's own what() text.
    EXPECT_EQ(controls.errorBoxes[0].message, "Неочаквана грешка: the control is gone");
    controls.numberTextThrows = false;
    // The boundary must leave the behaviour usable: once the control answers again, the next check
    // works as usual.
    Perform({Do::PressCheck});
    EXPECT_EQ(controls.box.ReadText(), "Проверявам за: 7\r\n8\r\n4\r\n2\r\n1\r\n");
}

TEST_F(FormBehaviourTest, OnlyEnterInTheNumberBoxIsAnswered)
{
    for (const ui::ControlRow& row : ui::kControls) {
        // Compares the characters, since equal names need not share one address.
        const bool numberBox = std::strcmp(row.name, "Text2") == 0;
        // Read anew for each row: the rows after Text2 must leave the transcript that Enter has
        // just written, not an empty one.
        const inductive::Text before = controls.box.ReadText();
        // The result says whether the key was handled. For the number box the same call also runs
        // the check.
        EXPECT_EQ(behaviour.KeyPressed(row, ui::Key::Enter), numberBox) << row.name << row.index;
        if (!numberBox) {
            EXPECT_EQ(controls.box.ReadText(), before) << row.name << row.index;
        }
    }
    EXPECT_EQ(controls.box.ReadText(), "Проверявам за: 7\r\n8\r\n4\r\n2\r\n1\r\n");
}

TEST(KeyboardRules, TabStopsFollowTheTableAndTheSelectedOption)
{
    std::vector<std::string> stops;
    for (int selected = 0; selected < 2; ++selected) {
        stops.clear();
        for (const ui::ControlRow& row : ui::kControls) {
            // The second argument says whether this row is the selected option, the third whether
            // its group has a selected one at all. With a selection, the other option must drop
            // out of the Tab order.
            if (ui::IsTabStop(row, row.kind == ui::ControlKind::OptionButton && row.index == selected, true))
                stops.push_back(window_cases::ObjectName({row.name, row.index}));
        }
        // The walk from the transcript box ends back at it.
        std::vector<std::string> walk{"Text1_0"};
        // One walk is listed for each selected option; at() throws if a walk is missing instead of
        // reading past the table.
        for (const window_cases::ControlName& control :
             window_cases::kTabWalks.at(static_cast<std::size_t>(selected)).order)
            walk.push_back(window_cases::ObjectName(control));
        // The listed order ends with Text1_0, which already stands at the front, so the second
        // mention is removed.
        walk.pop_back();
        EXPECT_EQ(stops, walk);
    }
    // While no option is selected, each is a stop: the group stays reachable.
    EXPECT_TRUE(ui::IsTabStop(Row("Option1", 1), false, false));
    EXPECT_FALSE(ui::TakesFocus(Row("Label1", 0)));
    EXPECT_FALSE(ui::TakesFocus(Row("Frame1", ui::kNoIndex)));
}

TEST(KeyboardRules, TabIntoTheNumberBoxSelectsItAndIntoTheTranscriptKeepsTheCaret)
{
    // With the whole number selected, typing replaces it; in the transcript a new selection would
    // move the reader away from the caret's place.
    EXPECT_EQ(ui::SelectionOnTabIn(Row("Text2", ui::kNoIndex)), ui::TabInSelection::AllText);
    EXPECT_EQ(ui::SelectionOnTabIn(Row("Text1", 0)), ui::TabInSelection::Unchanged);
    EXPECT_TRUE(ui::kTabLeavesTextBoxes);
}

// What a screen reader is told: the header line and the last value, in the
// transcript's own words; nothing of an empty box.
TEST(ResultAnnouncement, TheHeaderLineAndTheLastValue)
{
    using Lines = std::vector<inductive::Text>;
    EXPECT_EQ(ui::ResultAnnouncement("Проверявам за: 7\r\n8\r\n4\r\n2\r\n1\r\n"), (Lines{"Проверявам за: 7", "1"}));
    EXPECT_EQ(ui::ResultAnnouncement("Проверявам за: 6\r\n3\r\n"), (Lines{"Проверявам за: 6", "3"}));
    // The header is also the last line here, and must be given once, not twice.
    EXPECT_EQ(ui::ResultAnnouncement("Проверявам за: 0\r\n"), (Lines{"Проверявам за: 0"}));
    EXPECT_EQ(ui::ResultAnnouncement(""), Lines{});
    // A line that an error cut short counts as it stands.
    EXPECT_EQ(ui::ResultAnnouncement("Проверявам за: 3\r\n10"), (Lines{"Проверявам за: 3", "10"}));
    // The parts are joined by a comma and a blank; one part alone gets no separator, and no parts
    // give an empty text.
    EXPECT_EQ(ui::AnnouncementSentence({"Проверявам за: 27", "1"}), "Проверявам за: 27, 1");
    EXPECT_EQ(ui::AnnouncementSentence({"Проверявам за: 1"}), "Проверявам за: 1");
    EXPECT_EQ(ui::AnnouncementSentence({}), "");
}

TEST(StartState, TheFocusIsInTheTranscriptAtItsFirstLine)
{
    // Compares addresses: StartFocus must return the row of the control table itself, not an equal
    // copy.
    EXPECT_EQ(&ui::StartFocus(), &Row("Text1", 0));
    EXPECT_EQ(ui::kStartCaret, 0);
    EXPECT_EQ(ui::kStartTopLine, 0);
}

// Every control's box at every tested DPI, from the window's design: each
// edge rounded to the nearest pixel, an option's from its frame's corner.
TEST(Layout, EveryBoxAtEveryDpi)
{
    // A twip is 1/1440 inch. Adding 0.5 and cutting the fraction rounds to the nearest pixel for
    // values that are not negative: 90 twips at 120 DPI are 7.5 pixels and become 8.
    const auto pixels = [](int twips, int dpi) { return static_cast<int>(twips * dpi / 1440.0 + 0.5); };
    for (const int dpi : window_cases::kLayoutDpis) {
        for (const window_cases::Placement& p : window_cases::kPlacements) {
            SCOPED_TRACE(window_cases::ObjectName(p.control) + " at " + std::to_string(dpi) + " DPI");
            const ui::ControlRow& row = Row(p.control.name, p.control.index);
            const ui::PixelBox box = ui::BoxInContainer(row, dpi);
            EXPECT_EQ(box.left, pixels(p.left, dpi));
            EXPECT_EQ(box.top, pixels(p.top, dpi));
            EXPECT_EQ(box.width, pixels(p.width, dpi));
            EXPECT_EQ(box.height, pixels(p.height, dpi));
            // Null means that the control lies directly in the window. The outer box is then all
            // zeros, and both boxes must agree.
            const ui::ControlRow* container = ui::ContainerOf(row);
            const ui::PixelBox inWindow = ui::BoxInWindow(row, dpi);
            const ui::PixelBox outer = container ? ui::BoxInContainer(*container, dpi) : ui::PixelBox{0, 0, 0, 0};
            // Adds two positions that are already rounded. Rounding the sum of the twips could
            // differ: at 120 DPI, 90 and 90 twips give 8 + 8 = 16 pixels, but 180 twips give 15.
            EXPECT_EQ(inWindow.left, outer.left + box.left);
            EXPECT_EQ(inWindow.top, outer.top + box.top);
            EXPECT_EQ(inWindow.width, box.width);
            EXPECT_EQ(inWindow.height, box.height);
        }
    }
    EXPECT_STREQ(Row("Option1", 1).container, "Frame1");
    EXPECT_EQ(ui::ContainerOf(Row("Option1", 1)), &Row("Frame1", ui::kNoIndex));
}

TEST(Layout, TheWindowKeepsItsPhysicalSize)
{
    for (const window_cases::WindowSize& size : window_cases::kWindowSizes) {
        // The twips stay fixed while the pixels grow with the DPI, which keeps the size in inches
        // the same.
        EXPECT_EQ(ui::TwipsToPixels(ui::kMainWindow.clientWidth, size.dpi), size.width) << size.dpi;
        EXPECT_EQ(ui::TwipsToPixels(ui::kMainWindow.clientHeight, size.dpi), size.height) << size.dpi;
    }
}

TEST(Layout, FontSizesInPixels)
{
    // A point is 1/72 inch: 12 * 96 / 72 = 16.
    EXPECT_EQ(ui::PointsToPixels(12, 96), 16);
    EXPECT_EQ(ui::PointsToPixels(14.25, 96), 19);
    EXPECT_EQ(ui::PointsToPixels(12, 120), 20);
    // 14.25 * 144 / 72 = 28.5, the case that pins the rounding: a half goes up to 29, where
    // truncating or rounding to even would give 28.
    EXPECT_EQ(ui::PointsToPixels(14.25, 144), 29);
    EXPECT_EQ(ui::PointsToPixels(12, 192), 32);
}

std::string WithoutAccessKey(const char* caption)
{
    std::string entry = caption;
    // remove() moves the kept bytes forward and erase() cuts off the rest. Working on bytes is
    // sound here, because '&' is ASCII and cannot occur inside a longer UTF-8 character.
    entry.erase(std::remove(entry.begin(), entry.end(), '&'), entry.end());
    return entry;
}

TEST(ContextMenu, TheWordsOfEachBoxsMenu)
{
    for (const window_cases::ContextMenuCase& menu : window_cases::kContextMenus) {
        // The settings are bit flags, so the result of the mask is turned into a plain yes or no.
        const bool locked = Row(menu.control.name, menu.control.index).settings & ui::kLocked;
        std::vector<std::string> entries;
        for (const ui::ContextMenuEntry& entry : ui::kTextBoxMenu) {
            // A locked box lists just the entries that leave its text alone; an unlocked one lists
            // the whole menu, in the table's order.
            if (!locked || !entry.changesText)
                entries.push_back(WithoutAccessKey(entry.caption));
        }
        EXPECT_EQ(entries, menu.entries) << menu.control.name;
    }
}

// The access key's letter, folded to lower case: a Latin letter, or a
// Cyrillic one (two bytes of UTF-8).
char32_t AccessKey(const std::string& caption)
{
    // The caller must make sure that there is a mark. Without one, find gives npos, and adding 1
    // wraps around to the caption's first byte.
    const std::size_t mark = caption.find('&');
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(caption.at(i)); };
    char32_t key = byte(mark + 1);
    // From 0xC0 on, the byte opens a two-byte character: five bits come from it and six from the
    // next. "К" is 0xD0 0x9A, which gives 0x400 + 0x1A = 0x41A.
    if (key >= 0xC0)
        key = ((key & 0x1F) << 6) | (byte(mark + 2) & 0x3F);
    // In both alphabets the small letter lies 0x20 above its capital: "К" 0x41A becomes 0x43A, and
    // "C" 0x43 becomes 0x63.
    if ((key >= U'А' && key <= U'Я') || (key >= U'A' && key <= U'Z'))
        key += 0x20;
    return key;
}

TEST(ContextMenu, AccessKeysAreOnePerEntryAndDistinct)
{
    std::vector<char32_t> keys;
    for (const ui::ContextMenuEntry& entry : ui::kTextBoxMenu) {
        const std::string caption = entry.caption;
        // AccessKey relies on this, so a caption with no mark or with several ends the test before
        // it is called.
        ASSERT_EQ(std::count(caption.begin(), caption.end(), '&'), 1) << caption;
        const char32_t key = AccessKey(caption);
        // Looked up before it is added, so a key is compared with the earlier entries and not with
        // itself. Since letters are folded, a capital and its small letter count as the same key.
        EXPECT_EQ(std::find(keys.begin(), keys.end(), key), keys.end()) << caption;
        keys.push_back(key);
    }
}

}  // namespace
