#pragma once

// The proof as a picture, outside the main window's frame: on the desktop a
// top-level window of its own beside the main window, on the page a part of
// the page beside or below the window. What it holds, as data: after a
// check its figures, where it first falls below its start and a chart of
// the sequence; the task's interval checked at once, with its rule, its
// records, the induction it proves and a chart of every number's steps and
// fall steps. Places in twips, as the main window's table has them, for the
// desktop's renderers; the page flows the same items in its own markup.

#include "form_layout.h"

#include <array>

namespace ui {

// Every item of the picture, in tab order where it takes the focus.
enum class PictureItem {
    Steps,            // "Стъпки: 111"
    Peak,             // "Най-голяма стойност: 9 232"
    Fall,             // "Под 27 за пръв път на стъпка 96: 23"
    LogScale,         // check box: the sequence's chart on a logarithmic scale
    SequenceChart,    // the sequence, its fall marked, the start's level drawn
    IntervalButton,   // "Провери интервала [2..2002]"
    IntervalSummary,  // the results' rule, and how many numbers reach 1
    RecordStepsLabel,
    RecordSteps,  // button: the number with the most steps, loaded when pressed
    RecordPeakLabel,
    RecordPeak,  // button: the number with the highest value on the way
    RecordFallLabel,
    RecordFall,     // button: the number that falls below itself last
    IntervalMean,   // "Средно стъпки: 67,11"
    Induction,      // what the interval proves: a read-only text of sentences
    IntervalChart,  // every number's steps and fall step; a point loads its number
    PointInfo,      // the number under the pointer
};

enum class PictureKind { Label, CheckBox, CommandButton, Text, Chart };

// The parts that show and hide together.
enum class PictureGroup {
    Always,    // the interval's button
    Check,     // after a check that ran through, until a clear or an error
    Interval,  // once the interval is checked, until a clear or another rule
};

struct PictureRow {
    PictureItem item;
    const char* name;  // what a renderer names its widget or element by
    PictureKind kind;
    PictureGroup group;
    const char* text;  // a fixed caption; nullptr where the behaviour writes it
    int left;          // twips from the picture window's client area
    int top;
    int width;
    int height;
    const char* accessibleName;  // nullptr: the text itself names it
};

// The picture window: its caption, client size, background and font.
extern const WindowLayout kPictureWindow;
// In the order of PictureItem.
extern const std::array<PictureRow, 17> kPictureItems;

const PictureRow& RowOf(PictureItem item);
// The row's box in pixels at `dpi`.
PixelBox PictureBox(const PictureRow& row, int dpi = kDesignDpi);

// On the desktop the picture window opens with the program, beside the
// main window, and closing it leaves the program running. The main window
// brings it back without a control of its own: by this entry, last in the
// transcript box's context menu (and in the window menu on Windows; "&"
// marks the access key), and by this key, wherever its focus is.
extern const char* const kShowPictureCaption;  // "&Доказателството в картина"
enum class ShowPictureKey { F2 };
constexpr ShowPictureKey kShowPictureKey = ShowPictureKey::F2;

// The charts' axis titles.
extern const char* const kSequenceXTitle;  // "стъпка"
extern const char* const kSequenceYTitle;  // "стойност"
extern const char* const kIntervalXTitle;  // "число"
extern const char* const kIntervalYTitle;  // "стъпки"
// The interval chart's two series.
extern const char* const kStepsSeriesName;  // "стъпки до 1"
extern const char* const kFallSeriesName;   // "стъпки до падане под себе си"

}  // namespace ui
