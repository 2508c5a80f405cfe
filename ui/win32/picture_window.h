#pragma once

// The program's second top-level window, "Доказателството в картина", in
// Windows' own controls: a STATIC for each label, BUTTONs for the buttons
// and the check box, a read-only multi-line EDIT for the induction's
// sentences, and the two charts in windows of their own (chart_window.h).
// Built from the picture's table at the window's DPI zoomed by the program's
// zoom, and laid out anew when either changes. Its behaviour
// (picture_behaviour.h) follows the main window's events; its records and
// points load their number there. It opens beside the main window without
// taking the focus; closing it hides it, and the main window brings it back.

#include "chart_window.h"
#include "com_pointer.h"
#include "edit_menu.h"
#include "gdi_object.h"
#include "picture_behaviour.h"
#include "windows_form.h"
#include "windows_zoom.h"

#include <windows.h>

#include <array>
#include <memory>

namespace ui {

class AccessibleControl;

class PictureWindow final : private PictureControls,
                            private WindowsZoom::Window,
                            private WindowsForm::Companion,
                            private ChartWindow::Pointer {
public:
    // The window class, by which other programs find the window.
    static const wchar_t* const kClassName;
    // The control id of the table's first item; the others follow in its
    // order, by which a client tells them apart.
    static constexpr int kFirstControlId = 2000;

    // Makes the window and its controls beside the main window `form`, laid
    // out at the DPI of the main window's monitor zoomed by `zoom`, which it
    // follows from then on; the window is not shown yet. It becomes the main
    // window's observer and companion until it goes. Throws WindowsFailure,
    // leaving no window behind, when Windows cannot make the window, a
    // control, a brush or a font.
    PictureWindow(WindowsZoom& zoom, WindowsForm& form);
    ~PictureWindow() override;
    PictureWindow(const PictureWindow&) = delete;
    PictureWindow& operator=(const PictureWindow&) = delete;

    // Shows the window beside the main window (below it, where the work
    // area has no room beside it) without activating it: the focus stays
    // where it is.
    void Open();

    // As WindowsForm::TranslateKey, for the picture window's messages: Tab
    // and Shift+Tab walk its controls, Enter presses the button that has the
    // focus, and the zoom's keys and Ctrl with the wheel move the zoom.
    bool TranslateKey(const MSG& message) override;
    // Shows it again where it was, restored if minimized, in front and
    // active.
    void BringBack() override;

    HWND window() const { return window_; }
    // The item's control (a chart's window for a chart); it never throws.
    HWND control(PictureItem item) const;
    // The chart's window, for SequenceChart and IntervalChart; else nullptr.
    const ChartWindow* chart(PictureItem item) const;
    int dpi() const { return windowDpi_; }
    int layoutDpi() const { return layoutDpi_; }
    const PictureBehaviour& behaviour() const { return behaviour_; }

private:
    static constexpr std::size_t kItems = kPictureItems.size();

    // The window's font and its charts' smaller one, at a DPI.
    struct Fonts {
        GdiObject<HFONT> window;
        GdiObject<HFONT> chart;
    };

    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept;
    static LRESULT CALLBACK ControlProcedure(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                             DWORD_PTR picture) noexcept;
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleControl(std::size_t i, UINT message, WPARAM wParam, LPARAM lParam);

    void create();
    void createControls();
    static bool MakeFonts(int dpi, Fonts& fonts);
    void layOut(int dpi, Fonts fonts);
    // At the window's DPI zoomed; the frame's top-left corner at `corner`,
    // or beside the main window.
    void layOutAnew(const POINT* corner);
    // Beside the main window, for a frame of `size`.
    POINT besideTheMainWindow(SIZE size) const;
    void ZoomChanged() override;
    void onCommand(HWND control, WORD code);
    void onActivate(bool active);
    void moveFocus(bool backwards);
    std::size_t indexOf(HWND control) const;

    // What the behaviour works on.
    void SetText(PictureItem item, const inductive::Text& text) override;
    void SetShown(PictureItem item, bool shown) override;
    void DrawChart(PictureItem item, const PictureChart& chart) override;
    void ClearChart(PictureItem item) override;
    void ScheduleSlice() override;
    void LoadNumber(inductive::Long number, inductive::RuleIndex rule) override;

    // The interval chart's points.
    void PointHovered(std::optional<std::size_t> index) override;
    void PointChosen(std::size_t index) override;

    WindowsZoom& zoom_;
    WindowsForm& form_;
    HWND window_ = nullptr;
    int windowDpi_ = kDesignDpi;
    int layoutDpi_ = kDesignDpi;
    // By the table's items.
    std::array<HWND, kItems> controls_{};
    std::array<std::unique_ptr<ChartWindow>, kItems> charts_{};
    std::array<std::unique_ptr<EditMenu>, kItems> menus_{};
    std::array<ComPointer<AccessibleControl>, kItems> accessibles_{};
    Fonts fonts_;
    GdiObject<HBRUSH> background_;
    HWND focus_ = nullptr;  // the control that had the focus when the window was last active
    PictureBehaviour behaviour_{*this};
};

}  // namespace ui
