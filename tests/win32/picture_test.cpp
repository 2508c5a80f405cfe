/*
 * Drives the picture window with real clicks and reads back what the screen then shows. Setup
 * builds the main window first and the picture window on it, and teardown goes in reverse. A
 * case's step goes through Perform, which hands the main window's steps to the base fixture and
 * turns the picture's own into clicks or mouse moves on its controls. The pixel reader stands
 * apart: it copies a window's client area once, when constructed, and its searches then work on
 * that copy, so a later repaint needs a new reader.
 */
#include "picture_test.h"

#include "wide_text.h"

#include <algorithm>

namespace windows_test {

using window_cases::PictureDo;

void PictureTest::SetUp()
{
    FormTest::SetUp();
    // A fatal assertion in the base's setup only returns from that function, so without this check
    // the picture would be built on a main window that may not exist.
    if (HasFatalFailure())
        return;
    picture = std::make_unique<ui::PictureWindow>(zoom, *form);
    picture->Open();
    Process();
}

void PictureTest::TearDown()
{
    // Before the main window, whose companion and observer it is.
    picture.reset();
    FormTest::TearDown();
}

std::wstring PictureTest::ShownText(ui::PictureItem item) const
{
    return ui::WindowText(Item(item));
}

bool PictureTest::IsShown(ui::PictureItem item) const
{
    return IsWindowVisible(Item(item)) != FALSE;
}

bool PictureTest::Checked(int rule) const
{
    return SendMessageW(Control(Option(rule)), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// The point comes in client coordinates and by value, so converting it to the screen's here leaves
// the caller's copy fit for the click that follows.
void PictureTest::Uncover(HWND control, POINT at)
{
    ClientToScreen(control, &at);
    if (WindowFromPoint(at) == control)
        return;
    SetForegroundWindow(picture->window());
    Process();
}

void PictureTest::ClickItem(ui::PictureItem item)
{
    const HWND control = Item(item);
    RECT client{};
    GetClientRect(control, &client);
    Uncover(control, {client.right / 2, client.bottom / 2});
    Click(control);
    Process();
}

void PictureTest::RunInterval()
{
    ClickItem(ui::PictureItem::IntervalButton);
    // The slices come from the message loop; a loaded machine may leave
    // some for the next round.
    for (int round = 0; round < 100; ++round) {
        // Asked for anew each round, as it may still be null. After 100 rounds the wait ends
        // without a failure of its own, and the caller's expectations have to notice missing
        // results.
        const lesson::IntervalCheck* interval = picture->behaviour().interval();
        if (interval && interval->done())
            break;
        Process();
    }
}

POINT PictureTest::IntervalPoint(std::size_t index) const
{
    const ui::ChartWindow* chart = picture->chart(ui::PictureItem::IntervalChart);
    const ui::ChartDrawing* drawing = chart ? chart->drawing() : nullptr;
    if (!drawing || drawing->chart().series.empty())
        return {-1, -1};
    const ui::ChartSeries& first = drawing->chart().series.front();
    // The index counts from the series' first x: with firstX 2, index 5 is the value at x = 7. An
    // index past the end throws from at().
    return drawing->PixelAt(first.firstX + static_cast<double>(index), first.values.at(index));
}

void PictureTest::Perform(const window_cases::PictureStep& step)
{
    using window_cases::Do;
    switch (step.what) {
    case PictureDo::Type:
        FormTest::Perform({Do::Type, step.text});
        break;
    case PictureDo::ChooseRule:
        FormTest::Perform({Do::ChooseRule, "", step.value});
        break;
    case PictureDo::PressCheck:
        FormTest::Perform({Do::PressCheck});
        break;
    case PictureDo::PressClear:
        FormTest::Perform({Do::PressClear});
        break;
    case PictureDo::RunInterval:
        RunInterval();
        break;
    case PictureDo::ClickRecord:
        ClickItem(step.item);
        break;
    case PictureDo::PointAt:
    case PictureDo::ClickPoint: {
        const HWND chart = Item(ui::PictureItem::IntervalChart);
        const POINT at = IntervalPoint(static_cast<std::size_t>(step.value));
        Uncover(chart, at);
        if (step.what == PictureDo::PointAt)
            MoveMouseTo(chart, at);
        else
            ClickAt(chart, at);
        Process();
        break;
    }
    case PictureDo::LogScale: {
        // The step names the state wanted, not a click: a box already in that state is left alone,
        // since a click would turn it the other way.
        const bool checked = SendMessageW(Item(ui::PictureItem::LogScale), BM_GETCHECK, 0, 0) == BST_CHECKED;
        if (checked != (step.value != 0))
            ClickItem(ui::PictureItem::LogScale);
        break;
    }
    case PictureDo::CloseError:
        // The watcher closes it as it comes up, with Return.
        Process();
        break;
    }
}

// A COLORREF keeps red in its low byte and the pixels keep blue there, so the two ends swap:
// RGB(255, 128, 0) is 0x000080FF as a COLORREF and 0xFF8000 here.
std::uint32_t PixelValue(COLORREF colour)
{
    return (static_cast<std::uint32_t>(GetRValue(colour)) << 16) |
           (static_cast<std::uint32_t>(GetGValue(colour)) << 8) | GetBValue(colour);
}

WindowPixels::WindowPixels(HWND window)
{
    RECT client{};
    GetClientRect(window, &client);
    width_ = client.right;
    height_ = client.bottom;
    if (width_ <= 0 || height_ <= 0)
        return;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width_;
    // A negative height makes the bitmap top-down, so row y starts at y * width; at 32 bits a
    // pixel the rows need no padding.
    info.bmiHeader.biHeight = -height_;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    const HDC screen = GetDC(window);
    const HDC memory = CreateCompatibleDC(screen);
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap && bits) {
        const HGDIOBJ old = SelectObject(memory, bitmap);
        if (BitBlt(memory, 0, 0, width_, height_, screen, 0, 0, SRCCOPY)) {
            // GDI may batch its drawing, so the copy has to be finished before the bits are read
            // directly.
            GdiFlush();
            const auto* first = static_cast<const std::uint32_t*>(bits);
            pixels_.assign(first, first + static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
            // The top byte of a BI_RGB pixel carries no colour; cleared, it cannot spoil a
            // comparison with PixelValue.
            for (std::uint32_t& pixel : pixels_)
                pixel &= 0xFFFFFF;
        }
        // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back
        // first.
        SelectObject(memory, old);
    }
    if (bitmap)
        DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, screen);
}

std::uint32_t WindowPixels::At(int x, int y) const
{
    // 0 is black's value too, so read() is what tells a failed copy from a black window.
    if (pixels_.empty() || x < 0 || y < 0 || x >= width_ || y >= height_)
        return 0;
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
}

POINT WindowPixels::TopmostOf(COLORREF colour, const RECT& area) const
{
    const std::uint32_t wanted = PixelValue(colour);
    // The area is clipped to the window, and rows are scanned before columns, so of several
    // matches in the top row the leftmost is returned.
    for (int y = std::max(0, int(area.top)); y < std::min(height_, int(area.bottom)); ++y) {
        for (int x = std::max(0, int(area.left)); x < std::min(width_, int(area.right)); ++x) {
            if (At(x, y) == wanted)
                return {x, y};
        }
    }
    return {-1, -1};
}

RECT WindowPixels::BoxOf(COLORREF colour, const RECT& area) const
{
    const std::uint32_t wanted = PixelValue(colour);
    // Starts inside out, so the first match sets all four edges. Right and bottom are exclusive: a
    // lone pixel at (5, 7) gives {5, 7, 6, 8}. A right edge still at -1 means that nothing
    // matched.
    RECT box{width_, height_, -1, -1};
    for (int y = std::max(0, int(area.top)); y < std::min(height_, int(area.bottom)); ++y) {
        for (int x = std::max(0, int(area.left)); x < std::min(width_, int(area.right)); ++x) {
            if (At(x, y) == wanted) {
                box.left = std::min(box.left, LONG(x));
                box.top = std::min(box.top, LONG(y));
                box.right = std::max(box.right, LONG(x + 1));
                box.bottom = std::max(box.bottom, LONG(y + 1));
            }
        }
    }
    if (box.right < 0)
        return {0, 0, 0, 0};
    return box;
}

RECT WindowPixels::InkBox() const
{
    RECT box{width_, height_, -1, -1};
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const std::uint32_t pixel = At(x, y);
            // Judged by the strongest channel, so a pure red or blue, at 255, is no ink, while a
            // dark grey of 64 in each channel is.
            const std::uint32_t brightest = std::max({pixel & 0xFF, (pixel >> 8) & 0xFF, (pixel >> 16) & 0xFF});
            if (brightest < 80) {
                box.left = std::min(box.left, LONG(x));
                box.top = std::min(box.top, LONG(y));
                box.right = std::max(box.right, LONG(x + 1));
                box.bottom = std::max(box.bottom, LONG(y + 1));
            }
        }
    }
    if (box.right < 0)
        return {0, 0, 0, 0};
    return box;
}

}  // namespace windows_test
