// The picture's behaviour over the main window's, both over controls kept
// in memory: the shared picture cases, and what follows each event.

#include "induction_text.h"
#include "memory_window.h"
#include "picture_behaviour.h"
#include "picture_cases.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using form_test::Do;
using ui::PictureItem;
using window_cases::PictureDo;

// The picture's items as plain values.
class MemoryPicture final : public ui::PictureControls {
public:
    // Keeps a reference, so the main window's behaviour has to outlive the picture.
    explicit MemoryPicture(ui::FormBehaviour& window) : window_(window) {}

    // The tests read these maps with operator[], which adds a default entry for an item never
    // touched: no text, not shown, no chart. An untouched item thus counts as hidden.
    std::map<PictureItem, inductive::Text> texts;
    std::map<PictureItem, bool> shown;
    std::map<PictureItem, std::optional<ui::PictureChart>> charts;
    int slicesAsked = 0;

    void SetText(PictureItem item, const inductive::Text& text) override { texts[item] = text; }
    void SetShown(PictureItem item, bool isShown) override { shown[item] = isShown; }
    void DrawChart(PictureItem item, const ui::PictureChart& chart) override { charts[item] = chart; }
    // The entry stays in the map but holds no chart, which the tests treat like an item never
    // drawn.
    void ClearChart(PictureItem item) override { charts[item].reset(); }
    // Just counts the request. The slice does not run inside this call, so a test decides when it
    // runs and can act in between.
    void ScheduleSlice() override { ++slicesAsked; }
    // Leads back from the picture to the main window, which runs a check of its own and reports it
    // to its observer. A click in the picture thus returns to the picture's behaviour as an
    // ordinary check.
    void LoadNumber(inductive::Long number, inductive::RuleIndex rule) override { window_.LoadNumber(number, rule); }

private:
    ui::FormBehaviour& window_;
};

// The main window and its picture, wired as a renderer wires them.
struct MemoryProgram {
    MemoryProgram()
    {
        // The window has already been loaded by its constructor, so the picture does not hear of
        // that. Start, called next, sets up the picture's own beginning.
        window.behaviour.setObserver(&behaviour);
        behaviour.Start();
    }

    // Runs the slices that the interval asks for, as an event loop would.
    void RunSlices()
    {
        // A slice may ask for another one while it runs, so the count is tested anew in each
        // round. The loop ends once a slice asks for no more.
        while (picture.slicesAsked > 0) {
            --picture.slicesAsked;
            behaviour.RunSlice();
        }
    }

    void Perform(const window_cases::PictureStep& step)
    {
        switch (step.what) {
        case PictureDo::Type:
            // Steps on the main window are passed on to it, and the picture learns of them through
            // the observer. Typing alone changes just the number and notifies nobody.
            window.Perform({Do::Type, step.text});
            break;
        case PictureDo::ChooseRule:
            window.Perform({Do::ChooseRule, "", step.value});
            break;
        case PictureDo::PressCheck:
            window.Perform({Do::PressCheck});
            break;
        case PictureDo::PressClear:
            window.Perform({Do::PressClear});
            break;
        case PictureDo::RunInterval:
            // Takes the rule that the main window has now, not one named in the step.
            behaviour.IntervalClicked(window.behaviour.ruleIndex());
            // Runs the interval to its end, so that a case sees finished results and not a state
            // in between.
            RunSlices();
            break;
        case PictureDo::ClickRecord:
            behaviour.RecordClicked(step.item);
            break;
        case PictureDo::PointAt:
            // The step's one value serves several events: a rule index, a point's index here, and
            // on or off for the log scale.
            behaviour.PointHovered(static_cast<std::size_t>(step.value));
            break;
        case PictureDo::ClickPoint:
            behaviour.PointChosen(static_cast<std::size_t>(step.value));
            break;
        case PictureDo::LogScale:
            behaviour.LogScaleChanged(step.value != 0);
            break;
        // In memory an error box is just recorded and never waits, so there is nothing to close.
        case PictureDo::CloseError:
            break;
        }
    }

    // The order matters: the picture is built on the window's behaviour and the last member on the
    // picture. Destruction runs the other way, so no reference outlives its target.
    form_test::MemoryWindow window;
    MemoryPicture picture{window.behaviour};
    ui::PictureBehaviour behaviour{picture};
};

TEST(PictureBehaviour, EveryCaseOfThePicture)
{
    for (const window_cases::PictureCase& c : window_cases::kPictureCases) {
        SCOPED_TRACE(c.name);
        MemoryProgram program;
        for (const window_cases::PictureStep& step : c.steps)
            program.Perform(step);
        EXPECT_EQ(program.window.controls.number, c.number);
        EXPECT_EQ(program.window.behaviour.ruleIndex(), c.rule);
        for (const window_cases::ShownItem& expected : c.items) {
            const char* name = ui::RowOf(expected.item).name;
            // A row without a text expects a hidden item. Its text is not compared, since an item
            // may keep its old words while hidden.
            EXPECT_EQ(program.picture.shown[expected.item], expected.text != nullptr) << name;
            if (expected.text) {
                EXPECT_EQ(program.picture.texts[expected.item], expected.text) << name;
            }
        }
        for (const window_cases::ShownChart& expected : c.charts) {
            const char* name = ui::RowOf(expected.item).name;
            const std::optional<ui::PictureChart>& chart = program.picture.charts[expected.item];
            // A row without series sizes expects no chart. The ASSERT stops a mismatch before the
            // chart is used.
            ASSERT_EQ(chart.has_value(), !expected.seriesSizes.empty()) << name;
            if (!chart)
                continue;
            // Compares how many values each series has, which also fixes the number of series and
            // their order.
            std::vector<std::size_t> sizes;
            for (const ui::ChartSeries& series : chart->series)
                sizes.push_back(series.values.size());
            EXPECT_EQ(sizes, expected.seriesSizes) << name;
            EXPECT_EQ(chart->mark.has_value(), expected.markX.has_value()) << name;
            // Tests both sides again, because the EXPECT above does not stop the test, and reading
            // an empty optional would be undefined. A row that gives markX must give markY as
            // well.
            if (chart->mark && expected.markX) {
                EXPECT_EQ(chart->mark->x, *expected.markX) << name;
                EXPECT_EQ(chart->mark->y, *expected.markY) << name;
            }
        }
    }
}

TEST(PictureBehaviour, TheSequencesChartWithItsTitlesLevelAndName)
{
    MemoryProgram program;
    program.Perform({PictureDo::Type, "27"});
    program.Perform({PictureDo::ChooseRule, "", 1});
    program.Perform({PictureDo::PressCheck});
    // value() throws when no chart was drawn, which fails the test instead of reading an empty
    // optional.
    const ui::PictureChart& chart = program.picture.charts[PictureItem::SequenceChart].value();
    EXPECT_STREQ(chart.xTitle, "стъпка");
    EXPECT_STREQ(chart.yTitle, "стойност");
    EXPECT_EQ(chart.highestX, 111);
    EXPECT_EQ(chart.highestY, 9232);
    // The level is the start number itself, the line under which the sequence must fall; the name
    // below says that this first happens at step 96, with 23.
    EXPECT_EQ(chart.level, 27);
    EXPECT_EQ(chart.yScale, lesson::AxisScale::Linear);
    EXPECT_EQ(chart.accessibleName, "27 по правило 3*нечетно + 1: 111 стъпки, най-голяма стойност 9\u00A0232. Под 27 "
                                    "за пръв път на стъпка 96: 23");
    // No new check is run: switching the scale alone must redraw the chart already there.
    program.Perform({PictureDo::LogScale, "", 1});
    EXPECT_EQ(program.picture.charts[PictureItem::SequenceChart]->yScale, lesson::AxisScale::Logarithmic);
}

TEST(PictureBehaviour, TheIntervalsChartAndItsInduction)
{
    MemoryProgram program;
    program.Perform({PictureDo::ChooseRule, "", 1});
    program.Perform({PictureDo::RunInterval});
    const ui::PictureChart& chart = program.picture.charts[PictureItem::IntervalChart].value();
    ASSERT_EQ(chart.series.size(), 2u);
    EXPECT_STREQ(chart.series[0].name, "стъпки до 1");
    EXPECT_STREQ(chart.series[1].name, "стъпки до падане под себе си");
    // The values start at the number 2, so a number's index is the number less 2; 27 is at index
    // 25 in both series.
    EXPECT_EQ(chart.series[0].firstX, 2);
    EXPECT_EQ(chart.series[0].values[25], 111);  // 27
    EXPECT_EQ(chart.series[1].values[25], 96);
    EXPECT_STREQ(chart.xTitle, "число");
    EXPECT_STREQ(chart.yTitle, "стъпки");
    EXPECT_EQ(chart.highestX, 2002);
    // The axis must hold the higher of the two series: 181 steps to reach 1, against at most 132
    // to fall below the start.
    EXPECT_EQ(chart.highestY, 181);
    EXPECT_EQ(chart.accessibleName, "Стъпките на всяко число от 2 до 2002 по правило 3*нечетно + 1; най-много стъпки: "
                                    "1161, 181 стъпки; под себе си пада най-късно 703, на стъпка 132");

    const lesson::IntervalCheck* interval = program.behaviour.interval();
    // The pointer is null while there is no interval to show, so this must hold before it is
    // dereferenced.
    ASSERT_NE(interval, nullptr);
    inductive::Text sentences;
    // Puts a line break between sentences and none before the first, as the picture's text must
    // have it.
    for (const inductive::Text& sentence : lesson::InductionSentences(*interval, "3*нечетно + 1"))
        sentences += (sentences.empty() ? "" : "\n") + sentence;
    EXPECT_EQ(program.picture.texts[PictureItem::Induction], sentences);
    // For 3n + 1 the text must name the Collatz conjecture, since checking an interval does not
    // settle it for the numbers beyond.
    EXPECT_NE(sentences.find("хипотезата на Колац"), std::string::npos);
}

TEST(PictureBehaviour, TheIntervalIsCheckedInSlicesAndGoesWithAnotherRule)
{
    MemoryProgram program;
    // Called directly, because the RunInterval step would also run the slices and leave nothing to
    // interrupt.
    program.behaviour.IntervalClicked(inductive::kRuleTripleAddOne);
    // Until the last slice, no results; a slice asked for after the rule
    // changed finds nothing to do.
    if (program.picture.slicesAsked > 0) {
        EXPECT_FALSE(program.picture.shown[PictureItem::IntervalSummary]);
        // Changing the rule makes the half-finished interval worthless, so it must be gone at
        // once, while its slice is still waiting to run.
        program.Perform({PictureDo::ChooseRule, "", 0});
        EXPECT_EQ(program.behaviour.interval(), nullptr);
        program.RunSlices();
        EXPECT_FALSE(program.picture.shown[PictureItem::IntervalSummary]);
    }
    // The main window is at rule 0 whether or not the block above ran, since IntervalClicked was
    // given its rule without changing the window's. The expected sentence depends on that.
    program.Perform({PictureDo::RunInterval});
    EXPECT_TRUE(program.picture.shown[PictureItem::IntervalSummary]);
    EXPECT_EQ(program.picture.texts[PictureItem::IntervalSummary],
              "По правилото „нечетно + 1“: 2001 от 2001 числа стигат до 1");
}

TEST(PictureBehaviour, TheItemsFollowTheirTable)
{
    for (std::size_t i = 0; i < ui::kPictureItems.size(); ++i) {
        const ui::PictureRow& row = ui::kPictureItems[i];
        // Each row stands at the index of its enum value. The next line then checks that RowOf
        // leads back to this very row, not to a copy.
        EXPECT_EQ(static_cast<std::size_t>(row.item), i) << row.name;
        EXPECT_EQ(&ui::RowOf(row.item), &row) << row.name;
        // Inside the window, at least a pixel from its edges.
        EXPECT_GE(row.left, ui::kTwipsPerPixel) << row.name;
        EXPECT_GE(row.top, ui::kTwipsPerPixel) << row.name;
        EXPECT_LE(row.left + row.width, ui::kPictureWindow.clientWidth - ui::kTwipsPerPixel) << row.name;
        EXPECT_LE(row.top + row.height, ui::kPictureWindow.clientHeight - ui::kTwipsPerPixel) << row.name;
        // No two items overlap.
        for (std::size_t j = 0; j < i; ++j) {
            const ui::PictureRow& other = ui::kPictureItems[j];
            // Two boxes are apart if one lies wholly to one side of the other. Touching edges are
            // allowed: a box from 0 to 100 and one that starts at 100 pass.
            const bool apart = row.left >= other.left + other.width || other.left >= row.left + row.width ||
                               row.top >= other.top + other.height || other.top >= row.top + row.height;
            EXPECT_TRUE(apart) << row.name << " and " << other.name;
        }
    }
}

TEST(FormObserver, HearsEachEventOnceTheProcedureHasEnded)
{
    // Writes each notification down as one word or line, so that a single comparison covers their
    // number, order and contents. It is declared before the window and so outlives it.
    struct Log final : ui::FormObserver {
        std::vector<std::string> heard;
        void CheckEnded(const inductive::Text& transcript, inductive::RuleIndex rule) override
        {
            // Keeps the transcript up to the first CR, the header line, which is enough to tell
            // which number was checked.
            heard.push_back("check " + std::to_string(rule) + " " + transcript.substr(0, transcript.find('\r')));
        }
        void CheckFailed() override { heard.push_back("failed"); }
        void FieldsCleared() override { heard.push_back("cleared"); }
        void RuleChosen(inductive::RuleIndex rule) override { heard.push_back("rule " + std::to_string(rule)); }
    } log;
    form_test::MemoryWindow window;
    // Set after the window has loaded, so the first choice of a rule is not in the list.
    window.behaviour.setObserver(&log);
    window.Perform({Do::PressCheck});
    window.Perform({Do::ChooseRule, "", 1});
    // Typing is not reported. The number is too large for a Long, so the Enter that follows
    // appears as "failed" and not as a check.
    window.Perform({Do::Type, "9e99"});
    window.Perform({Do::PressEnter});
    window.Perform({Do::PressClear});
    // The window is at rule 1 here, so loading a number with rule 0 reports the new rule first and
    // then the check. The next load finds rule 0 already set and reports just its check.
    window.behaviour.LoadNumber(27, 0);
    window.behaviour.LoadNumber(5, 0);
    EXPECT_EQ(log.heard, (std::vector<std::string>{"check 0 Проверявам за: 7", "rule 1", "failed", "cleared", "rule 0",
                                                   "check 0 Проверявам за: 27", "check 0 Проверявам за: 5"}));
    EXPECT_EQ(window.controls.number, "5");
    EXPECT_EQ(window.controls.selected, 0);
    // From the number that was too large; neither load opened an error box.
    EXPECT_EQ(window.controls.errorBoxes.size(), 1u);
    // The checks of 7, 27 and 5. A loaded number is announced like one checked by button, and the
    // failed check is not.
    EXPECT_EQ(window.controls.announcements.size(), 3u);
}

}  // namespace
