// Prints what the description and the engine say, for the page's build and
// its tests, independent of any renderer:
//   form_facts table             the window and its controls as JSON, places also in pixels
//   form_facts texts             every text that the window shows, one per line
//   form_facts check RULE TEXT   the engine's transcript for TEXT under RULE, and the
//                                error message, as JSON
//   form_facts cases             the cases that every renderer's window tests run
//                                (tests/cases), as JSON, each case with its transcript
//   form_facts interval RULE     the task's interval [2..2002] checked under RULE, as
//                                JSON: how many reach 1, the records, the mean, each
//                                number's steps and fall step, the induction's figures
//                                and sentences, the CSV file's name
//   form_facts picture           the picture's items as JSON, places also in pixels
//   form_facts picture-cases     the cases that every renderer's picture tests run
// Usage: form_facts table | texts | check RULE TEXT | cases | interval RULE | picture | picture-cases

#include "error_message.h"
#include "form_layout.h"
#include "induction_text.h"
#include "interval_check.h"
#include "interval_table.h"
#include "picture_behaviour.h"
#include "picture_cases.h"
#include "picture_layout.h"
#include "sequence_check.h"
#include "window_cases.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

namespace {

std::string Json(const std::string& text)
{
    std::string out = "\"";
    for (const char c : text) {
        // Where char is signed, a byte such as 0xD0 is -48 and would pass the test for less than
        // 0x20, so Cyrillic text would be escaped as control characters. The unsigned copy keeps
        // it at 208.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            // The escape is six characters, a backslash, u and four hex digits, so with the
            // terminating zero it takes seven of the eight bytes.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// A null pointer becomes the bare word null, not a quoted string, so a reader can tell an absent
// text from an empty one, which is written as "".
std::string Json(const char* text)
{
    // The explicit std::string picks the overload above; passing the pointer itself would call
    // this function again without end.
    return text ? Json(std::string(text)) : "null";
}

// An array of three numbers in the order red, green, blue; pure red of 255 is [255,0,0].
std::string Json(const ui::Rgb& rgb)
{
    return "[" + std::to_string(rgb.red) + "," + std::to_string(rgb.green) + "," + std::to_string(rgb.blue) + "]";
}

std::string Json(const ui::FontChoice& font)
{
    char size[32];
    // %g drops trailing zeros, so 8.25 is written as 8.25 and 8 as 8, where std::to_string would
    // give 8.250000 and 8.000000.
    std::snprintf(size, sizeof size, "%g", font.pointSize);
    return "{\"family\":" + Json(font.family) + ",\"pointSize\":" + size +
           ",\"bold\":" + (font.bold ? "true" : "false") + "}";
}

// The switch has no default, so a compiler that warns of unhandled enumerators can point out a
// kind added later. Until that kind has a case here, it is written as an empty string.
const char* KindName(ui::ControlKind kind)
{
    switch (kind) {
    case ui::ControlKind::MultiLineTextBox:
        return "MultiLineTextBox";
    case ui::ControlKind::Label:
        return "Label";
    case ui::ControlKind::SingleLineTextBox:
        return "SingleLineTextBox";
    case ui::ControlKind::CommandButton:
        return "CommandButton";
    case ui::ControlKind::Frame:
        return "Frame";
    case ui::ControlKind::OptionButton:
        return "OptionButton";
    }
    return "";
}

// Gathers the whole object in one string and prints it at the end as a single line. Places and
// sizes are held in twips and go through TwipsToPixels here, so a reader of the JSON needs no
// conversion of its own.
void PrintTable()
{
    using ui::TwipsToPixels;
    const ui::WindowLayout& window = ui::kMainWindow;
    std::string out = "{\"window\":{\"caption\":" + Json(window.caption) +
                      ",\"width\":" + std::to_string(TwipsToPixels(window.clientWidth)) +
                      ",\"height\":" + std::to_string(TwipsToPixels(window.clientHeight)) +
                      ",\"background\":" + Json(window.background) + ",\"font\":" + Json(window.font) +
                      "},\"controls\":[";
    // Puts the comma before each row except the first, since JSON allows none after the last.
    bool first = true;
    for (const ui::ControlRow& row : ui::kControls) {
        out += first ? "" : ",";
        first = false;
        // A row without a background of its own is written with null, and the reader has to decide
        // what that means; a row without a font is given the window's font, so its font is filled
        // in either way. The settings are bit flags, and each one tested here becomes a true or
        // false of its own.
        out += "{\"name\":" + Json(row.name) + ",\"index\":" + std::to_string(row.index) +
               ",\"kind\":" + Json(KindName(row.kind)) + ",\"text\":" + Json(row.text) +
               ",\"left\":" + std::to_string(TwipsToPixels(row.left)) +
               ",\"top\":" + std::to_string(TwipsToPixels(row.top)) +
               ",\"width\":" + std::to_string(TwipsToPixels(row.width)) +
               ",\"height\":" + std::to_string(TwipsToPixels(row.height)) +
               ",\"background\":" + (row.background ? Json(*row.background) : "null") +
               ",\"verticalScrollBar\":" + ((row.settings & ui::kVerticalScrollBar) ? "true" : "false") +
               ",\"locked\":" + ((row.settings & ui::kLocked) ? "true" : "false") +
               ",\"centred\":" + ((row.settings & ui::kCentred) ? "true" : "false") +
               ",\"maxLength\":" + std::to_string(row.maxLength) +
               ",\"font\":" + Json(row.font ? *row.font : window.font) + ",\"container\":" + Json(row.container) +
               ",\"accessibleName\":" + Json(row.accessibleName) + "}";
    }
    out += "],\"taskStatement\":" + Json(ui::kTaskStatement) + ",\"okCaption\":" + Json(ui::kErrorBoxOkCaption) + "}";
    std::cout << out << '\n';
}

// Plain text, not JSON: nothing is escaped or filtered, so a text that occurs in two places is
// printed twice, and an empty one leaves a blank line.
void PrintTexts()
{
    std::cout << ui::kMainWindow.caption << '\n';
    for (const ui::ControlRow& row : ui::kControls)
        std::cout << row.text << '\n' << row.accessibleName << '\n';
    std::cout << ui::kErrorBoxOkCaption << '\n' << inductive::kTranscriptHeader << '\n';
    // The error texts, as the user can meet them.
    std::cout << ui::ErrorMessage(inductive::OverflowError()) << '\n';
    // The picture's: its fixed captions and titles, and its sentences under
    // both rules.
    std::cout << ui::kPictureWindow.caption << '\n';
    // An item can lack a text or an accessible name, and streaming a null character pointer is
    // undefined behaviour, so each is tested before it is printed.
    for (const ui::PictureRow& row : ui::kPictureItems) {
        if (row.text)
            std::cout << row.text << '\n';
        if (row.accessibleName)
            std::cout << row.accessibleName << '\n';
    }
    for (const char* text : {ui::kSequenceXTitle, ui::kSequenceYTitle, ui::kIntervalXTitle, ui::kIntervalYTitle,
                             ui::kStepsSeriesName, ui::kFallSeriesName})
        std::cout << text << '\n';
    // The sentences depend on the rule, through its caption and the figures of its check, so each
    // rule gets a fresh IntervalCheck.
    for (const inductive::RuleIndex rule : {inductive::kRuleAddOne, inductive::kRuleTripleAddOne}) {
        lesson::IntervalCheck interval(lesson::kTaskIntervalFirst, lesson::kTaskIntervalLast, rule);
        // The whole interval is asked for in one call, before the sentences are made from the
        // check's figures.
        interval.advance(interval.size());
        for (const inductive::Text& sentence : lesson::InductionSentences(interval, ui::RuleCaption(rule)))
            std::cout << sentence << '\n';
    }
}

// RULE has to be the number of a rule: std::stoi throws when the text does not begin with a
// number, nothing here catches that, and the cast to RuleIndex does not check the range.
void PrintCheck(const std::string& rule, const std::string& text)
{
    // The engine writes to an output box, and this one stands in for the window's control, so the
    // transcript can be read back without a window. It is printed even when CheckNumber returns an
    // error, next to that error's message.
    inductive::MemoryBox box;
    const std::optional<inductive::RuntimeError> untrapped =
        inductive::CheckNumber(text, static_cast<inductive::RuleIndex>(std::stoi(rule)), box);
    // Without an error this is the JSON word null, left unquoted; an error's message goes through
    // Json and is quoted.
    const std::string error = untrapped ? Json(ui::ErrorMessage(*untrapped)) : "null";
    std::cout << "{\"transcript\":" << Json(box.ReadText()) << ",\"error\":" << error << "}\n";
}

// Runs the check to its end first and only then reads its figures. RULE is read as in PrintCheck,
// with the same demands on it.
void PrintInterval(const std::string& rule)
{
    lesson::IntervalCheck interval(lesson::kTaskIntervalFirst, lesson::kTaskIntervalLast,
                                   static_cast<inductive::RuleIndex>(std::stoi(rule)));
    interval.advance(interval.size());
    char mean[32];
    // 17 significant digits are enough for a double to be read back as exactly the same value, so
    // a test can compare the mean without a tolerance for rounding.
    std::snprintf(mean, sizeof mean, "%.17g", interval.meanSteps());
    // The lambda is called on the spot and joins the numbers with commas. Each number adds at
    // least one digit, so an empty out means that none has been written yet; 1, 7 and 2 give
    // [1,7,2].
    const std::string steps = "[" + [&] {
        std::string out;
        for (const int n : interval.steps())
            out += (out.empty() ? "" : ",") + std::to_string(n);
        return out;
    }() + "]";
    const std::string fallSteps = "[" + [&] {
        std::string out;
        for (const int n : interval.fallSteps())
            out += (out.empty() ? "" : ",") + std::to_string(n);
        return out;
    }() + "]";
    const lesson::FallRecord longestFall = interval.longestFall();
    std::string sentences;
    // The rule is taken from the check itself, so the caption in the sentences belongs to the rule
    // that produced the figures.
    for (const inductive::Text& sentence : lesson::InductionSentences(interval, ui::RuleCaption(interval.rule())))
        sentences += (sentences.empty() ? "" : ",") + Json(sentence);
    // The casts to long long write the fall's value and the peak as whole numbers with all their
    // digits. A floating-point number streamed directly keeps six significant digits by default,
    // so 1234567 would appear as 1.23457e+06.
    std::cout << "{\"first\":" << interval.first() << ",\"last\":" << interval.last() << ",\"size\":" << interval.size()
              << ",\"reachedOne\":" << interval.reachedOne() << ",\"fallSteps\":" << fallSteps
              << ",\"longestFall\":{\"number\":" << longestFall.number << ",\"step\":" << longestFall.fall.step
              << ",\"value\":" << static_cast<long long>(longestFall.fall.value)
              << "},\"inductionSteps\":" << interval.inductionSteps()
              << ",\"transcriptSteps\":" << interval.transcriptSteps() << ",\"induction\":[" << sentences
              << "],\"csvName\":" << Json(lesson::IntervalCsvName(interval))
              << ",\"mostSteps\":{\"number\":" << interval.mostSteps().number
              << ",\"steps\":" << interval.mostSteps().figure
              << "},\"highestPeak\":{\"number\":" << interval.highestPeak().number
              << ",\"value\":" << std::to_string(static_cast<long long>(interval.highestPeak().figure))
              << "},\"meanSteps\":" << mean << ",\"steps\":" << steps << "}\n";
}

// The JSON carries these words instead of the enum's numbers, so reordering the enum leaves the
// output as it was, while renaming a word here changes what readers must look for.
const char* StepName(window_cases::Do what)
{
    using window_cases::Do;
    switch (what) {
    case Do::Type:
        return "Type";
    case Do::Paste:
        return "Paste";
    case Do::ChooseRule:
        return "ChooseRule";
    case Do::PressCheck:
        return "PressCheck";
    case Do::PressClear:
        return "PressClear";
    case Do::PressEnter:
        return "PressEnter";
    }
    return "";
}

// Uses the same two keys, name and index, that PrintTable gives each control, so a reader can
// match a case's control with its row in the table.
std::string Json(const window_cases::ControlName& control)
{
    return "{\"name\":" + Json(control.name) + ",\"index\":" + std::to_string(control.index) + "}";
}

// Text and rule are written for each step, whatever its kind; the reader goes by "what" to know
// which of them matters.
std::string Json(const window_cases::Step& step)
{
    return "{\"what\":" + Json(StepName(step.what)) + ",\"text\":" + Json(step.text) +
           ",\"rule\":" + std::to_string(step.rule) + "}";
}

// [a,b,...] of each item's JSON.
template <typename Items, typename ToJson>
std::string JsonList(const Items& items, ToJson toJson)
{
    // The opening bracket is already in the string, so a size above 1 means that an item came
    // before and a comma is due. Items 96 and 120 give [96,120], and an empty list gives [].
    // toJson must return a std::string, because the comma is joined to its result with +.
    std::string out = "[";
    for (const auto& item : items)
        out += (out.size() > 1 ? "," : "") + toJson(item);
    return out + "]";
}

// Builds each list on its own and joins them into one object at the end, where the keys are given.
void PrintCases()
{
    using namespace window_cases;
    // Json is overloaded, so its bare name cannot be passed to the template; the small lambdas
    // choose the overload by their parameter's type. The transcript comes from ExpectedTranscript,
    // so readers get the finished text and need not build it themselves.
    const std::string behaviour = JsonList(kBehaviourCases, [](const BehaviourCase& c) {
        const std::string steps = JsonList(c.steps, [](const Step& step) { return Json(step); });
        return "{\"name\":" + Json(c.name) + ",\"steps\":" + steps + ",\"rule\":" + std::to_string(c.rule) +
               ",\"number\":" + Json(c.number) + ",\"transcript\":" + Json(ExpectedTranscript(c)) +
               ",\"error\":" + Json(c.error) + "}";
    });
    const std::string announcements = JsonList(kAnnouncementCases, [](const AnnouncementCase& c) {
        const std::string steps = JsonList(c.steps, [](const Step& step) { return Json(step); });
        return "{\"name\":" + Json(c.name) + ",\"steps\":" + steps + ",\"announcements\":" +
               JsonList(c.announcements, [](const std::string& sentence) { return Json(sentence); }) + "}";
    });
    const std::string sizes = JsonList(kWindowSizes, [](const WindowSize& size) {
        return "{\"dpi\":" + std::to_string(size.dpi) + ",\"width\":" + std::to_string(size.width) +
               ",\"height\":" + std::to_string(size.height) + "}";
    });
    const std::string placements = JsonList(kPlacements, [](const Placement& p) {
        return "{\"control\":" + Json(p.control) + ",\"left\":" + std::to_string(p.left) +
               ",\"top\":" + std::to_string(p.top) + ",\"width\":" + std::to_string(p.width) +
               ",\"height\":" + std::to_string(p.height) + "}";
    });
    const std::string dpis = JsonList(kLayoutDpis, [](int dpi) { return std::to_string(dpi); });
    const std::string walks = JsonList(kTabWalks, [](const TabWalk& walk) {
        return "{\"selectedRule\":" + std::to_string(walk.selectedRule) +
               ",\"order\":" + JsonList(walk.order, [](const ControlName& control) { return Json(control); }) + "}";
    });
    // Only the shared entries are written. The desktopEntries of a case, which the Windows menu
    // test appends to them, are left out.
    const std::string menus = JsonList(kContextMenus, [](const ContextMenuCase& menu) {
        return "{\"control\":" + Json(menu.control) +
               ",\"entries\":" + JsonList(menu.entries, [](const std::string& entry) { return Json(entry); }) + "}";
    });
    std::cout << "{\"behaviour\":" << behaviour << ",\"windowSizes\":" << sizes << ",\"placements\":" << placements
              << ",\"layoutDpis\":" << dpis << ",\"tabWalks\":" << walks << ",\"contextMenus\":" << menus
              << ",\"announcements\":" << announcements << "}\n";
}

const char* PictureKindName(ui::PictureKind kind)
{
    switch (kind) {
    case ui::PictureKind::Label:
        return "Label";
    case ui::PictureKind::CheckBox:
        return "CheckBox";
    case ui::PictureKind::CommandButton:
        return "CommandButton";
    case ui::PictureKind::Text:
        return "Text";
    case ui::PictureKind::Chart:
        return "Chart";
    }
    return "";
}

const char* PictureGroupName(ui::PictureGroup group)
{
    switch (group) {
    case ui::PictureGroup::Always:
        return "Always";
    case ui::PictureGroup::Check:
        return "Check";
    case ui::PictureGroup::Interval:
        return "Interval";
    }
    return "";
}

// Looks the name up in the picture's table, so cases and the output of PrintPicture call an item
// by the same name.
const char* PictureItemName(ui::PictureItem item)
{
    return ui::RowOf(item).name;
}

// PictureBox works out each item's place in pixels, while the window's own size is converted from
// twips here. Items without a text or an accessible name get null for it.
void PrintPicture()
{
    using ui::TwipsToPixels;
    const ui::WindowLayout& window = ui::kPictureWindow;
    const std::string items = JsonList(ui::kPictureItems, [](const ui::PictureRow& row) {
        const ui::PixelBox box = ui::PictureBox(row);
        return "{\"name\":" + Json(row.name) + ",\"kind\":" + Json(PictureKindName(row.kind)) +
               ",\"group\":" + Json(PictureGroupName(row.group)) + ",\"text\":" + Json(row.text) +
               ",\"left\":" + std::to_string(box.left) + ",\"top\":" + std::to_string(box.top) +
               ",\"width\":" + std::to_string(box.width) + ",\"height\":" + std::to_string(box.height) +
               ",\"accessibleName\":" + Json(row.accessibleName) + "}";
    });
    // The series are an unnamed list, so their order counts: the steps come first, the fall
    // second.
    std::cout << "{\"window\":{\"caption\":" << Json(window.caption)
              << ",\"width\":" << TwipsToPixels(window.clientWidth)
              << ",\"height\":" << TwipsToPixels(window.clientHeight) << ",\"background\":" << Json(window.background)
              << ",\"font\":" << Json(window.font) << "},\"items\":" << items
              << ",\"titles\":{\"sequenceX\":" << Json(ui::kSequenceXTitle)
              << ",\"sequenceY\":" << Json(ui::kSequenceYTitle) << ",\"intervalX\":" << Json(ui::kIntervalXTitle)
              << ",\"intervalY\":" << Json(ui::kIntervalYTitle) << "},\"series\":[" << Json(ui::kStepsSeriesName) << ","
              << Json(ui::kFallSeriesName) << "]}\n";
}

const char* PictureStepName(window_cases::PictureDo what)
{
    using window_cases::PictureDo;
    switch (what) {
    case PictureDo::Type:
        return "Type";
    case PictureDo::ChooseRule:
        return "ChooseRule";
    case PictureDo::PressCheck:
        return "PressCheck";
    case PictureDo::PressClear:
        return "PressClear";
    case PictureDo::RunInterval:
        return "RunInterval";
    case PictureDo::ClickRecord:
        return "ClickRecord";
    case PictureDo::PointAt:
        return "PointAt";
    case PictureDo::ClickPoint:
        return "ClickPoint";
    case PictureDo::LogScale:
        return "LogScale";
    case PictureDo::CloseError:
        return "CloseError";
    }
    return "";
}

// A value is written as a whole number, with any fraction cut off, so 16.0 becomes 16 and not
// 16.000000; an empty optional becomes null.
std::string Json(const std::optional<double>& value)
{
    return value ? std::to_string(static_cast<long long>(*value)) : "null";
}

// The result is a bare array of cases, unlike the object of named lists that PrintCases writes.
void PrintPictureCases()
{
    using namespace window_cases;
    std::cout << JsonList(kPictureCases, [](const PictureCase& c) {
        const std::string steps = JsonList(c.steps, [](const PictureStep& step) {
            return "{\"what\":" + Json(PictureStepName(step.what)) + ",\"text\":" + Json(step.text) +
                   ",\"value\":" + std::to_string(step.value) + ",\"item\":" + Json(PictureItemName(step.item)) + "}";
        });
        const std::string items = JsonList(c.items, [](const ShownItem& shown) {
            return "{\"item\":" + Json(PictureItemName(shown.item)) + ",\"text\":" + Json(shown.text) + "}";
        });
        // Each chart lists how many points its series have, not the points themselves; markX and
        // markY are null when the case sets no mark.
        const std::string charts = JsonList(c.charts, [](const ShownChart& chart) {
            return "{\"item\":" + Json(PictureItemName(chart.item)) + ",\"seriesSizes\":" +
                   JsonList(chart.seriesSizes, [](std::size_t size) { return std::to_string(size); }) +
                   ",\"markX\":" + Json(chart.markX) + ",\"markY\":" + Json(chart.markY) + "}";
        });
        return "{\"name\":" + Json(c.name) + ",\"steps\":" + steps + ",\"number\":" + Json(c.number) +
               ",\"rule\":" + std::to_string(c.rule) + ",\"items\":" + items + ",\"charts\":" + charts + "}";
    }) << "\n";
}

}  // namespace

int main(int argc, char* argv[])
{
    // With no argument the command is empty, matches none of the names below and ends at the usage
    // line.
    const std::string command = argc > 1 ? argv[1] : "";
    // Each command also demands its exact number of arguments, counting the program's name, so
    // "table" with an extra word is refused. A TEXT with spaces has to be quoted in the shell, and
    // an empty quoted one still counts.
    if (command == "table" && argc == 2) {
        PrintTable();
    } else if (command == "texts" && argc == 2) {
        PrintTexts();
    } else if (command == "check" && argc == 4) {
        PrintCheck(argv[2], argv[3]);
    } else if (command == "cases" && argc == 2) {
        PrintCases();
    } else if (command == "interval" && argc == 3) {
        PrintInterval(argv[2]);
    } else if (command == "picture" && argc == 2) {
        PrintPicture();
    } else if (command == "picture-cases" && argc == 2) {
        PrintPictureCases();
    } else {
        // The usage goes to the error stream and the exit status is 2, so a build that captures
        // the output gets no text in place of the JSON and can detect the failure.
        std::cerr << "usage: form_facts table | texts | check RULE TEXT | cases | interval RULE | picture | "
                     "picture-cases\n";
        return 2;
    }
    return 0;
}
