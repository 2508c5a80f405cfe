#include "chart_drawing.h"

#include "gdi_object.h"
#include "grouped_number.h"
#include "selected_object.h"
#include "wide_text.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace ui {

namespace {

// Lengths at 96 DPI, in pixels: those of the other renderers' charts.
constexpr double kTick = 4;
constexpr double kGap = 4;
constexpr double kLineDot = 2;     // a sequence's dots, radius
constexpr double kCrowdDot = 1.5;  // the interval's thousands of dots, radius
constexpr double kMarkDot = 4.5;   // the fall, radius
constexpr double kRing = 4.5;      // around the point under the pointer, radius
constexpr double kPointReach = 8;  // how far from a point the pointer still points at it
constexpr double kLine = 1.5;      // the sequence's line and the level's, wide
constexpr double kDash = 6;        // the level's dashes and the gaps between them
constexpr double kDashGap = 4;

const COLORREF kGrid = RGB(0xe4, 0xe4, 0xe4);
const COLORREF kAxis = RGB(0x40, 0x40, 0x40);
const COLORREF kInk = RGB(0x20, 0x20, 0x20);
const COLORREF kRingColour = RGB(0, 0, 0);

int Round(double value)
{
    return static_cast<int>(std::lround(value));
}

// A line of `width` at least a pixel wide.
int PenWidth(double width)
{
    return std::max(1, Round(width - 0.01));
}

SIZE TextSize(HDC dc, const std::wstring& text)
{
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size;
}

void DrawLine(HDC dc, int x1, int y1, int x2, int y2)
{
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
}

void DrawTextIn(HDC dc, const std::wstring& text, RECT box, UINT format)
{
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box, format | DT_SINGLELINE | DT_NOPREFIX);
}

// A round dot or ring as shares of the pixels around its middle pixel: how
// much of each pixel, 0 to 256, lies inside it (4 x 4 samples a pixel).
class Stamp {
public:
    // A disk of `radius`, or a ring of it `ringWidth` wide.
    explicit Stamp(double radius, double ringWidth = 0) : reach_(static_cast<int>(std::ceil(radius + ringWidth)) + 1)
    {
        const int side = 2 * reach_ + 1;
        shares_.assign(static_cast<std::size_t>(side * side), 0);
        const double outer = radius + ringWidth / 2;
        const double inner = ringWidth > 0 ? radius - ringWidth / 2 : -1;
        for (int dy = -reach_; dy <= reach_; ++dy) {
            for (int dx = -reach_; dx <= reach_; ++dx) {
                int inside = 0;
                for (int sy = 0; sy < 4; ++sy) {
                    for (int sx = 0; sx < 4; ++sx) {
                        // From the middle of the middle pixel.
                        const double x = dx + (sx + 0.5) / 4 - 0.5;
                        const double y = dy + (sy + 0.5) / 4 - 0.5;
                        const double distance = std::sqrt(x * x + y * y);
                        if (distance <= outer && distance > inner)
                            ++inside;
                    }
                }
                shares_[static_cast<std::size_t>((dy + reach_) * side + dx + reach_)] = inside * 16;
            }
        }
    }

    void At(MemoryCanvas& canvas, POINT middle, COLORREF colour) const
    {
        const int side = 2 * reach_ + 1;
        for (int dy = -reach_; dy <= reach_; ++dy) {
            for (int dx = -reach_; dx <= reach_; ++dx) {
                const int share = shares_[static_cast<std::size_t>((dy + reach_) * side + dx + reach_)];
                if (share > 0)
                    canvas.Blend(middle.x + dx, middle.y + dy, colour, share);
            }
        }
    }

private:
    int reach_;
    std::vector<int> shares_;
};

COLORREF SeriesColour(std::size_t i)
{
    return i == 0 ? ChartDrawing::kFirstSeriesColour : ChartDrawing::kSecondSeriesColour;
}

}  // namespace

ChartDrawing::Metrics ChartDrawing::Measure(const PictureChart& chart, HFONT font)
{
    Metrics metrics;
    // A DC of the screen's kind, for its font's measures alone.
    const HDC dc = CreateCompatibleDC(nullptr);
    if (!dc)
        return metrics;
    {
        const SelectedObject selected(dc, font);
        TEXTMETRICW text{};
        GetTextMetricsW(dc, &text);
        metrics.lineHeight = text.tmHeight;
        metrics.zeroWidth = TextSize(dc, L"0").cx;
        const lesson::ChartAxis values(chart.yScale, chart.highestY, 0, 1);
        for (const lesson::AxisTick& tick : values.ticks())
            metrics.widestValue = std::max(metrics.widestValue, static_cast<int>(TextSize(dc, Widen(tick.label)).cx));
        metrics.xTitleWidth = TextSize(dc, Widen(chart.xTitle)).cx;
        metrics.lastNumberWidth = TextSize(dc, std::to_wstring(std::lround(chart.highestX))).cx;
        for (const ChartSeries& series : chart.series)
            metrics.legendWidths.push_back(TextSize(dc, Widen(series.name)).cx);
    }
    DeleteDC(dc);
    return metrics;
}

// Room on the left for the widest of the value axis's numbers, which depend
// on the values alone, and for the other axis's title, which stands left of
// its first number, "0"; above for the value axis's title and the legend,
// below for the other axis's numbers, on the right for half of the last.
lesson::ChartGeometry ChartDrawing::GeometryFor(const PictureChart& chart, int width, int height, double scale,
                                                const Metrics& metrics)
{
    const double w = width;
    const double h = height;
    const double title = metrics.xTitleWidth + metrics.zeroWidth / 2.0 + 2 * kGap * scale;
    const lesson::ChartBox box{w,
                               h,
                               std::max(metrics.widestValue + (kTick + kGap) * scale, title),
                               metrics.lineHeight + 2 * kGap * scale,
                               w - metrics.lastNumberWidth / 2.0 - kGap * scale,
                               h - kTick * scale - metrics.lineHeight - scale};
    return lesson::ChartGeometry(box, chart.highestX, chart.highestY, chart.yScale);
}

ChartDrawing::ChartDrawing(const PictureChart& chart, int width, int height, int dpi, HFONT font)
    : ChartDrawing(chart, width, height, dpi / 96.0, font, Measure(chart, font))
{
}

ChartDrawing::ChartDrawing(const PictureChart& chart, int width, int height, double scale, HFONT font, Metrics metrics)
    : chart_(chart),
      width_(width),
      height_(height),
      scale_(scale),
      font_(font),
      metrics_(std::move(metrics)),
      geometry_(GeometryFor(chart, width, height, scale, metrics_))
{
    if (!chart_.series.empty()) {
        const ChartSeries& first = chart_.series.front();
        first_.reserve(first.values.size());
        for (std::size_t k = 0; k < first.values.size(); ++k)
            first_.push_back(geometry_.place(first.firstX + static_cast<double>(k), first.values[k]));
    }
}

POINT ChartDrawing::PixelOf(const lesson::ChartPoint& placed)
{
    return {Round(placed.x), Round(placed.y)};
}

double ChartDrawing::markRadius() const
{
    return scaled(kMarkDot);
}

double ChartDrawing::dotRadius(SeriesStyle style) const
{
    return scaled(style == SeriesStyle::Line ? kLineDot : kCrowdDot);
}

std::optional<std::size_t> ChartDrawing::PointAt(POINT at) const
{
    return lesson::NearestPoint(first_, {static_cast<double>(at.x), static_cast<double>(at.y)}, scaled(kPointReach));
}

void ChartDrawing::Paint(MemoryCanvas& canvas, std::optional<std::size_t> hovered) const
{
    const HDC dc = canvas.dc();
    const RECT all{0, 0, canvas.width(), canvas.height()};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    {
        const SelectedObject font(dc, font_);
        SetBkMode(dc, TRANSPARENT);
        paintAxes(dc);
        paintLines(dc);
        paintLegendNames(dc);
    }
    // The dots over what GDI drew, once it has drawn it.
    canvas.Flush();
    paintDots(canvas, hovered);
}

void ChartDrawing::paintAxes(HDC dc) const
{
    const lesson::ChartBox& box = geometry_.box();
    const int left = Round(box.plotLeft);
    const int right = Round(box.plotRight);
    const int top = Round(box.plotTop);
    const int bottom = Round(box.plotBottom);
    const int tick = Round(scaled(kTick));
    const int lineHeight = metrics_.lineHeight;
    const GdiObject<HPEN> grid(CreatePen(PS_SOLID, PenWidth(scale_), kGrid));
    const GdiObject<HPEN> axis(CreatePen(PS_SOLID, PenWidth(scale_), kAxis));
    SetTextColor(dc, kInk);

    // The value axis: a line across the chart at each round value, its
    // tick and its number.
    for (const lesson::AxisTick& mark : geometry_.yAxis().ticks()) {
        const int y = Round(mark.position);
        {
            const SelectedObject pen(dc, grid.get());
            DrawLine(dc, left, y, right, y);
        }
        {
            const SelectedObject pen(dc, axis.get());
            DrawLine(dc, left - tick, y, left, y);
        }
        const RECT label{0, y - lineHeight / 2, left - Round(scaled(kTick + kGap / 2)),
                         y - lineHeight / 2 + lineHeight};
        DrawTextIn(dc, Widen(mark.label), label, DT_RIGHT | DT_VCENTER);
    }
    for (const lesson::AxisTick& mark : geometry_.xAxis().ticks()) {
        const int x = Round(mark.position);
        {
            const SelectedObject pen(dc, axis.get());
            DrawLine(dc, x, bottom, x, bottom + tick);
        }
        const int half = static_cast<int>(TextSize(dc, Widen(mark.label)).cx) / 2 + Round(scaled(kGap));
        const RECT label{x - half, bottom + tick, x + half, bottom + tick + lineHeight};
        DrawTextIn(dc, Widen(mark.label), label, DT_CENTER | DT_VCENTER);
    }
    {
        const SelectedObject pen(dc, axis.get());
        DrawLine(dc, left, top, left, bottom);
        DrawLine(dc, left, bottom, right + 1, bottom);
    }

    // The titles: the values' above their numbers, the other's left of its
    // first number.
    DrawTextIn(dc, Widen(chart_.yTitle), {Round(scaled(kGap / 2)), 0, right, lineHeight}, DT_LEFT | DT_VCENTER);
    const int titleRight = left - metrics_.zeroWidth / 2 - Round(scaled(kGap));
    DrawTextIn(dc, Widen(chart_.xTitle), {0, bottom + tick, titleRight, bottom + tick + lineHeight},
               DT_RIGHT | DT_VCENTER);
}

void ChartDrawing::paintLines(HDC dc) const
{
    const lesson::ChartBox& box = geometry_.box();
    const int width = PenWidth(scaled(kLine));
    // The start's level, dashed, under the data.
    if (chart_.level) {
        const GdiObject<HPEN> level(CreatePen(PS_SOLID, width, kLevelColour));
        const SelectedObject pen(dc, level.get());
        const int y = PixelAt(0, *chart_.level).y;
        const double dash = scaled(kDash);
        const double period = dash + scaled(kDashGap);
        for (double x = box.plotLeft; x < box.plotRight; x += period)
            DrawLine(dc, Round(x), y, Round(std::min(x + dash, box.plotRight)), y);
    }
    for (std::size_t i = 0; i < chart_.series.size(); ++i) {
        const ChartSeries& series = chart_.series[i];
        if (series.style != SeriesStyle::Line || series.values.empty())
            continue;
        std::vector<POINT> points;
        points.reserve(series.values.size());
        for (std::size_t k = 0; k < series.values.size(); ++k)
            points.push_back(PixelAt(series.firstX + static_cast<double>(k), series.values[k]));
        const GdiObject<HPEN> line(CreatePen(PS_SOLID, width, SeriesColour(i)));
        const SelectedObject pen(dc, line.get());
        Polyline(dc, points.data(), static_cast<int>(points.size()));
    }
}

// At the top right, each named series' name, the first leftmost; its dot
// goes before it (paintDots).
void ChartDrawing::paintLegendNames(HDC dc) const
{
    SetTextColor(dc, kInk);
    double right = geometry_.box().plotRight;
    for (std::size_t i = chart_.series.size(); i-- > 0;) {
        const std::wstring name = Widen(chart_.series[i].name);
        if (name.empty())
            continue;
        const int textWidth = metrics_.legendWidths[i];
        const double left = right - textWidth;
        DrawTextIn(dc, name, {Round(left), 0, Round(left) + textWidth + 1, metrics_.lineHeight}, DT_LEFT | DT_VCENTER);
        right = left - scaled(2 * kGap + 2 * kLineDot + 3 * kGap);
    }
}

void ChartDrawing::paintDots(MemoryCanvas& canvas, std::optional<std::size_t> hovered) const
{
    for (std::size_t i = 0; i < chart_.series.size(); ++i) {
        const ChartSeries& series = chart_.series[i];
        const Stamp dot(dotRadius(series.style));
        const COLORREF colour = SeriesColour(i);
        for (std::size_t k = 0; k < series.values.size(); ++k)
            dot.At(canvas, PixelAt(series.firstX + static_cast<double>(k), series.values[k]), colour);
    }
    if (chart_.mark) {
        const POINT at = PixelAt(chart_.mark->x, chart_.mark->y);
        Stamp(markRadius() + scaled(1)).At(canvas, at, kBackground);
        Stamp(markRadius()).At(canvas, at, kMarkColour);
    }
    if (hovered && *hovered < first_.size())
        Stamp(scaled(kRing), PenWidth(scale_)).At(canvas, PixelOf(first_[*hovered]), kRingColour);

    // The legend's dots, before their names.
    double right = geometry_.box().plotRight;
    const Stamp legendDot(scaled(kLineDot));
    for (std::size_t i = chart_.series.size(); i-- > 0;) {
        if (!*chart_.series[i].name)
            continue;
        const double left = right - metrics_.legendWidths[i];
        const double middle = left - scaled(kGap + kLineDot);
        legendDot.At(canvas, {Round(middle), metrics_.lineHeight / 2}, SeriesColour(i));
        right = left - scaled(2 * kGap + 2 * kLineDot + 3 * kGap);
    }
}

}  // namespace ui
