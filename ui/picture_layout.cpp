/*
 * Holds the picture's contents and places as constant data, with two small lookups over it. A
 * renderer walks the rows or asks RowOf for one item, then has PictureBox turn that row's twips
 * into pixels at the DPI it works with. The row order is shared with the PictureItem enumeration,
 * and the lookup depends on the two staying in step.
 */
#include "picture_layout.h"

namespace ui {

namespace {

constexpr FontChoice kTimes12{"Times New Roman", 12.0, false};
constexpr Rgb kWhite{255, 255, 255};

}  // namespace

// At 96 dpi a pixel is 15 twips, so this client area comes to 620 by 648 pixels. The rows have to
// stay inside it: the lowest, PointInfo, ends at 9360 + 345 = 9705 of the 9720 twips.
const WindowLayout kPictureWindow{"Доказателството в картина", 9300, 9720, kWhite, kTimes12};

// clang-format off
const std::array<PictureRow, 17> kPictureItems{{
//   item                           name                kind                        group                    fixed text                                    left  top   width height accessible name
    {PictureItem::Steps,            "Steps",            PictureKind::Label,         PictureGroup::Check,     nullptr,                                      180,  120,  3000, 360,  nullptr},
    {PictureItem::Peak,             "Peak",             PictureKind::Label,         PictureGroup::Check,     nullptr,                                      3300, 120,  5820, 360,  nullptr},
    {PictureItem::Fall,             "Fall",             PictureKind::Label,         PictureGroup::Check,     nullptr,                                      180,  480,  5700, 360,  nullptr},
    {PictureItem::LogScale,         "LogScale",         PictureKind::CheckBox,      PictureGroup::Check,     "логаритмична скала",                         6000, 480,  3120, 360,  nullptr},
    {PictureItem::SequenceChart,    "SequenceChart",    PictureKind::Chart,         PictureGroup::Check,     nullptr,                                      180,  900,  8940, 2190, nullptr},
    {PictureItem::IntervalButton,   "IntervalButton",   PictureKind::CommandButton, PictureGroup::Always,    "Провери интервала [2..2002]",                180,  3165, 3300, 435,  nullptr},
    {PictureItem::IntervalSummary,  "IntervalSummary",  PictureKind::Label,         PictureGroup::Interval,  nullptr,                                      180,  3660, 8940, 360,  nullptr},
    {PictureItem::RecordStepsLabel, "RecordStepsLabel", PictureKind::Label,         PictureGroup::Interval,  "Най-много стъпки:",                          180,  4080, 3240, 390,  nullptr},
    {PictureItem::RecordSteps,      "RecordSteps",      PictureKind::CommandButton, PictureGroup::Interval,  nullptr,                                      3480, 4080, 3000, 390,  nullptr},
    {PictureItem::RecordPeakLabel,  "RecordPeakLabel",  PictureKind::Label,         PictureGroup::Interval,  "Най-голяма стойност по пътя:",               180,  4500, 3240, 390,  nullptr},
    {PictureItem::RecordPeak,       "RecordPeak",       PictureKind::CommandButton, PictureGroup::Interval,  nullptr,                                      3480, 4500, 3000, 390,  nullptr},
    {PictureItem::RecordFallLabel,  "RecordFallLabel",  PictureKind::Label,         PictureGroup::Interval,  "Пада под себе си най-късно:",                180,  4920, 3240, 390,  nullptr},
    {PictureItem::RecordFall,       "RecordFall",       PictureKind::CommandButton, PictureGroup::Interval,  nullptr,                                      3480, 4920, 3000, 390,  nullptr},
    {PictureItem::IntervalMean,     "IntervalMean",     PictureKind::Label,         PictureGroup::Interval,  nullptr,                                      3600, 3165, 5520, 435,  nullptr},
    {PictureItem::Induction,        "Induction",        PictureKind::Text,          PictureGroup::Interval,  nullptr,                                      180,  5385, 8940, 1980, "Индукцията"},
    {PictureItem::IntervalChart,    "IntervalChart",    PictureKind::Chart,         PictureGroup::Interval,  nullptr,                                      180,  7425, 8940, 1920, nullptr},
    {PictureItem::PointInfo,        "PointInfo",        PictureKind::Label,         PictureGroup::Interval,  nullptr,                                      180,  9360, 8940, 345,  nullptr},
}};
// clang-format on

const char* const kShowPictureCaption = "&Доказателството в картина";

// PictureChart keeps its titles and series names as bare pointers, so such texts must live as long
// as the chart does, which string literals do. They are UTF-8, which ChartView decodes when it
// paints.
const char* const kSequenceXTitle = "стъпка";
const char* const kSequenceYTitle = "стойност";
const char* const kIntervalXTitle = "число";
const char* const kIntervalYTitle = "стъпки";
// A series with a name that is not empty gets an entry in the chart's legend.
const char* const kStepsSeriesName = "стъпки до 1";
const char* const kFallSeriesName = "стъпки до падане под себе си";

const PictureRow& RowOf(PictureItem item)
{
    // The enumerator's value is the row's index: LogScale is 3 and finds the fourth row. An item
    // added or moved in the enumeration needs the same change in the table, its size included, or
    // the items after it get their neighbours' rows.
    return kPictureItems[static_cast<std::size_t>(item)];
}

PixelBox PictureBox(const PictureRow& row, int dpi)
{
    // Place and size are converted separately, so rows of equal width in twips are equally wide in
    // pixels wherever they stand. At 96 dpi the sequence's chart, 180, 900, 8940, 2190, becomes
    // 12, 60, 596, 146.
    return {TwipsToPixels(row.left, dpi), TwipsToPixels(row.top, dpi), TwipsToPixels(row.width, dpi),
            TwipsToPixels(row.height, dpi)};
}

}  // namespace ui
