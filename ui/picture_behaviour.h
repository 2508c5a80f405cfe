#pragma once

// The picture's behaviour, written once for every renderer: what it shows
// after each event of the main window (a check, an error, a clear, another
// rule), the task's interval checked in slices, and its records and points,
// which load their number into the main window under the results' rule. A
// renderer reports its controls' events here and implements PictureControls.

#include "form_behaviour.h"
#include "interval_check.h"
#include "picture_chart.h"
#include "picture_layout.h"
#include "proof_figures.h"

#include <memory>
#include <optional>

namespace ui {

// What the picture's behaviour needs of its renderer.
class PictureControls {
public:
    virtual ~PictureControls() = default;

    // A label's text, a button's caption, or the induction's text (its
    // sentences, a line each, "\n" between them).
    virtual void SetText(PictureItem item, const inductive::Text& text) = 0;
    virtual void SetShown(PictureItem item, bool shown) = 0;
    // Draws the chart; ClearChart empties it.
    virtual void DrawChart(PictureItem item, const PictureChart& chart) = 0;
    virtual void ClearChart(PictureItem item) = 0;
    // Calls PictureBehaviour::RunSlice soon, from the event loop, so that
    // the renderer answers its user between the interval's slices.
    virtual void ScheduleSlice() = 0;
    // Loads the number into the main window under the rule and checks it
    // (FormBehaviour::LoadNumber).
    virtual void LoadNumber(inductive::Long number, inductive::RuleIndex rule) = 0;

protected:
    PictureControls() = default;
    PictureControls(const PictureControls&) = default;
    PictureControls& operator=(const PictureControls&) = default;
};

class PictureBehaviour final : public FormObserver {
public:
    explicit PictureBehaviour(PictureControls& controls);
    ~PictureBehaviour() override;
    PictureBehaviour(const PictureBehaviour&) = delete;
    PictureBehaviour& operator=(const PictureBehaviour&) = delete;

    // The picture as it starts: nothing checked, the interval's button.
    void Start();

    // The main window's events (FormObserver).
    void CheckEnded(const inductive::Text& transcript, inductive::RuleIndex rule) override;
    void CheckFailed() override;
    void FieldsCleared() override;
    void RuleChosen(inductive::RuleIndex rule) override;

    // The picture's own controls' events.
    void LogScaleChanged(bool logarithmic);
    // The interval's button, under the rule chosen in the main window.
    void IntervalClicked(inductive::RuleIndex rule);
    // A slice of the interval's work (ScheduleSlice asks for it): about 10
    // ms, then the next is scheduled, or the results are shown.
    void RunSlice();
    // A record's button (RecordSteps, RecordPeak, RecordFall).
    void RecordClicked(PictureItem record);
    // The interval chart's point of index i (of the first series), under
    // the pointer, or none; and a point chosen (clicked, tapped).
    void PointHovered(std::optional<std::size_t> index);
    void PointChosen(std::size_t index);

    // What is shown, for the renderers' hit tests and the tests.
    const lesson::ProofFigures* check() const { return check_ ? &*check_ : nullptr; }
    inductive::RuleIndex checkRule() const { return checkRule_; }
    // The interval, while it is checked and once it is; null before, after
    // a clear and after another rule is chosen.
    const lesson::IntervalCheck* interval() const { return interval_.get(); }
    bool logarithmic() const { return logarithmic_; }

private:
    void showGroup(PictureGroup group, bool shown);
    void drawSequence();
    void showInterval();
    void dropInterval();
    void loadRecord(inductive::Long number);

    PictureControls& controls_;
    std::optional<lesson::ProofFigures> check_;
    inductive::RuleIndex checkRule_ = inductive::kRuleAddOne;
    bool logarithmic_ = false;
    std::unique_ptr<lesson::IntervalCheck> interval_;
};

// The option's caption of the rule, from the main window's table:
// "нечетно + 1", "3*нечетно + 1".
const char* RuleCaption(inductive::RuleIndex rule);

}  // namespace ui
