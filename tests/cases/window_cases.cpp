/*
 * Fills the tables of steps and expected results that the window tests read, and resolves a
 * control's name and index to its object name or layout row. A behaviour row gives its transcript
 * either as a literal or as nullptr, in which case ExpectedTranscript runs the engine on the
 * number and rule the row ends with. The rows assume a window that opens with 7 in the number box
 * and the first rule chosen, as the first case presses the button at once. The header must stay
 * included here, because its extern declarations give these const vectors external linkage.
 */
#include "window_cases.h"

#include <cstring>
#include <stdexcept>

namespace window_cases {

namespace {

constexpr int kNo = ui::kNoIndex;

// The first line names the number checked and each later line holds one term, with CR LF after the
// last one too. Here 7 is odd and gives 7 + 1 = 8, which then halves to 4, 2 and 1.
const char* const kSevenAddOne = "Проверявам за: 7\r\n8\r\n4\r\n2\r\n1\r\n";
// An odd term goes to three times itself plus one: 7 gives 22, 22 halves to 11, 11 gives 34, and
// so on down to 1.
const char* const kSevenTripleAddOne =
    "Проверявам за: 7\r\n22\r\n11\r\n34\r\n17\r\n52\r\n26\r\n13\r\n40\r\n20\r\n10\r\n5\r\n16\r\n8\r\n4\r\n2\r\n1\r\n";
// Expected for a typed -6: the first line has lost the sign, then 6 halves to 3, and 3 + 1 = 4
// halves to 2 and 1.
const char* const kSixAddOne = "Проверявам за: 6\r\n3\r\n4\r\n2\r\n1\r\n";
// A text that reads as 0, such as "" or "abc", leaves the first line with no terms after it.
const char* const kZero = "Проверявам за: 0\r\n";
// The 6 is the error number of an overflow, not the number being checked.
const char* const kOverflow = "Грешка при изпълнение 6: Препълване.";

}  // namespace

// clang-format off
const std::vector<BehaviourCase> kBehaviourCases{
    {"Провери at once: 7 under the first rule",
     {{Do::PressCheck}}, 0, "7", kSevenAddOne, nullptr},
    {"the second rule replaces the transcript",
     {{Do::PressCheck}, {Do::ChooseRule, "", 1}, {Do::PressCheck}}, 1, "7", kSevenTripleAddOne, nullptr},
    {"choosing a rule alone changes no text",
     {{Do::PressCheck}, {Do::ChooseRule, "", 1}}, 1, "7", kSevenAddOne, nullptr},
    {"back to the first rule",
     {{Do::ChooseRule, "", 1}, {Do::PressCheck}, {Do::ChooseRule, "", 0}, {Do::PressCheck}}, 0, "7", kSevenAddOne, nullptr},
    {"two checks give one transcript",
     {{Do::ChooseRule, "", 1}, {Do::PressCheck}, {Do::PressCheck}}, 1, "7", kSevenTripleAddOne, nullptr},
    {"the empty input",
     {{Do::Type, ""}, {Do::PressCheck}}, 0, "", kZero, nullptr},
    {"1", {{Do::Type, "1"}, {Do::PressCheck}}, 0, "1", "Проверявам за: 1\r\n", nullptr},
    {"-6", {{Do::Type, "-6"}, {Do::PressCheck}}, 0, "-6", kSixAddOne, nullptr},
    {"2.5", {{Do::Type, "2.5"}, {Do::PressCheck}}, 0, "2.5", "Проверявам за: 2.5\r\n1\r\n", nullptr},
    {"abc", {{Do::Type, "abc"}, {Do::PressCheck}}, 0, "abc", kZero, nullptr},
    {"Изчисти empties both boxes and keeps the rule",
     {{Do::ChooseRule, "", 1}, {Do::PressCheck}, {Do::PressClear}}, 1, "", "", nullptr},
    {"Изчисти, then Провери",
     {{Do::PressCheck}, {Do::PressClear}, {Do::PressCheck}}, 0, "", kZero, nullptr},
    {"Enter in the number box checks",
     {{Do::Type, "-6"}, {Do::PressEnter}}, 0, "-6", kSixAddOne, nullptr},
    {"Enter under the second rule",
     {{Do::ChooseRule, "", 1}, {Do::Type, "27"}, {Do::PressEnter}}, 1, "27", nullptr, nullptr},
    {"a fifth typed character is ignored",
     {{Do::Type, "12345"}, {Do::PressCheck}}, 0, "1234", nullptr, nullptr},
    {"a pasted long text is cut to 4",
     {{Do::ChooseRule, "", 1}, {Do::Paste, "98765432"}, {Do::PressCheck}}, 1, "9876", nullptr, nullptr},
    {"the longest transcript is shown whole",
     {{Do::ChooseRule, "", 1}, {Do::Type, "68e7"}, {Do::PressCheck}}, 1, "68e7", nullptr, nullptr},
    {"9e99 overflows at the start: the box stays empty",
     {{Do::Type, "9e99"}, {Do::PressCheck}}, 0, "9e99", "", kOverflow},
    {"9e99 after a check of 7 empties the box",
     {{Do::PressCheck}, {Do::Type, "9e99"}, {Do::PressCheck}}, 0, "9e99", "", kOverflow},
    {"3e9 by Enter under the second rule overflows",
     {{Do::ChooseRule, "", 1}, {Do::Type, "3e9"}, {Do::PressEnter}}, 1, "3e9", "", kOverflow},
};

// A finished check is announced as its first line and its last term, so 27 gives "27, 1" under
// either rule and the terms between are not heard. For 1 no term follows, hence no comma. An empty
// list expects silence.
const std::vector<AnnouncementCase> kAnnouncementCases{
    {"27 under the first rule", {{Do::Type, "27"}, {Do::PressCheck}}, {"Проверявам за: 27, 1"}},
    {"27 under the second rule", {{Do::ChooseRule, "", 1}, {Do::Type, "27"}, {Do::PressCheck}}, {"Проверявам за: 27, 1"}},
    {"1, where the check stops at once", {{Do::Type, "1"}, {Do::PressCheck}}, {"Проверявам за: 1"}},
    {"the same number checked again is heard again",
     {{Do::Type, "6"}, {Do::PressCheck}, {Do::PressCheck}}, {"Проверявам за: 6, 1", "Проверявам за: 6, 1"}},
    {"Изчисти says nothing", {{Do::Type, "2.5"}, {Do::PressCheck}, {Do::PressClear}}, {"Проверявам за: 2.5, 1"}},
    {"an overflow: the error box alone speaks", {{Do::Type, "9e99"}, {Do::PressCheck}}, {}},
};

// The 96 DPI row scaled by dpi / 96, halves rounded up: at 120, 467 * 1.25 = 583.75 gives 584 and
// 278 * 1.25 = 347.5 gives 348.
const std::vector<WindowSize> kWindowSizes{
    {96, 467, 278}, {120, 584, 348}, {144, 701, 417}, {192, 934, 556},
};

// At 96 DPI a pixel is 15 twips, so Text1 is 6735 / 15 = 449 pixels wide. The options are placed
// from the corner of Frame1, which puts their left edge at 240 + 120 = 360 twips in the window.
const std::vector<Placement> kPlacements{
    {{"Text1", 0}, 240, 1800, 6735, 2295},
    {{"Label1", 0}, 1080, 0, 4575, 375},
    {{"Text2", kNo}, 4080, 480, 1455, 495},
    {{"Command1", ui::kCheckButton}, 2760, 1080, 1575, 495},
    {{"Command1", ui::kClearButton}, 5280, 1080, 1575, 495},
    {{"Frame1", kNo}, 240, 480, 2175, 1095},
    {{"Option1", ui::kAddOneOption}, 120, 300, 1935, 350},
    {{"Option1", ui::kTripleAddOneOption}, 120, 650, 1935, 350},
};

// The same DPIs as the rows of kWindowSizes; one added here needs a row there to have an expected
// window size.
const std::vector<int> kLayoutDpis{96, 120, 144, 192};

// The walks differ in the option alone, since the group is one Tab stop, held by the chosen
// option.
const std::vector<TabWalk> kTabWalks{
    {0, {{"Text2", kNo}, {"Command1", ui::kCheckButton}, {"Command1", ui::kClearButton}, {"Option1", ui::kAddOneOption}, {"Text1", 0}}},
    {1, {{"Text2", kNo}, {"Command1", ui::kCheckButton}, {"Command1", ui::kClearButton}, {"Option1", ui::kTripleAddOneOption}, {"Text1", 0}}},
};

const std::vector<ContextMenuCase> kContextMenus{
    {{"Text2", kNo},
     {"Отмяна", "Повтаряне", "Изрязване", "Копиране", "Поставяне", "Изтриване", "Избиране на всичко"},
     {}},
    // The locked transcript box offers only what does not change its text,
    // and on the desktop the picture window.
    {{"Text1", 0}, {"Копиране", "Избиране на всичко"}, {"Доказателството в картина"}},
};
// clang-format on

std::string ObjectName(const ControlName& control)
{
    std::string name = control.name;
    // Index 0 is a real array index and keeps its suffix, so the test is against kNoIndex and not
    // against 0.
    if (control.index != ui::kNoIndex)
        name += "_" + std::to_string(control.index);
    return name;
}

const ui::ControlRow& RowOf(const ControlName& control)
{
    for (const ui::ControlRow& row : ui::kControls) {
        // strcmp compares the characters, because equal names in separate literals may have
        // different addresses. The index must match too: Command1 and Option1 each name two
        // controls.
        if (std::strcmp(row.name, control.name) == 0 && row.index == control.index)
            return row;
    }
    throw std::logic_error("no control " + ObjectName(control));
}

inductive::Text ExpectedTranscript(const BehaviourCase& c)
{
    // An empty literal is not nullptr: the overflow cases return "" here and never reach the
    // engine.
    if (c.transcript)
        return c.transcript;
    // The engine gets the number left in the box, not the one typed: for "12345" it checks "1234",
    // so a window that let the fifth character through would show a different transcript.
    inductive::MemoryBox box;
    // What the check leaves in the box, also where it overflows.
    static_cast<void>(inductive::CheckNumber(c.number, c.rule, box));
    return box.ReadText();
}

}  // namespace window_cases
