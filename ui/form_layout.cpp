/*
 * Holds the window's table of controls and answers questions about its rows: the name to give a
 * control, the frame it sits in and its box in pixels. Rows refer to their container by name, so
 * positions in the window are found by walking from a row to its container and adding up the
 * corners. The first row takes its text from kTaskStatement, which is defined further down; that
 * works because a pointer to a string literal is set before any initialisation that runs code.
 */
#include "form_layout.h"

#include <cstring>

namespace ui {

namespace {

constexpr FontChoice kTimes12{"Times New Roman", 12.0, false};
// 14.25 points come to 19 pixels at 96 dpi, where the window's 12 points come to 16.
constexpr FontChoice kTimes14Bold{"Times New Roman", 14.25, true};
// Shared by the window and Frame1, so the frame blends into its surroundings; a change here alters
// both.
constexpr Rgb kLavender{192, 192, 255};
constexpr Rgb kPeach{255, 192, 128};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kViolet{128, 128, 255};

}  // namespace

// At 96 dpi the client area is 467 by 278 pixels (7005 / 15 and 4170 / 15). The font applies to
// rows that name none of their own.
const WindowLayout kMainWindow{
    "www.example.org Математика  - индуктивно доказателство", 7005, 4170, kLavender, kTimes12,
};

// clang-format off
const std::array<ControlRow, 8> kControls{{
//   name        index                kind                            caption or initial text                  left  top   width height background  settings                          max font          container  accessible name
    {"Text1",    0,                   ControlKind::MultiLineTextBox,  kTaskStatement,                          240,  1800, 6735, 2295, {},         kVerticalScrollBar | kLocked,     0, {},           nullptr,  "Условие на задачата и резултат от проверката"},
    {"Label1",   0,                   ControlKind::Label,             "Математика - математическа индукция",   1080, 0,    4575, 375,  kPeach,     kCentred,                         0, {},           nullptr,  "Заглавие: Математика - математическа индукция"},
    {"Text2",    kNoIndex,            ControlKind::SingleLineTextBox, "7",                                     4080, 480,  1455, 495,  {},         kCentred,                         4, kTimes14Bold, nullptr,  "Число за проверка"},
    {"Command1", kCheckButton,        ControlKind::CommandButton,     "Провери",                               2760, 1080, 1575, 495,  kGreen,     kGraphical,                       0, {},           nullptr,  "Провери"},
    {"Command1", kClearButton,        ControlKind::CommandButton,     "Изчисти",                               5280, 1080, 1575, 495,  kRed,       kGraphical,                       0, {},           nullptr,  "Изчисти"},
    {"Frame1",   kNoIndex,            ControlKind::Frame,             "Алгоритъм",                             240,  480,  2175, 1095, kLavender,  kNoSetting,                       0, {},           nullptr,  "Алгоритъм"},
    {"Option1",  kAddOneOption,       ControlKind::OptionButton,      "нечетно + 1",                           120,  300,  1935, 350,  kViolet,    kNoSetting,                       0, {},           "Frame1", "Правило нечетно + 1"},
    {"Option1",  kTripleAddOneOption, ControlKind::OptionButton,      "3*нечетно + 1",                         120,  650,  1935, 350,  kViolet,    kNoSetting,                       0, {},           "Frame1", "Правило 3*нечетно + 1"},
}};
// clang-format on

const char* const kTaskStatement =
    "Математика - математическа индукция\r\n"
    "Математическата индукция е метод за доказване на свойства на естествените числа. Типично "
    "приложение е да се докаже, че дадено твърдение е вярно за всички естествени числа от даден интервал.\r\n"
    "Вземете дадено естествено число N и извършете с него следните действия:\r\n"
    "ако числото е четно, разделете го на 2 (целочислено деление);\r\n"
    "ако числото е нечетно, увеличете стойността му с 1.\r\n"
    "Действията се повтарят, докато се стигне до 1.\r\n"
    "Подобен резултат се получава и ако нечетното число вместо това се умножи по 3 и към него се добави 1.\r\n"
    "Създайте проект, който показва връзките между учебните предмети математика и информатика.\r\n"
    "Тема на проекта: Математика - математическа индукция.\r\n"
    "Доказателството се извършва чрез проверка на произволно въведено число от интервала [2..2002], "
    "като се показва резултатът от всяка отделна стъпка на алгоритъма; при верен резултат за всяко "
    "въведено число трябва да се изведе 1, а във всички останали случаи - 0.\r\n";

// Members of a control array share their name, so the index keeps the results distinct: the two
// buttons become Command1_0 and Command1_1. A lone control keeps its bare name.
std::string ObjectName(const ControlRow& row)
{
    std::string name = row.name;
    if (row.index != kNoIndex)
        name += "_" + std::to_string(row.index);
    return name;
}

// Searches by name alone and takes the first match, so a container needs a name that no other row
// has. A name missing from the table gives nullptr, the same answer as for a control in the window
// itself.
const ControlRow* ContainerOf(const ControlRow& row)
{
    if (!row.container)
        return nullptr;
    for (const ControlRow& candidate : kControls) {
        if (std::strcmp(candidate.name, row.container) == 0)
            return &candidate;
    }
    return nullptr;
}

bool IsTextBox(const ControlRow& row)
{
    return row.kind == ControlKind::MultiLineTextBox || row.kind == ControlKind::SingleLineTextBox;
}

// Each of the four values is rounded separately, halves upwards: a width of 1935 twips at 144 dpi
// is 193.5 and gives 194 pixels.
PixelBox BoxInContainer(const ControlRow& row, int dpi)
{
    return {TwipsToPixels(row.left, dpi), TwipsToPixels(row.top, dpi), TwipsToPixels(row.width, dpi),
            TwipsToPixels(row.height, dpi)};
}

// Only the corner moves; width and height stay as BoxInContainer gives them. For Option1_0 at 96
// dpi the top is 20 (300 twips) plus the frame's 32 (480 twips), so 52.
PixelBox BoxInWindow(const ControlRow& row, int dpi)
{
    PixelBox box = BoxInContainer(row, dpi);
    // The container's corner is rounded on its own, as a child window's is.
    for (const ControlRow* container = ContainerOf(row); container; container = ContainerOf(*container)) {
        // The loop also handles a frame within a frame, and ends only because no container leads
        // back to itself.
        const PixelBox outer = BoxInContainer(*container, dpi);
        box.left += outer.left;
        box.top += outer.top;
    }
    return box;
}

}  // namespace ui
