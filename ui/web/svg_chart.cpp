#include "svg_chart.h"

#include <cmath>
#include <utility>

namespace ui {

using emscripten::val;
using lesson::AxisTick;
using lesson::ChartBox;
using lesson::ChartBoxFor;
using lesson::ChartGeometry;
using lesson::ChartPoint;

namespace {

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

void Tick(Markup& labels, const char* axis, double x, double y, const std::string& label)
{
    labels << "<text class=\"tick " << axis << "\" x=\"" << x << "\" y=\"" << y << "\">" << label << "</text>";
}

}  // namespace

SvgChart::SvgChart(val svg) : svg_(std::move(svg)) {}

ChartBox SvgChart::box() const
{
    return ChartBoxFor(svg_["parentElement"]["clientWidth"].as<double>());
}

void SvgChart::clear()
{
    svg_.set("innerHTML", std::string());
    svg_.call<void>("removeAttribute", val("aria-label"));
}

void SvgChart::draw(const ChartGeometry& chart, const std::vector<ChartPoint>& points, bool asLine,
                    const std::string& accessibleName)
{
    const ChartBox& box = chart.box();
    Markup viewBox;
    viewBox << "0 0 " << box.width << " " << box.height;
    svg_.call<void>("setAttribute", val("viewBox"), val(viewBox.text()));
    Markup grid;
    Markup labels;
    for (const AxisTick& tick : chart.yAxis().ticks()) {
        grid << "M" << box.plotLeft << " " << tick.position << "H" << box.plotRight;
        Tick(labels, "y", box.plotLeft - 6, tick.position, tick.label);
    }
    for (const AxisTick& tick : chart.xAxis().ticks()) {
        grid << "M" << tick.position << " " << box.plotBottom << "v5";
        Tick(labels, "x", tick.position, box.plotBottom + 8, tick.label);
    }
    Markup markup;
    markup << "<path class=\"grid\" d=\"" << grid.text() << "\"/><path class=\"axes\" d=\"M" << box.plotLeft << " "
           << box.plotTop << "V" << box.plotBottom << "H" << box.plotRight << "\"/>" << labels.text();
    Markup path;
    Markup dots;
    for (const ChartPoint& point : points) {
        if (asLine) {
            path << (path.text().empty() ? "M" : "L");
            path.point(point);
            dots << "<circle class=\"dot\" cx=\"" << point.x << "\" cy=\"" << point.y << "\" r=\"2.5\"/>";
        } else {
            // A round cap on a segment of no length is a dot.
            path << "M";
            path.point(point) << "h0";
        }
    }
    markup << "<path class=\"" << (asLine ? "line" : "dots") << "\" d=\"" << path.text() << "\"/>" << dots.text();
    svg_.set("innerHTML", markup.text());
    svg_.call<void>("setAttribute", val("aria-label"), val(accessibleName));
}

}  // namespace ui
