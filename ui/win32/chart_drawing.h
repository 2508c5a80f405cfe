#pragma once

// A chart of the picture as GDI draws it, at a size in pixels and a DPI:
// its axes with their round ticks and numbers, their titles, the sequence
// as a line with dots, the interval's thousands of dots with a small
// legend, the fall marked and the start's level drawn. The lines and texts
// are GDI's; the dots are set in the canvas's pixels at once, smoothed at
// their edges, since a GDI call each would take too long for 4002 of them.

#include "memory_canvas.h"
#include "picture_chart.h"

#include <windows.h>

#include <optional>
#include <vector>

namespace ui {

class ChartDrawing {
public:
    // The colours, for a look at the pixels too.
    static constexpr COLORREF kBackground = RGB(0xff, 0xff, 0xff);
    static constexpr COLORREF kFirstSeriesColour = RGB(0x1f, 0x5f, 0xbf);
    static constexpr COLORREF kSecondSeriesColour = RGB(0xe0, 0x7b, 0x00);
    static constexpr COLORREF kMarkColour = RGB(0xd0, 0x10, 0x10);
    static constexpr COLORREF kLevelColour = RGB(0x2e, 0x8b, 0x3e);

    // `chart` in a box of `width` x `height` pixels, its lengths those at
    // 96 DPI times dpi / 96, its numbers and titles in `font`. The chart
    // must outlive the drawing.
    ChartDrawing(const PictureChart& chart, int width, int height, int dpi, HFONT font);

    const PictureChart& chart() const { return chart_; }
    const lesson::ChartGeometry& geometry() const { return geometry_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // The pixel whose middle a point of the data is drawn on.
    static POINT PixelOf(const lesson::ChartPoint& placed);
    POINT PixelAt(double x, double y) const { return PixelOf(geometry_.place(x, y)); }
    // The radius of the mark's dot and of a series' dots, in pixels.
    double markRadius() const;
    double dotRadius(SeriesStyle style) const;

    // The point of the first series nearest to the pixel `at`, if it lies
    // near enough for the pointer to point at it.
    std::optional<std::size_t> PointAt(POINT at) const;

    // Draws the whole chart into `canvas`, of the drawing's size; the first
    // series' point `hovered` ringed.
    void Paint(MemoryCanvas& canvas, std::optional<std::size_t> hovered) const;

private:
    // What the chart's texts measure in its font.
    struct Metrics {
        int lineHeight = 0;
        int zeroWidth = 0;
        int widestValue = 0;  // of the value axis's numbers
        int xTitleWidth = 0;
        int lastNumberWidth = 0;        // of the highest x, written out
        std::vector<int> legendWidths;  // of each series' name, in its order
    };
    static Metrics Measure(const PictureChart& chart, HFONT font);
    static lesson::ChartGeometry GeometryFor(const PictureChart& chart, int width, int height, double scale,
                                             const Metrics& metrics);
    ChartDrawing(const PictureChart& chart, int width, int height, double scale, HFONT font, Metrics metrics);

    double scaled(double length) const { return length * scale_; }
    void paintAxes(HDC dc) const;
    void paintLines(HDC dc) const;
    void paintLegendNames(HDC dc) const;
    void paintDots(MemoryCanvas& canvas, std::optional<std::size_t> hovered) const;

    const PictureChart& chart_;
    int width_;
    int height_;
    double scale_;
    HFONT font_;
    Metrics metrics_;
    lesson::ChartGeometry geometry_;
    // The first series' points as placed, for the pointer.
    std::vector<lesson::ChartPoint> first_;
};

}  // namespace ui
