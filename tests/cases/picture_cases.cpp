/*
 * A table of window scenarios: a case gives a name, the actions to perform, the input text and
 * rule index expected afterwards, and the items and charts expected to show, with nullptr for a
 * hidden item. The lists above the table hold expectations that cases share, and Join puts them
 * together. The table is filled from them during static initialisation, which follows the order of
 * definition within a file, so they must stay above it. Changes to wording or number grouping have
 * to be matched here: a record line has 1161 ungrouped, while the sentence from FallSentence
 * groups it with U+00A0.
 */
#include "picture_cases.h"

namespace window_cases {

namespace {

using ui::PictureItem;
using D = PictureDo;

// The bounds equal kTaskIntervalFirst and kTaskIntervalLast and are written without grouping, as
// IntervalName writes them.
const char* const kTaskButton = "Провери интервала [2..2002]";
// The interval has 2002 - 2 + 1 = 2001 numbers. The first count is of those that reach 1, the
// second of the whole interval. They agree because no sequence overflows: the highest value on the
// way is 1276936, well below the Long limit of 2147483647.
const char* const kSummaryTripleAddOne = "По правилото „3*нечетно + 1“: 2001 от 2001 числа стигат до 1";
// Ties decide two of this rule's records, and the earlier number keeps each. Every odd number of
// the interval falls at step 2, so 3 holds the latest fall, going 3, 4, 2. The number 2001 steps
// up to 2002, the same peak that 2002 has as its start, so 2001 holds the highest value.
const char* const kSummaryAddOne = "По правилото „нечетно + 1“: 2001 от 2001 числа стигат до 1";

// The check's items hidden, as at start, after an error and after a clear.
const std::vector<ShownItem> kNoCheck{{PictureItem::Steps, nullptr},
                                      {PictureItem::Peak, nullptr},
                                      {PictureItem::Fall, nullptr},
                                      {PictureItem::LogScale, nullptr},
                                      {PictureItem::SequenceChart, nullptr}};
// The interval's items hidden.
const std::vector<ShownItem> kNoInterval{
    {PictureItem::IntervalSummary, nullptr}, {PictureItem::RecordSteps, nullptr},
    {PictureItem::RecordPeak, nullptr},      {PictureItem::RecordFall, nullptr},
    {PictureItem::Induction, nullptr},       {PictureItem::IntervalChart, nullptr}};
// Under 3*нечетно + 1, the task's interval's results.
const std::vector<ShownItem> kIntervalTripleAddOne{{PictureItem::IntervalButton, kTaskButton},
                                                   {PictureItem::IntervalSummary, kSummaryTripleAddOne},
                                                   {PictureItem::RecordStepsLabel, "Най-много стъпки:"},
                                                   {PictureItem::RecordSteps, "1161: 181 стъпки"},
                                                   {PictureItem::RecordPeakLabel, "Най-голяма стойност по пътя:"},
                                                   {PictureItem::RecordPeak, "1819: 1\u00A0276\u00A0936"},
                                                   {PictureItem::RecordFallLabel, "Пада под себе си най-късно:"},
                                                   {PictureItem::RecordFall, "703: на стъпка 132, до 628"},
                                                   {PictureItem::IntervalMean, "Средно стъпки: 67,11"}};

// Takes the first list by value and appends to that copy, so a shared list such as
// kIntervalTripleAddOne stays unchanged for the other cases when it is passed first. The first
// list's items come before the second's, and an item present in both would stay in twice.
std::vector<ShownItem> Join(std::vector<ShownItem> a, const std::vector<ShownItem>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// After the chart's item come its point counts, then the step and the value of the fall. For 27
// these are {112}, 96 and 23: 111 steps and the start make 112 points. The number 1 has a single
// point and no fall, so its last two fields are empty, while here the counts are empty as well.
const ShownChart kNoSequence{PictureItem::SequenceChart, {}, {}, {}};
const ShownChart kNoIntervalChart{PictureItem::IntervalChart, {}, {}, {}};
// Both counts are 2001, one for each number of the interval, and no fall is expected on this
// chart. Its points are indexed from the interval's first number, so the cases that point at or
// click index 25 expect the number 2 + 25 = 27.
const ShownChart kIntervalChart{PictureItem::IntervalChart, {2001, 2001}, {}, {}};

}  // namespace

// clang-format off
const std::vector<PictureCase> kPictureCases{
    {"at start only the interval's button",
     {}, "7", 0,
     Join(Join({{PictureItem::IntervalButton, kTaskButton}}, kNoCheck), kNoInterval),
     {kNoSequence, kNoIntervalChart}},
    {"27 under the second rule: its figures and where it first falls",
     {{D::Type, "27"}, {D::ChooseRule, "", 1}, {D::PressCheck}}, "27", 1,
     Join({{PictureItem::Steps, "Стъпки: 111"}, {PictureItem::Peak, "Най-голяма стойност: 9\u00A0232"},
           {PictureItem::Fall, "Под 27 за пръв път на стъпка 96: 23"}, {PictureItem::LogScale, "логаритмична скала"}},
          kNoInterval),
     {{PictureItem::SequenceChart, {112}, 96, 23}, kNoIntervalChart}},
    {"the logarithmic scale keeps the figures",
     {{D::Type, "27"}, {D::ChooseRule, "", 1}, {D::PressCheck}, {D::LogScale, "", 1}}, "27", 1,
     {{PictureItem::Steps, "Стъпки: 111"}, {PictureItem::Fall, "Под 27 за пръв път на стъпка 96: 23"}},
     {{PictureItem::SequenceChart, {112}, 96, 23}}},
    {"7 under the first rule falls at its second step",
     {{D::PressCheck}}, "7", 0,
     {{PictureItem::Steps, "Стъпки: 4"}, {PictureItem::Peak, "Най-голяма стойност: 8"},
      {PictureItem::Fall, "Под 7 за пръв път на стъпка 2: 4"}},
     {{PictureItem::SequenceChart, {5}, 2, 4}}},
    {"1 has no steps and no fall",
     {{D::Type, "1"}, {D::PressCheck}}, "1", 0,
     {{PictureItem::Steps, "Стъпки: 0"}, {PictureItem::Peak, "Най-голяма стойност: 1"}, {PictureItem::Fall, nullptr}},
     {{PictureItem::SequenceChart, {1}, {}, {}}}},
    {"an overflow takes the figures away",
     {{D::Type, "27"}, {D::PressCheck}, {D::Type, "9e99"}, {D::PressCheck}, {D::CloseError}}, "9e99", 0,
     kNoCheck, {kNoSequence}},
    {"the interval under the second rule, with its records and its induction",
     {{D::ChooseRule, "", 1}, {D::RunInterval}}, "7", 1,
     Join(kIntervalTripleAddOne, kNoCheck), {kNoSequence, kIntervalChart}},
    {"the interval under the first rule names its rule",
     {{D::RunInterval}}, "7", 0,
     {{PictureItem::IntervalSummary, kSummaryAddOne}, {PictureItem::RecordSteps, "1025: 21 стъпки"},
      {PictureItem::RecordPeak, "2001: 2\u00A0002"}, {PictureItem::RecordFall, "3: на стъпка 2, до 2"},
      {PictureItem::IntervalMean, "Средно стъпки: 14,53"}},
     {kIntervalChart}},
    {"another rule takes the results away",
     {{D::ChooseRule, "", 1}, {D::RunInterval}, {D::ChooseRule, "", 0}}, "7", 0,
     kNoInterval, {kNoIntervalChart}},
    {"the same rule again keeps them",
     {{D::ChooseRule, "", 1}, {D::RunInterval}, {D::ChooseRule, "", 0}, {D::ChooseRule, "", 1}, {D::RunInterval},
      {D::ChooseRule, "", 1}}, "7", 1,
     kIntervalTripleAddOne, {kIntervalChart}},
    {"a record loads its number under the results' rule",
     {{D::ChooseRule, "", 1}, {D::RunInterval}, {D::Type, "5"}, {D::PressCheck}, {D::ClickRecord, "", 0, PictureItem::RecordFall}},
     "703", 1,
     Join({{PictureItem::Steps, "Стъпки: 170"}, {PictureItem::Fall, "Под 703 за пръв път на стъпка 132: 628"}},
          kIntervalTripleAddOne),
     {{PictureItem::SequenceChart, {171}, 132, 628}, kIntervalChart}},
    {"the record of the most steps",
     {{D::ChooseRule, "", 1}, {D::RunInterval}, {D::ClickRecord, "", 0, PictureItem::RecordSteps}}, "1161", 1,
     {{PictureItem::Steps, "Стъпки: 181"}, {PictureItem::Fall, "Под 1\u00A0161 за пръв път на стъпка 3: 871"}},
     {{PictureItem::SequenceChart, {182}, 3, 871}, kIntervalChart}},
    {"pointing at a point names its number",
     {{D::ChooseRule, "", 1}, {D::RunInterval}, {D::PointAt, "", 25}}, "7", 1,
     {{PictureItem::PointInfo, "Число 27: 111 стъпки, под себе си на стъпка 96"}},
     {kIntervalChart}},
    {"a point clicked loads its number",
     {{D::ChooseRule, "", 1}, {D::RunInterval}, {D::ClickPoint, "", 25}}, "27", 1,
     {{PictureItem::Steps, "Стъпки: 111"}, {PictureItem::IntervalSummary, kSummaryTripleAddOne}},
     {{PictureItem::SequenceChart, {112}, 96, 23}, kIntervalChart}},
    {"Изчисти clears the whole picture",
     {{D::ChooseRule, "", 1}, {D::RunInterval}, {D::Type, "27"}, {D::PressCheck}, {D::PressClear}}, "", 1,
     Join(Join({{PictureItem::IntervalButton, kTaskButton}}, kNoCheck), kNoInterval),
     {kNoSequence, kNoIntervalChart}},
    {"an error leaves the interval's results",
     {{D::ChooseRule, "", 1}, {D::RunInterval}, {D::Type, "3e9"}, {D::PressCheck}, {D::CloseError}}, "3e9", 1,
     Join(kNoCheck, kIntervalTripleAddOne), {kNoSequence, kIntervalChart}},
};
// clang-format on

}  // namespace window_cases
