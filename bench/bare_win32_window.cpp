// The least that a Windows program does to show a window: what the program's
// start is timed against (startup_time.py). A plain window of the program's
// client size (467 x 278 pixels at 96 DPI, scaled to the screen's DPI), with
// the program's own manifest (bare_win32_window.rc), so that both start with
// the same DPI awareness and common controls; no control, no font, no COM.
// Built with BARE_PICTURE_WINDOW (bare_win32_pair), it then shows a second
// plain window beside the first, of the picture window's client size (620 x
// 648 pixels at 96 DPI): the least that a program of the two windows does.

#include <windows.h>

namespace {

constexpr int kClientWidth = 467;
constexpr int kClientHeight = 278;
constexpr int kPictureWidth = 620;
constexpr int kPictureHeight = 648;
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = WindowProcedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"BareWin32Window";
    if (!RegisterClassExW(&windowClass))
        return 1;

    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    RECT frame{0, 0, MulDiv(kClientWidth, dpi, 96), MulDiv(kClientHeight, dpi, 96)};
    AdjustWindowRectEx(&frame, kStyle, FALSE, 0);
    const HWND window =
        CreateWindowExW(0, windowClass.lpszClassName, L"Bare Win32 window", kStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                        frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, instance, nullptr);
    if (!window)
        return 1;
    ShowWindow(window, show);
    UpdateWindow(window);
#ifdef BARE_PICTURE_WINDOW
    RECT main{};
    GetWindowRect(window, &main);
    RECT pictureFrame{0, 0, MulDiv(kPictureWidth, dpi, 96), MulDiv(kPictureHeight, dpi, 96)};
    AdjustWindowRectEx(&pictureFrame, kStyle, FALSE, 0);
    const HWND picture = CreateWindowExW(0, windowClass.lpszClassName, L"Bare Win32 picture window", kStyle,
                                         main.right + 8, main.top, pictureFrame.right - pictureFrame.left,
                                         pictureFrame.bottom - pictureFrame.top, nullptr, nullptr, instance, nullptr);
    if (!picture)
        return 1;
    ShowWindow(picture, SW_SHOWNOACTIVATE);
    UpdateWindow(picture);
#endif

    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}
