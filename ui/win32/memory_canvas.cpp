/*
 * Keeps a picture in memory that GDI draws into through a memory DC and the program writes into
 * directly, then copies it to a target with one BitBlt. The constructor sets bits_ as its last
 * step, so a null bits_ stands for any failure on the way, and the pixel calls and CopyTo then
 * have no effect. Pixels lie in rows of width_ values with no padding.
 */
#include "memory_canvas.h"

namespace ui {

MemoryCanvas::MemoryCanvas(int width, int height) : width_(width > 0 ? width : 1), height_(height > 0 ? height : 1)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width_;
    // Negative, so that row 0 is the top one and y * width_ + x finds a pixel.
    info.bmiHeader.biHeight = -height_;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    dc_ = CreateCompatibleDC(nullptr);
    if (!dc_)
        return;
    void* bits = nullptr;
    bitmap_.reset(CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap_ || !bits)
        return;
    previous_ = SelectObject(dc_, bitmap_.get());
    bits_ = static_cast<std::uint32_t*>(bits);
}

MemoryCanvas::~MemoryCanvas()
{
    if (previous_)
        SelectObject(dc_, previous_);
    // The bitmap is deleted once it is no longer selected, before the DC goes.
    bitmap_.reset();
    if (dc_)
        DeleteDC(dc_);
}

std::uint32_t MemoryCanvas::Pixel(int x, int y) const
{
    if (!bits_ || x < 0 || y < 0 || x >= width_ || y >= height_)
        return 0;
    return bits_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] &
           0xFFFFFF;
}

void MemoryCanvas::Blend(int x, int y, COLORREF colour, int share)
{
    if (!bits_ || x < 0 || y < 0 || x >= width_ || y >= height_ || share <= 0)
        return;
    if (share > 256)
        share = 256;
    std::uint32_t& pixel =
        bits_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
    // COLORREF is 0x00BBGGRR, the DIB's pixel 0x00RRGGBB.
    const std::uint32_t over[3] = {GetBValue(colour), GetGValue(colour), GetRValue(colour)};
    std::uint32_t blended = 0;
    for (int channel = 0; channel < 3; ++channel) {
        const std::uint32_t under = (pixel >> (8 * channel)) & 0xFF;
        // The 128 rounds to the nearest: 100 under 200 at share 64 gives (19200 + 12800 + 128) >>
        // 8 = 125, and share 256 gives exactly the new colour.
        const std::uint32_t mixed = (under * static_cast<std::uint32_t>(256 - share) +
                                     over[channel] * static_cast<std::uint32_t>(share) + 128) >>
                                    8;
        blended |= mixed << (8 * channel);
    }
    pixel = blended;
}

bool MemoryCanvas::CopyTo(HDC target, int x, int y) const
{
    return bits_ && BitBlt(target, x, y, width_, height_, dc_, 0, 0, SRCCOPY);
}

}  // namespace ui
