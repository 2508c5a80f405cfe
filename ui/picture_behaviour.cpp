/*
 * Fills the picture beside the window from two separate results. check_ holds the figures of the
 * last check and feeds the sequence chart; interval_ holds a check of the whole interval, worked
 * off in slices by RunSlice and shown by showInterval once done. Each has its own group of items,
 * hidden while there is no result. Clicking a record or a point sends its number back through
 * LoadNumber, under the interval's rule.
 */
#include "picture_behaviour.h"

#include "grouped_number.h"
#include "induction_text.h"

#include <chrono>

namespace ui {

namespace {

// The interval's work is done in slices of about this long, between which
// the renderer answers its user: far below the 50 ms at which a task holds
// input up noticeably, and at most a few slices on a desktop.
constexpr std::chrono::milliseconds kSliceTime{10};
// The numbers checked between two looks at the clock.
constexpr int kSliceStride = 50;

using lesson::GroupedDecimal;
using lesson::GroupedNumber;

// Only exactly 1 takes the singular: "1 стъпка", but "4 стъпки".
inductive::Text StepsText(double steps)
{
    return GroupedNumber(steps) + (steps == 1 ? " стъпка" : " стъпки");
}

// The break goes before a line, and only once the text has content, so there is none at either
// end: "a" and "b" give "a\nb".
inductive::Text Joined(const std::vector<inductive::Text>& lines)
{
    inductive::Text text;
    for (const inductive::Text& line : lines)
        text += (text.empty() ? "" : "\n") + line;
    return text;
}

}  // namespace

// Reads the caption from the window's own table, so the picture words a rule as its option button
// does. An unknown rule gives an empty text, which callers can still append.
const char* RuleCaption(inductive::RuleIndex rule)
{
    for (const ControlRow& row : kControls) {
        if (row.kind == ControlKind::OptionButton && row.index == rule)
            return row.text;
    }
    return "";
}

PictureBehaviour::PictureBehaviour(PictureControls& controls) : controls_(controls) {}

PictureBehaviour::~PictureBehaviour() = default;

// Rows without a text are skipped here. The check and interval groups start hidden, since neither
// has a result yet.
void PictureBehaviour::Start()
{
    for (const PictureRow& row : kPictureItems) {
        if (row.text)
            controls_.SetText(row.item, row.text);
    }
    showGroup(PictureGroup::Always, true);
    showGroup(PictureGroup::Check, false);
    showGroup(PictureGroup::Interval, false);
}

void PictureBehaviour::showGroup(PictureGroup group, bool shown)
{
    for (const PictureRow& row : kPictureItems) {
        if (row.group == group)
            controls_.SetShown(row.item, shown);
    }
}

// Takes the figures from the transcript's text instead of computing the sequence again. A
// transcript without values is treated as a failed check, which also removes the previous result.
void PictureBehaviour::CheckEnded(const inductive::Text& transcript, inductive::RuleIndex rule)
{
    check_.emplace(transcript);
    // Kept with the figures, because the user may choose another option while this chart is still
    // shown.
    checkRule_ = rule;
    if (check_->empty()) {
        CheckFailed();
        return;
    }
    controls_.SetText(PictureItem::Steps, "Стъпки: " + GroupedNumber(check_->steps()));
    controls_.SetText(PictureItem::Peak, "Най-голяма стойност: " + GroupedNumber(check_->peak()));
    const std::optional<lesson::Fall>& fall = check_->fall();
    controls_.SetText(PictureItem::Fall, fall ? lesson::FallSentence(check_->values().front(), *fall) : "");
    // Comes before the fall's own SetShown, so that the latter has the last word on that item.
    showGroup(PictureGroup::Check, true);
    // A start of 1 or below has no steps, and so no fall.
    controls_.SetShown(PictureItem::Fall, fall.has_value());
    drawSequence();
}

// Also serves an empty transcript and cleared fields. With check_ reset, a later change of scale
// draws nothing.
void PictureBehaviour::CheckFailed()
{
    check_.reset();
    showGroup(PictureGroup::Check, false);
    controls_.ClearChart(PictureItem::SequenceChart);
}

void PictureBehaviour::FieldsCleared()
{
    CheckFailed();
    dropInterval();
}

// Choosing the same rule again keeps the results. An interval still being worked on is dropped
// too, while the last check's chart stays, labelled with checkRule_.
void PictureBehaviour::RuleChosen(inductive::RuleIndex rule)
{
    // The results stay true to their rule: under another they go.
    if (interval_ && interval_->rule() != rule)
        dropInterval();
}

// The choice is stored even when there is no check, and applies to the next chart drawn.
void PictureBehaviour::LogScaleChanged(bool logarithmic)
{
    logarithmic_ = logarithmic;
    drawSequence();
}

void PictureBehaviour::drawSequence()
{
    if (!check_)
        return;
    // check_ is never left empty by CheckEnded, which is what lets front() be called below.
    const lesson::ProofFigures& figures = *check_;
    PictureChart chart;
    // The series starts at x = 0 with the starting number, so a value's position is the count of
    // steps that led to it.
    chart.series.push_back({figures.values(), 0, SeriesStyle::Line, ""});
    chart.highestX = figures.steps();
    chart.highestY = figures.peak();
    chart.yScale = logarithmic_ ? lesson::AxisScale::Logarithmic : lesson::AxisScale::Linear;
    chart.xTitle = kSequenceXTitle;
    chart.yTitle = kSequenceYTitle;
    chart.level = figures.values().front();
    chart.accessibleName = GroupedNumber(figures.values().front()) + " по правило " + RuleCaption(checkRule_) + ": " +
                           StepsText(figures.steps()) + ", най-голяма стойност " + GroupedNumber(figures.peak());
    if (const std::optional<lesson::Fall>& fall = figures.fall()) {
        chart.mark = lesson::ChartPoint{static_cast<double>(fall->step), fall->value};
        chart.accessibleName += ". " + lesson::FallSentence(figures.values().front(), *fall);
    }
    controls_.DrawChart(PictureItem::SequenceChart, chart);
}

// The old results go first, so they are not on show while the new ones are worked out. The first
// slice runs at once, and a quick interval may finish without scheduling another.
void PictureBehaviour::IntervalClicked(inductive::RuleIndex rule)
{
    dropInterval();
    interval_ = std::make_unique<lesson::IntervalCheck>(lesson::kTaskIntervalFirst, lesson::kTaskIntervalLast, rule);
    RunSlice();
}

void PictureBehaviour::RunSlice()
{
    // A scheduled slice can arrive after dropInterval has removed the interval; it then does
    // nothing.
    if (!interval_ || interval_->done())
        return;
    // A steady clock, so that a change of the system time neither stretches nor cuts a slice.
    const auto end = std::chrono::steady_clock::now() + kSliceTime;
    // The clock is read only after a stride, so each slice makes progress, and it overruns its
    // time by no more than one stride. At 50 numbers a stride, 2001 numbers take 41 strides.
    while (!interval_->advance(kSliceStride)) {
        if (std::chrono::steady_clock::now() >= end) {
            controls_.ScheduleSlice();
            return;
        }
    }
    showInterval();
}

// Needs a finished interval: RunSlice calls it only once advance has returned true. The rule comes
// from the interval, not from the option now selected.
void PictureBehaviour::showInterval()
{
    const lesson::IntervalCheck& interval = *interval_;
    const char* rule = RuleCaption(interval.rule());
    // Counts as the task writes its interval's ends: "2001 от 2001".
    controls_.SetText(PictureItem::IntervalSummary, inductive::Text("По правилото „") + rule +
                                                        "“: " + inductive::LongToText(interval.reachedOne()) + " от " +
                                                        inductive::LongToText(interval.size()) + " числа стигат до 1");
    const lesson::IntervalRecord most = interval.mostSteps();
    const lesson::IntervalRecord highest = interval.highestPeak();
    const lesson::FallRecord last = interval.longestFall();
    controls_.SetText(PictureItem::RecordSteps, inductive::LongToText(most.number) + ": " + StepsText(most.figure));
    controls_.SetText(PictureItem::RecordPeak,
                      inductive::LongToText(highest.number) + ": " + GroupedNumber(highest.figure));
    controls_.SetText(PictureItem::RecordFall, inductive::LongToText(last.number) + ": на стъпка " +
                                                   GroupedNumber(last.fall.step) + ", до " +
                                                   GroupedNumber(last.fall.value));
    controls_.SetText(PictureItem::IntervalMean, "Средно стъпки: " + GroupedDecimal(interval.meanSteps(), 2));
    controls_.SetText(PictureItem::Induction, Joined(lesson::InductionSentences(interval, rule)));
    // Removes what hovering over an earlier chart's points may have left.
    controls_.SetText(PictureItem::PointInfo, "");

    PictureChart chart;
    // Copies as doubles for the chart; the interval keeps its own lists, which PointHovered reads
    // later. Both series start at first(), so position i stands for the number first() + i in
    // either.
    std::vector<double> steps(interval.steps().begin(), interval.steps().end());
    std::vector<double> falls(interval.fallSteps().begin(), interval.fallSteps().end());
    chart.series.push_back(
        {std::move(steps), static_cast<double>(interval.first()), SeriesStyle::Dots, kStepsSeriesName});
    chart.series.push_back(
        {std::move(falls), static_cast<double>(interval.first()), SeriesStyle::Dots, kFallSeriesName});
    chart.highestX = interval.last();
    // Enough for both series, as the step at which a number falls below itself is one of its own
    // steps.
    chart.highestY = most.figure;
    chart.xTitle = kIntervalXTitle;
    chart.yTitle = kIntervalYTitle;
    chart.accessibleName = "Стъпките на всяко число от " + inductive::LongToText(interval.first()) + " до " +
                           inductive::LongToText(interval.last()) + " по правило " + rule +
                           "; най-много стъпки: " + inductive::LongToText(most.number) + ", " + StepsText(most.figure) +
                           "; под себе си пада най-късно " + inductive::LongToText(last.number) + ", на стъпка " +
                           GroupedNumber(last.fall.step);
    showGroup(PictureGroup::Interval, true);
    controls_.DrawChart(PictureItem::IntervalChart, chart);
}

// Works with no interval too, as on the first IntervalClicked or when the fields are cleared.
void PictureBehaviour::dropInterval()
{
    interval_.reset();
    showGroup(PictureGroup::Interval, false);
    controls_.ClearChart(PictureItem::IntervalChart);
}

void PictureBehaviour::RecordClicked(PictureItem record)
{
    // Until the interval is done its records may still change, so a click is ignored.
    if (!interval_ || !interval_->done())
        return;
    switch (record) {
    case PictureItem::RecordSteps:
        loadRecord(interval_->mostSteps().number);
        break;
    case PictureItem::RecordPeak:
        loadRecord(interval_->highestPeak().number);
        break;
    case PictureItem::RecordFall:
        loadRecord(interval_->longestFall().number);
        break;
    default:
        break;
    }
}

// Callers must have checked that interval_ exists, as its rule is read here.
void PictureBehaviour::loadRecord(inductive::Long number)
{
    // Under the results' rule, which the main window then shows chosen: the
    // results stay.
    controls_.LoadNumber(number, interval_->rule());
}

// No index, or one past the end, empties the line. Otherwise the index counts from the interval's
// first number: if that is 2, index 5 is the number 7.
void PictureBehaviour::PointHovered(std::optional<std::size_t> index)
{
    if (!interval_ || !interval_->done())
        return;
    if (!index || *index >= interval_->steps().size()) {
        controls_.SetText(PictureItem::PointInfo, "");
        return;
    }
    const int steps = interval_->steps()[*index];
    const int fall = interval_->fallSteps()[*index];
    inductive::Text text = "Число " + inductive::LongToText(interval_->first() + static_cast<inductive::Long>(*index)) +
                           ": " + StepsText(steps);
    // A fall step of 0 stands for no fall, and the text then ends after the steps.
    if (fall > 0)
        text += ", под себе си на стъпка " + GroupedNumber(fall);
    controls_.SetText(PictureItem::PointInfo, text);
}

void PictureBehaviour::PointChosen(std::size_t index)
{
    // The index comes from the renderer, so it is checked against the interval now held before it
    // is turned into a number.
    if (!interval_ || !interval_->done() || index >= interval_->steps().size())
        return;
    loadRecord(interval_->first() + static_cast<inductive::Long>(index));
}

}  // namespace ui
