#pragma once

// The fixture of the picture window's tests: the main window as FormTest
// makes it and the picture window beside it, as the program opens them,
// worked by real input; the shared picture cases' steps taken as the user
// takes them; and a window's pixels read back as the screen shows them.

#include "form_test.h"
#include "picture_cases.h"
#include "picture_window.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace windows_test {

class PictureTest : public FormTest {
protected:
    void SetUp() override;
    void TearDown() override;

    HWND Item(ui::PictureItem item) const { return picture->control(item); }
    // What the item's control shows, as Windows holds it.
    std::wstring ShownText(ui::PictureItem item) const;
    bool IsShown(ui::PictureItem item) const;
    bool Checked(int rule) const;
    // A step of a picture case, as the user takes it.
    void Perform(const window_cases::PictureStep& step);
    // Clicks the interval's button and waits for its results.
    void RunInterval();
    // The interval chart's point of index `index` of its first series, in
    // the chart window's pixels.
    POINT IntervalPoint(std::size_t index) const;
    // Where the main window lies over the spot of the picture's control that
    // is to be clicked (a screen too small for both), the picture brought
    // in front first, as the user would by clicking what shows of it.
    void Uncover(HWND control, POINT at);
    void ClickItem(ui::PictureItem item);

    std::unique_ptr<ui::PictureWindow> picture;
};

// A window's client area as the screen shows it, read back through its DC:
// 32 bits a pixel, 0x00RRGGBB, top row first.
class WindowPixels {
public:
    explicit WindowPixels(HWND window);

    int width() const { return width_; }
    int height() const { return height_; }
    bool read() const { return !pixels_.empty(); }
    // 0x00RRGGBB; 0 outside.
    std::uint32_t At(int x, int y) const;
    // The first row from the top within [left, right) x [top, bottom) that
    // has a pixel of `colour`, and that pixel's column; {-1, -1} for none.
    POINT TopmostOf(COLORREF colour, const RECT& area) const;
    // The box around every pixel of `colour` within `area`; empty for none.
    RECT BoxOf(COLORREF colour, const RECT& area) const;
    // The box around the text's ink: every pixel near black, as text is
    // drawn and no background or frame is; empty for none.
    RECT InkBox() const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
};

// A COLORREF as the pixels hold it.
std::uint32_t PixelValue(COLORREF colour);

}  // namespace windows_test
