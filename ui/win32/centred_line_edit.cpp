#include "centred_line_edit.h"

#include <commctrl.h>

namespace ui {

namespace {

// The height of the EDIT's line: its font's, as the EDIT itself measures it.
int LineHeight(HWND edit)
{
    const HDC dc = GetDC(edit);
    if (!dc)
        return 0;
    const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(edit, WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics{};
    const bool measured = GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(edit, dc);
    return measured ? metrics.tmHeight : 0;
}

// Inside the EDIT's edge, in the window's own coordinates (its top-left
// corner at 0, 0): where its client area would be, bands and all.
RECT InsideTheEdge(HWND edit)
{
    RECT window{};
    GetWindowRect(edit, &window);
    RECT inside{0, 0, window.right - window.left, window.bottom - window.top};
    // The EDIT's own measure of its edge, without the centring.
    DefSubclassProc(edit, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&inside));
    return inside;
}

// The client area, in the window's own coordinates.
RECT ClientInWindow(HWND edit)
{
    RECT window{};
    GetWindowRect(edit, &window);
    RECT client{};
    GetClientRect(edit, &client);
    MapWindowPoints(edit, nullptr, reinterpret_cast<POINT*>(&client), 2);
    OffsetRect(&client, -window.left, -window.top);
    return client;
}

}  // namespace

bool CentreTheLine(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    switch (message) {
    case WM_NCCALCSIZE: {
        result = DefSubclassProc(edit, message, wParam, lParam);
        // The client area comes first, for either wParam.
        RECT& client = *reinterpret_cast<RECT*>(lParam);
        const int line = LineHeight(edit);
        const int room = client.bottom - client.top;
        if (line > 0 && room > line) {
            client.top += (room - line) / 2;
            client.bottom = client.top + line;
        }
        return true;
    }
    case WM_SETFONT:
        // A new font is a new line height: the client area is worked out
        // anew.
        result = DefSubclassProc(edit, message, wParam, lParam);
        SetWindowPos(edit, nullptr, 0, 0, 0, 0,
                     SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return true;
    case WM_NCPAINT: {
        result = DefSubclassProc(edit, message, wParam, lParam);
        // The bands, in the colour of the box's inside (a text box's, which
        // the window does not change).
        const RECT inside = InsideTheEdge(edit);
        const RECT client = ClientInWindow(edit);
        if (const HDC dc = GetWindowDC(edit)) {
            const HBRUSH brush = GetSysColorBrush(COLOR_WINDOW);
            const RECT above{inside.left, inside.top, inside.right, client.top};
            const RECT below{inside.left, client.bottom, inside.right, inside.bottom};
            if (above.bottom > above.top)
                FillRect(dc, &above, brush);
            if (below.bottom > below.top)
                FillRect(dc, &below, brush);
            ReleaseDC(edit, dc);
        }
        return true;
    }
    case WM_NCHITTEST: {
        // A click on a band is a click in the box: the focus and the caret
        // go there, and the mouse shows the text cursor.
        result = DefSubclassProc(edit, message, wParam, lParam);
        if (result != HTCLIENT) {
            RECT window{};
            GetWindowRect(edit, &window);
            const POINT at{static_cast<short>(LOWORD(lParam)) - window.left,
                           static_cast<short>(HIWORD(lParam)) - window.top};
            const RECT inside = InsideTheEdge(edit);
            if (PtInRect(&inside, at))
                result = HTCLIENT;
        }
        return true;
    }
    default:
        return false;
    }
}

}  // namespace ui
