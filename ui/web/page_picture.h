#pragma once

// The proof as a picture, beside the page's window and apart from it: after
// each check its figures (the steps, the highest value) and a chart of the
// sequence, on a linear or a logarithmic scale; and the task's whole
// interval checked at once, with its records and a picture of every
// number's steps, whose points and records load a number into the window.

#include "interval_check.h"
#include "proof_figures.h"
#include "svg_chart.h"

#include <emscripten/val.h>

#include <memory>
#include <optional>

namespace ui {

class PagePicture {
public:
    // What the picture asks of the page's window.
    class Window {
    public:
        virtual ~Window() = default;
        // Puts the number into the window's number box and checks it.
        virtual void loadNumber(inductive::Long number) = 0;
        virtual inductive::RuleIndex chosenRule() const = 0;
    };

    explicit PagePicture(Window& window);
    ~PagePicture();
    PagePicture(const PagePicture&) = delete;
    PagePicture& operator=(const PagePicture&) = delete;

    // After a check: its transcript and rule. After an error or a clear: none.
    void showCheck(const inductive::Text& transcript, inductive::RuleIndex rule);
    void clear();

    // Every event of the picture's controls comes here, from one listener;
    // and each slice of the interval's work.
    void handleEvent(emscripten::val event);
    void runIntervalSlice();

private:
    void drawSequence();
    void startInterval();
    void showInterval();
    void drawIntervalChart();
    // The interval's point under the pointer, within reach of a finger.
    std::optional<std::size_t> intervalPointAt(const emscripten::val& event) const;

    Window& window_;
    emscripten::val listener_;

    emscripten::val figures_;
    emscripten::val steps_;
    emscripten::val peak_;
    emscripten::val logScale_;
    emscripten::val printTranscript_;  // the whole transcript, for a printout
    SvgChart sequenceChart_;
    std::optional<lesson::ProofFigures> shown_;
    inductive::RuleIndex shownRule_ = inductive::kRuleAddOne;

    emscripten::val intervalButton_;
    emscripten::val intervalResults_;
    emscripten::val intervalSummary_;
    emscripten::val recordSteps_;
    emscripten::val recordPeak_;
    emscripten::val intervalMean_;
    emscripten::val intervalPoint_;
    SvgChart intervalChart_;
    std::unique_ptr<lesson::IntervalCheck> interval_;
    std::vector<lesson::ChartPoint> intervalPoints_;
};

}  // namespace ui
