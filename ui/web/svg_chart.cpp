#include "svg_chart.h"

#include <cmath>
#include <string>
#include <utility>

namespace ui {

using emscripten::val;
using lesson::AxisTick;
using lesson::ChartBox;
using lesson::ChartBoxFor;
using lesson::ChartGeometry;
using lesson::ChartPoint;

namespace {

// Room above the plot for the y axis's title and the legend's first entry
// beside it, a row more for a second entry; below the x axis's numbers for
// its title. A row is a 16 px text and its gap.
constexpr double kTitleRow = 22;
constexpr double kLegendRow = 20;
// A legend's dot, right of its name.
constexpr double kSwatchRadius = 5;
constexpr double kMarkRadius = 7;

// The chart's markup, written in one text. Coordinates in the viewBox, a
// unit a CSS px, to the nearest unit: enough for the screen, and short.
class Markup {
public:
    Markup& operator<<(std::string_view text)
    {
        text_ += text;
        return *this;
    }
    Markup& operator<<(double number)
    {
        text_ += inductive::LongToText(static_cast<inductive::Long>(std::lround(number)));
        return *this;
    }
    Markup& point(const ChartPoint& at) { return *this << at.x << " " << at.y; }
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

void Text(Markup& out, const char* classes, double x, double y, std::string_view text)
{
    out << "<text class=\"" << classes << "\" x=\"" << x << "\" y=\"" << y << "\">" << text << "</text>";
}

// The page's box for the chart with room for its titles and legend.
ChartBox BoxWithTitles(double width, std::size_t seriesCount)
{
    ChartBox box = ChartBoxFor(width);
    const double above = kTitleRow + (seriesCount > 1 ? kLegendRow : 0);
    box.plotTop += above;
    box.plotBottom += above;
    box.height += above + kTitleRow;
    return box;
}

}  // namespace

SvgChart::SvgChart(val svg) : svg_(std::move(svg)) {}

double SvgChart::width() const
{
    return svg_["parentElement"]["clientWidth"].as<double>();
}

void SvgChart::clear()
{
    svg_.set("innerHTML", std::string());
    svg_.call<void>("removeAttribute", val("aria-label"));
}

std::vector<ChartPoint> SvgChart::draw(const PictureChart& chart)
{
    const ChartBox box = BoxWithTitles(width(), chart.series.size());
    const ChartGeometry geometry(box, chart.highestX, chart.highestY, chart.yScale);
    Markup viewBox;
    viewBox << "0 0 " << box.width << " " << box.height;
    svg_.call<void>("setAttribute", val("viewBox"), val(viewBox.text()));

    Markup grid;
    Markup labels;
    for (const AxisTick& tick : geometry.yAxis().ticks()) {
        grid << "M" << box.plotLeft << " " << tick.position << "H" << box.plotRight;
        Text(labels, "tick y", box.plotLeft - 6, tick.position, tick.label);
    }
    for (const AxisTick& tick : geometry.xAxis().ticks()) {
        grid << "M" << tick.position << " " << box.plotBottom << "v5";
        Text(labels, "tick x", tick.position, box.plotBottom + 8, tick.label);
    }
    // The titles: the y axis's above it, the x axis's below its numbers.
    Text(labels, "title", 4, 4, chart.yTitle);
    Text(labels, "title x-title", (box.plotLeft + box.plotRight) / 2, box.plotBottom + kTitleRow + 6, chart.xTitle);
    Markup markup;
    markup << "<path class=\"grid\" d=\"" << grid.text() << "\"/><path class=\"axes\" d=\"M" << box.plotLeft << " "
           << box.plotTop << "V" << box.plotBottom << "H" << box.plotRight << "\"/>" << labels.text();
    if (chart.level) {
        markup << "<path class=\"level\" d=\"M" << box.plotLeft << " " << geometry.yAxis().place(*chart.level) << "H"
               << box.plotRight << "\"/>";
    }

    std::vector<ChartPoint> pointed;
    const bool legend = chart.series.size() > 1;
    for (std::size_t s = 0; s < chart.series.size(); ++s) {
        const ChartSeries& series = chart.series[s];
        const char* second = s > 0 ? " second" : "";
        Markup path;
        Markup dots;
        std::vector<ChartPoint> points;
        points.reserve(series.values.size());
        for (std::size_t i = 0; i < series.values.size(); ++i) {
            const ChartPoint point = geometry.place(series.firstX + static_cast<double>(i), series.values[i]);
            points.push_back(point);
            if (series.style == SeriesStyle::Line) {
                path << (i == 0 ? "M" : "L");
                path.point(point);
                dots << "<circle class=\"dot" << second << "\" cx=\"" << point.x << "\" cy=\"" << point.y
                     << "\" r=\"2.5\"/>";
            } else {
                // A round cap on a segment of no length is a dot.
                path << "M";
                path.point(point) << "h0";
            }
        }
        markup << "<path class=\"" << (series.style == SeriesStyle::Line ? "line-path" : "dots") << second << "\" d=\""
               << path.text() << "\"/>" << dots.text();
        if (legend) {
            // Right-aligned, each entry's dot after its name: the first
            // beside the y axis's title, the next on a row of its own.
            const double y = 4 + static_cast<double>(s) * kLegendRow;
            Text(markup, "title key", box.plotRight - 2 * kSwatchRadius - 6, y, series.name);
            markup << "<circle class=\"swatch" << second << "\" cx=\"" << box.plotRight - kSwatchRadius << "\" cy=\""
                   << y + 8 << "\" r=\"" << kSwatchRadius << "\"/>";
        }
        if (s == 0)
            pointed = std::move(points);
    }
    if (chart.mark) {
        const ChartPoint at = geometry.place(chart.mark->x, chart.mark->y);
        markup << "<circle class=\"mark\" cx=\"" << at.x << "\" cy=\"" << at.y << "\" r=\"" << kMarkRadius << "\"/>";
    }
    svg_.set("innerHTML", markup.text());
    svg_.call<void>("setAttribute", val("aria-label"), val(chart.accessibleName));
    return pointed;
}

}  // namespace ui
