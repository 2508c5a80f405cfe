// Pictures of the picture window, frame and all, as the screen shows it
// after 27 under the second rule and after the interval, at 100 %, and
// zoomed to 150 % where the window still fits the screen, worked by real
// input as the window tests work it. Not a
// test: scripts/win32-pictures.sh runs it under Wine at each DPI and turns
// the bitmaps it writes into PNGs. The folder comes from
// INDUCTIVE_PICTURES_DIR (a Windows path), the names' prefix from
// INDUCTIVE_PICTURES_PREFIX.

#include "picture_test.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace windows_test {

namespace {

// The window as the screen shows it, its frame too, as a 24-bit bitmap
// file: false when it cannot be read or written.
bool SaveWindow(HWND window, const std::string& path)
{
    RECT frame{};
    GetWindowRect(window, &frame);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;  // bottom-up, as a bitmap file keeps it
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    const HDC screen = GetWindowDC(window);
    const HDC memory = CreateCompatibleDC(screen);
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bool saved = false;
    if (bitmap && bits) {
        const HGDIOBJ old = SelectObject(memory, bitmap);
        if (BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY)) {
            GdiFlush();
            const DWORD stride = ((static_cast<DWORD>(width) * 3 + 3) / 4) * 4;
            const DWORD size = stride * static_cast<DWORD>(height);
            BITMAPFILEHEADER header{};
            header.bfType = 0x4D42;  // "BM"
            header.bfOffBits = sizeof header + sizeof info.bmiHeader;
            header.bfSize = header.bfOffBits + size;
            if (FILE* file = std::fopen(path.c_str(), "wb")) {
                saved = std::fwrite(&header, sizeof header, 1, file) == 1 &&
                        std::fwrite(&info.bmiHeader, sizeof info.bmiHeader, 1, file) == 1 &&
                        std::fwrite(bits, size, 1, file) == 1;
                saved = std::fclose(file) == 0 && saved;
            }
        }
        SelectObject(memory, old);
    }
    if (bitmap)
        DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, screen);
    return saved;
}

std::string Setting(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

class PictureScreenshots : public PictureTest {
protected:
    void Save(const std::string& name)
    {
        // In front where the main window would hide some of it.
        RECT main{};
        RECT frame{};
        RECT overlap{};
        GetWindowRect(form->window(), &main);
        GetWindowRect(picture->window(), &frame);
        if (IntersectRect(&overlap, &main, &frame))
            SetForegroundWindow(picture->window());
        // Painted whole, the caret's blink aside.
        RedrawWindow(picture->window(), nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        Process();
        const std::string path = Setting("INDUCTIVE_PICTURES_DIR") + "\\" + Setting("INDUCTIVE_PICTURES_PREFIX") + name;
        EXPECT_TRUE(SaveWindow(picture->window(), path)) << path;
        std::printf("saved %s\n", path.c_str());
    }
};

TEST_F(PictureScreenshots, After27AndAfterTheInterval)
{
    ASSERT_FALSE(Setting("INDUCTIVE_PICTURES_DIR").empty()) << "no INDUCTIVE_PICTURES_DIR";
    using window_cases::PictureDo;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    ASSERT_TRUE(GetMonitorInfoW(MonitorFromWindow(picture->window(), MONITOR_DEFAULTTONEAREST), &monitor));
    for (const int percent : {100, 150}) {
        // What lies off the screen cannot be read back.
        RECT frame{};
        GetWindowRect(picture->window(), &frame);
        if ((frame.bottom - frame.top) * percent / 100 > monitor.rcWork.bottom - monitor.rcWork.top)
            break;
        while (zoom.percent() < percent) {
            SetFocus(Control(kNumberBox));
            Press(VK_OEM_PLUS, kControl);
        }
        const std::string zoomed = percent == 100 ? "" : "zoom" + std::to_string(percent) + "-";
        Perform({PictureDo::Type, "27"});
        Perform({PictureDo::ChooseRule, "", 1});
        Perform({PictureDo::PressCheck});
        Save(zoomed + "27.bmp");
        Perform({PictureDo::RunInterval});
        // The pointer on 27's point, which the line below the chart names.
        Perform({PictureDo::PointAt, "", 25});
        Save(zoomed + "interval.bmp");
        Perform({PictureDo::PressClear});
    }
}

}  // namespace

}  // namespace windows_test
