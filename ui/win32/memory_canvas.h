#pragma once

#include "gdi_object.h"

#include <windows.h>

#include <cstdint>

namespace ui {

// A picture in memory that a paint is drawn into whole and then copied to
// the screen at once, so that the screen never shows it half drawn: a
// top-down 32-bit DIB section with a memory DC of its own, which GDI draws
// into and whose pixels the program may also set itself (thousands of dots
// at once, where a GDI call each would take too long). Everything is given
// back when it goes.
class MemoryCanvas {
public:
    // Empty (made() false) when Windows cannot make it.
    MemoryCanvas(int width, int height);
    ~MemoryCanvas();
    MemoryCanvas(const MemoryCanvas&) = delete;
    MemoryCanvas& operator=(const MemoryCanvas&) = delete;

    bool made() const { return bits_ != nullptr; }
    HDC dc() const { return dc_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Before the pixels are read or set after GDI drew: GDI may batch its
    // drawing.
    void Flush() const { GdiFlush(); }
    // The pixel at (x, y), 0x00RRGGBB; blended with `colour` by `share`, 0
    // to 256. Outside the canvas nothing is read or set.
    std::uint32_t Pixel(int x, int y) const;
    void Blend(int x, int y, COLORREF colour, int share);

    // Copies the whole canvas to `target` at (x, y); false when GDI fails.
    bool CopyTo(HDC target, int x, int y) const;

private:
    int width_;
    int height_;
    HDC dc_ = nullptr;
    GdiObject<HBITMAP> bitmap_;
    HGDIOBJ previous_ = nullptr;
    std::uint32_t* bits_ = nullptr;
};

}  // namespace ui
