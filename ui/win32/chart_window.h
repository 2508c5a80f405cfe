#pragma once

// A chart of the picture as a child window of its own class: painted with
// GDI into a memory canvas and copied to the screen at once (chart_drawing.h),
// empty until a chart is drawn. Where its points can be pointed at (the
// interval's), the mouse over one and a click on one are reported by the
// point's index. A screen reader reads it as a chart named by the
// chart's accessible name, which is also the window's text.

#include "accessible_control.h"
#include "chart_drawing.h"
#include "com_pointer.h"

#include <windows.h>

#include <memory>
#include <optional>

namespace ui {

class ChartWindow {
public:
    static const wchar_t* const kClassName;

    // Told of the first series' points under the pointer.
    class Pointer {
    public:
        // The point under the pointer, or none, when that changes.
        virtual void PointHovered(std::optional<std::size_t> index) = 0;
        virtual void PointChosen(std::size_t index) = 0;

    protected:
        ~Pointer() = default;
    };

    // Makes the window in `parent`, hidden, with the control id `id`;
    // throws WindowsFailure naming it `what` when Windows cannot.
    ChartWindow(HWND parent, int id, const char* what);
    ~ChartWindow();
    ChartWindow(const ChartWindow&) = delete;
    ChartWindow& operator=(const ChartWindow&) = delete;

    HWND window() const { return window_; }

    void Draw(const PictureChart& chart);
    void Clear();
    // What is drawn; none until a chart is drawn and once it is cleared.
    const std::optional<PictureChart>& chart() const { return chart_; }

    // Its lengths as at `dpi`, its numbers in `font` (which must last while
    // it is used); the caller places the window.
    void SetLayout(int dpi, HFONT font);
    // Who is told of the points, or none (nullptr): then they cannot be
    // pointed at.
    void SetPointer(Pointer* pointer);

    // How the chart is drawn at the window's size, while a chart is drawn
    // (nullptr when none is).
    const ChartDrawing* drawing() const;

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept;
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    // Paints into `dc` all of the window, through a canvas in memory.
    void paint(HDC dc) const;
    void changed();
    void hover(std::optional<std::size_t> index);

    HWND window_ = nullptr;
    std::optional<PictureChart> chart_;
    int dpi_ = 96;
    HFONT font_ = nullptr;
    Pointer* pointer_ = nullptr;
    std::optional<std::size_t> hovered_;
    bool tracking_ = false;  // asked to hear when the mouse leaves
    // Made again when the chart, the size or the layout changes.
    mutable std::unique_ptr<ChartDrawing> drawing_;
    ComPointer<AccessibleControl> accessible_;
};

}  // namespace ui
