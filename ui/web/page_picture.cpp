#include "page_picture.h"

#include "form_layout.h"
#include "grouped_number.h"
#include "page_document.h"
#include "picture_behaviour.h"

#include <emscripten/bind.h>
#include <emscripten/emscripten.h>
#include <emscripten/eventloop.h>

#include <string>
#include <utility>

namespace ui {

using emscripten::val;
using lesson::AxisScale;
using lesson::ChartGeometry;
using lesson::ChartPoint;
using lesson::GroupedDecimal;
using lesson::GroupedNumber;
using lesson::IntervalCheck;
using lesson::IntervalRecord;
using lesson::kTaskIntervalFirst;
using lesson::kTaskIntervalLast;
using lesson::NearestPoint;
using lesson::ProofFigures;

namespace {

PagePicture* thePicture = nullptr;

void OnPictureEvent(val event)
{
    if (thePicture)
        thePicture->handleEvent(std::move(event));
}

void OnIntervalSlice(void*)
{
    if (thePicture)
        thePicture->runIntervalSlice();
}

// The interval's work is done in slices of about this many milliseconds,
// between which the page answers its user: far below the 50 ms at which a
// task holds input up noticeably, and at most a few slices on a desktop.
constexpr double kIntervalSliceTime = 10;
// The numbers checked between two looks at the clock.
constexpr int kIntervalStride = 50;
const char* const kIntervalMark = "interval-start";
const char* const kIntervalMeasure = "interval";
// A finger's reach, in CSS px, when the user points at the interval's picture.
constexpr double kPointReach = 24;

void SetText(val& element, const inductive::Text& text)
{
    element.set("textContent", text);
}

const char* StepsWord(double steps)
{
    return steps == 1 ? " стъпка" : " стъпки";
}

}  // namespace

PagePicture::PagePicture(Window& window)
    : window_(window),
      listener_(val::module_property("onPictureEvent")),
      figures_(ById("figures")),
      steps_(ById("steps")),
      peak_(ById("peak")),
      logScale_(ById("log-scale")),
      printTranscript_(ById("print-transcript")),
      sequenceChart_(ById("sequence-chart")),
      intervalButton_(ById("interval-run")),
      intervalResults_(ById("interval-results")),
      intervalSummary_(ById("interval-summary")),
      recordSteps_(ById("record-steps")),
      recordPeak_(ById("record-peak")),
      intervalMean_(ById("interval-mean")),
      intervalPoint_(ById("interval-point")),
      intervalChart_(ById("interval-chart"))
{
    thePicture = this;
    logScale_.call<void>("addEventListener", val("change"), listener_);
    for (val* button : {&intervalButton_, &recordSteps_, &recordPeak_})
        button->call<void>("addEventListener", val("click"), listener_);
    for (const char* type : {"pointermove", "pointerleave", "click"})
        intervalChart_.element().call<void>("addEventListener", val(type), listener_);
    // The charts are drawn at the width the page gives them.
    val::global("window").call<void>("addEventListener", val("resize"), listener_);
    ById("picture").call<void>("removeAttribute", val("inert"));
}

PagePicture::~PagePicture()
{
    if (thePicture == this)
        thePicture = nullptr;
}

void PagePicture::showCheck(const inductive::Text& transcript, inductive::RuleIndex rule)
{
    shown_.emplace(transcript);
    shownRule_ = rule;
    if (shown_->empty()) {
        clear();
        return;
    }
    SetText(steps_, inductive::Text("Стъпки: ") + GroupedNumber(shown_->steps()));
    SetText(peak_, inductive::Text("Най-голяма стойност: ") + GroupedNumber(shown_->peak()));
    // As the engine wrote it: a printout shows CR LF as one line break.
    SetText(printTranscript_, transcript);
    figures_.set("hidden", false);
    drawSequence();
}

void PagePicture::clear()
{
    shown_.reset();
    figures_.set("hidden", true);
    // Hidden, its texts are neither shown, read nor printed.
    sequenceChart_.clear();
}

void PagePicture::drawSequence()
{
    if (!shown_)
        return;
    const ProofFigures& figures = *shown_;
    const AxisScale scale = logScale_["checked"].as<bool>() ? AxisScale::Logarithmic : AxisScale::Linear;
    const ChartGeometry chart(sequenceChart_.box(), figures.steps(), figures.peak(), scale);
    sequenceChart_.draw(chart, chart.placeSequence(figures.values()), true,
                        GroupedNumber(figures.values().front()) + " по правило " + RuleCaption(shownRule_) + ": " +
                            GroupedNumber(figures.steps()) + StepsWord(figures.steps()) + ", най-голяма стойност " +
                            GroupedNumber(figures.peak()));
}

void PagePicture::handleEvent(val event)
{
    const std::string type = event["type"].as<std::string>();
    const val target = event["currentTarget"];
    if (type == "resize") {
        drawSequence();
        if (interval_ && interval_->done())
            drawIntervalChart();
    } else if (target.strictlyEquals(logScale_)) {
        drawSequence();
    } else if (target.strictlyEquals(intervalButton_)) {
        startInterval();
    } else if (target.strictlyEquals(recordSteps_) && interval_) {
        window_.loadNumber(interval_->mostSteps().number);
    } else if (target.strictlyEquals(recordPeak_) && interval_) {
        window_.loadNumber(interval_->highestPeak().number);
    } else if (target.strictlyEquals(intervalChart_.element()) && interval_ && interval_->done()) {
        const std::optional<std::size_t> at = type == "pointerleave" ? std::nullopt : intervalPointAt(event);
        if (at) {
            const inductive::Long number = interval_->first() + static_cast<inductive::Long>(*at);
            const int steps = interval_->steps()[*at];
            SetText(intervalPoint_, inductive::Text("Число ") + inductive::LongToText(number) + ": " +
                                        GroupedNumber(steps) + StepsWord(steps));
            if (type == "click")
                window_.loadNumber(number);
        } else {
            SetText(intervalPoint_, "");
        }
    }
}

std::optional<std::size_t> PagePicture::intervalPointAt(const val& event) const
{
    // The chart keeps its proportions: one scale from CSS px to its units.
    const val rect = intervalChart_.element().call<val>("getBoundingClientRect");
    const double width = rect["width"].as<double>();
    if (width <= 0)
        return std::nullopt;
    const double scale = intervalChart_.element()["viewBox"]["baseVal"]["width"].as<double>() / width;
    const ChartPoint at{(event["clientX"].as<double>() - rect["left"].as<double>()) * scale,
                        (event["clientY"].as<double>() - rect["top"].as<double>()) * scale};
    return NearestPoint(intervalPoints_, at, kPointReach * scale);
}

void PagePicture::startInterval()
{
    interval_ = std::make_unique<IntervalCheck>(kTaskIntervalFirst, kTaskIntervalLast, window_.chosenRule());
    intervalPoints_.clear();
    intervalResults_.set("hidden", true);
    // Its time from the click to the picture drawn, for the page's figures.
    val::global("performance").call<void>("mark", val(kIntervalMark));
    runIntervalSlice();
}

void PagePicture::runIntervalSlice()
{
    if (!interval_ || interval_->done())
        return;
    const double end = emscripten_get_now() + kIntervalSliceTime;
    while (!interval_->advance(kIntervalStride)) {
        if (emscripten_get_now() >= end) {
            emscripten_set_timeout(OnIntervalSlice, 0, nullptr);
            return;
        }
    }
    showInterval();
}

void PagePicture::showInterval()
{
    const IntervalCheck& interval = *interval_;
    // Counts as the task writes its interval's ends: "2001 от 2001".
    SetText(intervalSummary_, inductive::LongToText(interval.reachedOne()) + " от " +
                                  inductive::LongToText(interval.size()) + " числа стигат до 1");
    const IntervalRecord most = interval.mostSteps();
    const IntervalRecord highest = interval.highestPeak();
    SetText(recordSteps_,
            inductive::LongToText(most.number) + ": " + GroupedNumber(most.figure) + StepsWord(most.figure));
    SetText(recordPeak_, inductive::LongToText(highest.number) + ": " + GroupedNumber(highest.figure));
    SetText(intervalMean_, inductive::Text("Средно стъпки: ") + GroupedDecimal(interval.meanSteps(), 2));
    SetText(intervalPoint_, "");
    intervalResults_.set("hidden", false);
    drawIntervalChart();
    val::global("performance").call<void>("measure", val(kIntervalMeasure), val(kIntervalMark));
}

void PagePicture::drawIntervalChart()
{
    const IntervalCheck& interval = *interval_;
    const IntervalRecord most = interval.mostSteps();
    const inductive::Text mostSteps = (GroupedNumber(most.figure) + StepsWord(most.figure));
    const ChartGeometry chart(intervalChart_.box(), interval.last(), most.figure, AxisScale::Linear);
    intervalPoints_.clear();
    for (int i = 0; i < interval.size(); ++i)
        intervalPoints_.push_back(chart.place(interval.first() + i, interval.steps()[static_cast<std::size_t>(i)]));
    intervalChart_.draw(chart, intervalPoints_, false,
                        inductive::Text("Стъпките на всяко число от ") + inductive::LongToText(interval.first()) +
                            " до " + inductive::LongToText(interval.last()) + " по правило " +
                            RuleCaption(interval.rule()) + "; най-много стъпки: " + inductive::LongToText(most.number) +
                            ", " + mostSteps);
}

}  // namespace ui

EMSCRIPTEN_BINDINGS(page_picture)
{
    emscripten::function("onPictureEvent", &ui::OnPictureEvent);
}
