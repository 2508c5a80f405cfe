#pragma once

// The proof as a picture, beside the page's window and apart from it: the
// picture's behaviour (PictureBehaviour) over the page's elements, one for
// each of the picture's items, which the page's own markup shows from the
// start (PageMarkup), their ids the items' names. The charts are drawn as
// SVG; the interval's results also go as a CSV file.

#include "picture_behaviour.h"
#include "svg_chart.h"

#include <emscripten/val.h>

#include <optional>
#include <utility>
#include <vector>

namespace ui {

class PagePicture final : private PictureControls {
public:
    // What the picture asks of the page's window.
    class Window {
    public:
        virtual ~Window() = default;
        // Puts the number into the window's number box, chooses the rule
        // and checks it (FormBehaviour::LoadNumber), and brings the window
        // into view.
        virtual void loadNumber(inductive::Long number, inductive::RuleIndex rule) = 0;
        virtual inductive::RuleIndex chosenRule() const = 0;

    protected:
        Window() = default;
        Window(const Window&) = default;
        Window& operator=(const Window&) = default;
    };

    // Takes the picture's elements over and starts the behaviour.
    explicit PagePicture(Window& window);
    ~PagePicture() override;
    PagePicture(const PagePicture&) = delete;
    PagePicture& operator=(const PagePicture&) = delete;

    // What follows the window's events (FormBehaviour::setObserver).
    PictureBehaviour& behaviour() { return behaviour_; }

    // Every event of the picture's controls comes here, from one listener;
    // and each slice of the interval's work.
    void handleEvent(emscripten::val event);
    void runSlice();

private:
    void SetText(PictureItem item, const inductive::Text& text) override;
    void SetShown(PictureItem item, bool shown) override;
    void DrawChart(PictureItem item, const PictureChart& chart) override;
    void ClearChart(PictureItem item) override;
    void ScheduleSlice() override;
    void LoadNumber(inductive::Long number, inductive::RuleIndex rule) override;

    emscripten::val& element(PictureItem item);
    // The chart's own state, of the two charts.
    struct Chart {
        explicit Chart(emscripten::val element) : svg(std::move(element)) {}
        SvgChart svg;
        std::optional<PictureChart> drawn;  // to draw again at another width
        double width = 0;
    };
    Chart& chart(PictureItem item);
    void draw(Chart& chart);
    void redrawAtNewWidths();
    // The interval's point under the pointer, within reach of a finger.
    std::optional<std::size_t> intervalPointAt(const emscripten::val& event) const;
    void downloadCsv();

    Window& window_;
    emscripten::val listener_;
    std::vector<emscripten::val> elements_;  // in the order of the items' table
    emscripten::val logScale_;               // the check box's own input
    emscripten::val csvButton_;
    emscripten::val csvAddress_ = emscripten::val::null();  // the last file's blob: URL
    Chart sequence_;
    Chart interval_;
    std::vector<lesson::ChartPoint> intervalPoints_;
    bool timingInterval_ = false;
    PictureBehaviour behaviour_{*this};
};

}  // namespace ui
