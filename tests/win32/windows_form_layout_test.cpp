// The Windows window as laid out at the DPI that it runs at (under Wine the
// prefix's, which the test is told with --dpi): every control's box read
// back from its window, against the shared table of places; the window's
// size and frame; colours, fonts, texts and settings; all of it laid out
// anew when Windows tells the window that its DPI changed; and the zoom's
// steps through real keys and the wheel, each laid out as at the DPI zoomed.

#include "form_test.h"

#include "wide_text.h"

#include <commctrl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace windows_test {

namespace {

constexpr COLORREF kWindowColour = RGB(192, 192, 255);

// Twips to pixels at `dpi`, to the nearest pixel, worked out here anew.
int Pixels(int twips, int dpi)
{
    return static_cast<int>(std::floor(twips * dpi / 1440.0 + 0.5));
}

int ScreenDpi()
{
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

const window_cases::Placement& PlacementOf(const char* name)
{
    for (const window_cases::Placement& p : window_cases::kPlacements) {
        if (std::strcmp(p.control.name, name) == 0)
            return p;
    }
    throw std::logic_error(std::string("no placement of ") + name);
}

// Where the control is in its parent's client area.
RECT BoxOf(HWND control)
{
    RECT box{};
    GetWindowRect(control, &box);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&box), 2);
    return box;
}

LOGFONTW FontOf(HWND control)
{
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof font, &font);
    return font;
}

SIZE TextSize(HWND control, const std::wstring& text)
{
    const HDC dc = GetDC(control);
    const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return size;
}

COLORREF PixelOf(HWND window, int x, int y)
{
    const HDC dc = GetDC(window);
    const COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return colour;
}

// A picture in memory, 32 bits a pixel, top row first: what a DC shows, or
// what the test draws itself.
class Picture {
public:
    Picture(int width, int height) : width_(width), height_(height)
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        dc_ = CreateCompatibleDC(nullptr);
        void* bits = nullptr;
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        bits_ = static_cast<const std::uint32_t*>(bits);
        old_ = SelectObject(dc_, bitmap_);
    }
    ~Picture()
    {
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    HDC dc() const { return dc_; }
    bool made() const { return bitmap_ && bits_; }

    // The first and last row within `area` that holds ink: a pixel near
    // black, as text is drawn here, and no background or colour of the
    // window is. {-1, -1} when none does.
    std::pair<int, int> InkRows(const RECT& area) const
    {
        GdiFlush();
        std::pair<int, int> rows{-1, -1};
        for (int y = std::max(0, int(area.top)); y < std::min(height_, int(area.bottom)); ++y) {
            for (int x = std::max(0, int(area.left)); x < std::min(width_, int(area.right)); ++x) {
                const std::uint32_t pixel = bits_[y * width_ + x];
                const int brightest = std::max({pixel & 0xFF, (pixel >> 8) & 0xFF, (pixel >> 16) & 0xFF});
                if (brightest < 80) {
                    if (rows.first < 0)
                        rows.first = y;
                    rows.second = y;
                    break;
                }
            }
        }
        return rows;
    }

private:
    int width_;
    int height_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
    const std::uint32_t* bits_ = nullptr;
};

class WindowsFormLayout : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        dpi = ExpectedDpi() ? ExpectedDpi() : ScreenDpi();
        frame = FrameAround();
    }

    // Every control's box at `at`: the table's twips in pixels, an option's
    // place from its frame's corner, the frame's corner rounded on its own.
    void ExpectEveryBoxAt(int at)
    {
        for (const window_cases::Placement& p : window_cases::kPlacements) {
            SCOPED_TRACE(window_cases::ObjectName(p.control) + " at " + std::to_string(at) + " DPI");
            const HWND control = Control(p.control);
            // Every control is the window's own; an option lies over its
            // frame, as in a dialog of Windows'.
            EXPECT_EQ(GetParent(control), form->window());
            int left = Pixels(p.left, at);
            int top = Pixels(p.top, at);
            if (const char* container = RowOf(p.control).container) {
                left += Pixels(PlacementOf(container).left, at);
                top += Pixels(PlacementOf(container).top, at);
            }
            const RECT box = BoxOf(control);
            EXPECT_EQ(box.left, left);
            EXPECT_EQ(box.top, top);
            EXPECT_EQ(box.right - box.left, Pixels(p.width, at));
            EXPECT_EQ(box.bottom - box.top, Pixels(p.height, at));

            const ui::ControlRow& row = RowOf(p.control);
            const ui::FontChoice font = row.font ? *row.font : ui::kMainWindow.font;
            EXPECT_EQ(FontOf(control).lfHeight, -static_cast<int>(std::floor(font.pointSize * at / 72 + 0.5)));
        }
    }

    // The window as the zoom lays it out at `percent`: every box, font and
    // the client area as the table's at the screen's DPI zoomed; the frame
    // around it stays the screen's.
    void ExpectZoomedTo(int percent)
    {
        const int at = dpi * percent / 100;
        SCOPED_TRACE("zoomed to " + std::to_string(percent) + " %");
        EXPECT_EQ(zoom.percent(), percent);
        EXPECT_EQ(form->dpi(), dpi);
        EXPECT_EQ(form->layoutDpi(), at);
        ExpectEveryBoxAt(at);
        RECT client{};
        GetClientRect(form->window(), &client);
        EXPECT_EQ(client.right, Pixels(7005, at));
        EXPECT_EQ(client.bottom, Pixels(4170, at));
        ExpectTheNumbersLineCentred();
        const SIZE around = FrameAround();
        EXPECT_EQ(around.cx, frame.cx) << "the frame changed";
        EXPECT_EQ(around.cy, frame.cy) << "the frame changed";
    }

    // The number box's client area, which holds its one line, as tall as
    // the line and in the middle of the box (to a pixel, as an odd number
    // of pixels does not halve).
    void ExpectTheNumbersLineCentred()
    {
        const HWND box = Control(kNumberBox);
        RECT window{};
        GetWindowRect(box, &window);
        RECT client{};
        GetClientRect(box, &client);
        MapWindowPoints(box, nullptr, reinterpret_cast<POINT*>(&client), 2);
        const int above = client.top - window.top;
        const int below = window.bottom - client.bottom;
        EXPECT_LE(std::abs(above - below), 1) << above << " pixels above the line, " << below << " below";
        const HDC dc = GetDC(box);
        const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(box, WM_GETFONT, 0, 0)));
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        SelectObject(dc, old);
        ReleaseDC(box, dc);
        EXPECT_EQ(client.bottom - client.top, metrics.tmHeight);
    }

    // How much wider and taller the window is than its client area.
    SIZE FrameAround() const
    {
        RECT window{};
        RECT client{};
        GetWindowRect(form->window(), &window);
        GetClientRect(form->window(), &client);
        return {window.right - window.left - client.right, window.bottom - window.top - client.bottom};
    }

    int dpi = 0;
    SIZE frame{};
};

// A key with Ctrl (and Shift) held, as a user zooms.
struct ZoomKey {
    WORD key;
    unsigned modifiers;
    const char* name;
};

// Ctrl+"=" (the key that types "+" shifted), Ctrl+"+", the keypad's "+".
const ZoomKey kZoomIn[] = {{VK_OEM_PLUS, kControl, "Ctrl+="},
                           {VK_OEM_PLUS, kControl | kShift, "Ctrl++"},
                           {VK_ADD, kControl, "Ctrl with the keypad's +"}};
const ZoomKey kZoomOut[] = {{VK_OEM_MINUS, kControl, "Ctrl+-"}, {VK_SUBTRACT, kControl, "Ctrl with the keypad's -"}};

TEST_F(WindowsFormLayout, TheWindowIsDrawnAtTheScreensDpi)
{
    EXPECT_EQ(form->dpi(), ScreenDpi());
    if (ExpectedDpi()) {
        EXPECT_EQ(ScreenDpi(), ExpectedDpi()) << "the Wine prefix's LogPixels";
    }
}

TEST_F(WindowsFormLayout, EveryControlsBoxIsTheTablesAtTheDpi)
{
    ExpectEveryBoxAt(dpi);
}

TEST_F(WindowsFormLayout, TheWindowKeepsItsPhysicalSize)
{
    RECT client{};
    GetClientRect(form->window(), &client);
    bool listed = false;
    for (const window_cases::WindowSize& size : window_cases::kWindowSizes) {
        if (size.dpi != dpi)
            continue;
        listed = true;
        EXPECT_EQ(client.right, size.width);
        EXPECT_EQ(client.bottom, size.height);
    }
    if (!listed) {
        EXPECT_EQ(client.right, Pixels(7005, dpi));
        EXPECT_EQ(client.bottom, Pixels(4170, dpi));
    }
    EXPECT_EQ(ui::WindowText(form->window()), ui::Widen(ui::kMainWindow.caption));
    EXPECT_TRUE(SendMessageW(form->window(), WM_GETICON, ICON_BIG, 0) || GetClassLongPtrW(form->window(), GCLP_HICON));
}

// No sizing border, no maximize button, and no edge or corner that the
// mouse could drag.
TEST_F(WindowsFormLayout, TheFrameCannotBeResized)
{
    const HWND window = form->window();
    const LONG style = GetWindowLongW(window, GWL_STYLE);
    EXPECT_TRUE(style & WS_CAPTION);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_FALSE(style & WS_THICKFRAME);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    RECT frame{};
    GetWindowRect(window, &frame);
    for (const double x : {0.0, 0.5, 1.0}) {
        for (const double y : {0.0, 0.5, 1.0}) {
            if (x == 0.5 && y == 0.5)
                continue;
            const int px = frame.left + static_cast<int>(x * (frame.right - 1 - frame.left));
            const int py = frame.top + static_cast<int>(y * (frame.bottom - 1 - frame.top));
            const LRESULT hit = SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(px, py));
            EXPECT_TRUE(hit < HTSIZEFIRST || hit > HTSIZELAST) << "at " << x << ", " << y << ": " << hit;
        }
    }
}

// What is painted, away from texts and borders.
TEST_F(WindowsFormLayout, Colours)
{
    RedrawWindow(form->window(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Process();
    EXPECT_EQ(PixelOf(form->window(), 1, 1), kWindowColour);
    struct Fill {
        window_cases::ControlName control;
        POINT from;  // from the top-left corner, or (negative) the bottom-right one
        COLORREF colour;
    };
    const int edge = 5 * dpi / 96;
    const COLORREF white = GetSysColor(COLOR_WINDOW);
    const Fill fills[] = {
        {{"Label1", 0}, {-2, 1}, RGB(255, 192, 128)},
        // The frame's inside, right of its options: the window's colour,
        // painted beneath the frame.
        {{"Frame1", ui::kNoIndex}, {-edge, -edge * 3}, kWindowColour},
        {Option(0), {-2, 1}, RGB(128, 128, 255)},
        {Option(1), {-2, -2}, RGB(128, 128, 255)},
        {kCheck, {edge, edge}, RGB(0, 255, 0)},
        {kCheck, {-edge, -edge}, RGB(0, 255, 0)},
        {kClear, {edge, edge}, RGB(255, 0, 0)},
        {kClear, {-edge, -edge}, RGB(255, 0, 0)},
        // The locked box keeps a text box's white; the margin left of its text.
        {kTranscript, {1, 1}, white},
        {kNumberBox, {1, 1}, white},
    };
    for (const Fill& fill : fills) {
        const HWND control = Control(fill.control);
        RECT client{};
        GetClientRect(control, &client);
        const int x = fill.from.x >= 0 ? fill.from.x : client.right + fill.from.x;
        const int y = fill.from.y >= 0 ? fill.from.y : client.bottom + fill.from.y;
        EXPECT_EQ(PixelOf(control, x, y), fill.colour)
            << window_cases::ObjectName(fill.control) << " at " << x << ", " << y;
    }
}

TEST_F(WindowsFormLayout, FontsAreTheTablesWithCyrillicLetters)
{
    for (const window_cases::Placement& p : window_cases::kPlacements) {
        SCOPED_TRACE(window_cases::ObjectName(p.control));
        const HWND control = Control(p.control);
        const bool big = std::strcmp(p.control.name, "Text2") == 0;
        const LOGFONTW font = FontOf(control);
        EXPECT_STREQ(font.lfFaceName, L"Times New Roman");
        EXPECT_EQ(font.lfHeight, -static_cast<int>(std::floor((big ? 14.25 : 12.0) * dpi / 72 + 0.5)));
        EXPECT_EQ(font.lfWeight, big ? FW_BOLD : FW_NORMAL);
        EXPECT_EQ(font.lfCharSet, RUSSIAN_CHARSET);
        // The face that Windows (or Wine's stand-in) draws with has them.
        const HDC dc = GetDC(control);
        const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        SelectObject(dc, old);
        ReleaseDC(control, dc);
        EXPECT_EQ(metrics.tmCharSet, RUSSIAN_CHARSET);
    }
}

// In each control's own font at the DPI, no caption is cut off: nor the
// widest number that the box admits.
TEST_F(WindowsFormLayout, EveryCaptionFitsItsControl)
{
    const int checkMark = 16 * dpi / 96;  // an option's round mark and the gap after it
    const int frameIndent = 10 * dpi / 96;
    struct Room {
        window_cases::ControlName control;
        std::wstring text;
        int room;
    };
    const auto width = [this](const window_cases::ControlName& control) {
        RECT client{};
        GetClientRect(Control(control), &client);
        return static_cast<int>(client.right);
    };
    const Room rooms[] = {
        {{"Label1", 0}, Shown({"Label1", 0}), width({"Label1", 0})},
        {kCheck, Shown(kCheck), width(kCheck) - 4},
        {kClear, Shown(kClear), width(kClear) - 4},
        {Option(0), Shown(Option(0)), width(Option(0)) - checkMark},
        {Option(1), Shown(Option(1)), width(Option(1)) - checkMark},
        {{"Frame1", ui::kNoIndex}, Shown({"Frame1", ui::kNoIndex}), width({"Frame1", ui::kNoIndex}) - 2 * frameIndent},
        {kNumberBox, L"2002", width(kNumberBox) - 4},
    };
    for (const Room& room : rooms) {
        const SIZE size = TextSize(Control(room.control), room.text);
        RECT client{};
        GetClientRect(Control(room.control), &client);
        EXPECT_LE(size.cx, room.room) << window_cases::ObjectName(room.control);
        EXPECT_LE(size.cy, client.bottom) << window_cases::ObjectName(room.control);
    }
}

TEST_F(WindowsFormLayout, ControlsTextsAndSettings)
{
    const auto style = [this](const window_cases::ControlName& control) {
        return static_cast<DWORD>(GetWindowLongW(Control(control), GWL_STYLE));
    };
    const auto extendedStyle = [this](const window_cases::ControlName& control) {
        return static_cast<DWORD>(GetWindowLongW(Control(control), GWL_EXSTYLE));
    };
    const window_cases::ControlName label{"Label1", 0};
    const window_cases::ControlName frame{"Frame1", ui::kNoIndex};
    EXPECT_EQ(Shown(label), L"Математика - математическа индукция");
    EXPECT_EQ(style(label) & SS_TYPEMASK, static_cast<DWORD>(SS_CENTER));
    EXPECT_EQ(Shown(kNumberBox), L"7");
    EXPECT_TRUE(style(kNumberBox) & ES_CENTER);
    EXPECT_EQ(SendMessageW(Control(kNumberBox), EM_GETLIMITTEXT, 0, 0), 4);
    EXPECT_EQ(Shown(kCheck), L"Провери");
    EXPECT_EQ(Shown(kClear), L"Изчисти");
    for (const window_cases::ControlName& button : {kCheck, kClear})
        EXPECT_EQ(style(button) & BS_TYPEMASK, static_cast<DWORD>(BS_OWNERDRAW)) << "graphical";
    EXPECT_EQ(Shown(frame), L"Алгоритъм");
    EXPECT_EQ(style(frame) & BS_TYPEMASK, static_cast<DWORD>(BS_GROUPBOX));
    EXPECT_EQ(Shown(Option(0)), L"нечетно + 1");
    EXPECT_EQ(Shown(Option(1)), L"3*нечетно + 1");
    for (int rule = 0; rule < 2; ++rule)
        EXPECT_EQ(style(Option(rule)) & BS_TYPEMASK, static_cast<DWORD>(BS_AUTORADIOBUTTON));
    // One group, which the first option starts.
    EXPECT_TRUE(style(Option(0)) & WS_GROUP);
    EXPECT_FALSE(style(Option(1)) & WS_GROUP);

    const DWORD transcript = style(kTranscript);
    EXPECT_TRUE(transcript & ES_MULTILINE);
    EXPECT_TRUE(transcript & ES_READONLY);
    EXPECT_TRUE(transcript & WS_VSCROLL);
    EXPECT_FALSE(transcript & (ES_AUTOHSCROLL | WS_HSCROLL)) << "long lines wrap";
    for (const window_cases::ControlName& box : {kTranscript, kNumberBox})
        EXPECT_TRUE(extendedStyle(box) & WS_EX_CLIENTEDGE);
}

// The manifest's: the controls are those of comctl32 version 6, which take
// the visual style of the Windows they run on, not user32's own; only its
// buttons know BCM_GETIDEALSIZE.
TEST_F(WindowsFormLayout, TheControlsAreThoseOfComctl32Version6)
{
    for (const window_cases::ControlName& option : {Option(0), Option(1)}) {
        SIZE ideal{};
        EXPECT_TRUE(SendMessageW(Control(option), BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&ideal)));
        EXPECT_GT(ideal.cx, 0);
    }
}

// Ten lines, each with CR LF, in the EDIT exactly as in the table.
TEST_F(WindowsFormLayout, TheTaskStatementIsShownExactly)
{
    const std::wstring statement = Shown(kTranscript);
    EXPECT_EQ(statement, ui::Widen(ui::kTaskStatement));
    std::size_t lines = 0;
    for (std::size_t at = statement.find(L"\r\n"); at != std::wstring::npos; at = statement.find(L"\r\n", at + 2))
        ++lines;
    EXPECT_EQ(lines, 10u);
    EXPECT_EQ(statement.substr(0, statement.find(L"\r\n")), Shown({"Label1", 0}));
}

// As when the window is moved to a monitor of another DPI: Windows sends
// WM_DPICHANGED, and every place and font follows. (The frame's own size
// there is Windows' to work out; Wine's monitors all have one DPI.)
TEST_F(WindowsFormLayout, ADpiChangeLaysTheWindowOutAnew)
{
    const int other = dpi == 192 ? 96 : 192;
    for (const int to : {other, dpi}) {
        RECT suggested{};
        GetWindowRect(form->window(), &suggested);
        SendMessageW(form->window(), WM_DPICHANGED, MAKEWPARAM(to, to), reinterpret_cast<LPARAM>(&suggested));
        Process();
        EXPECT_EQ(form->dpi(), to);
        ExpectEveryBoxAt(to);
    }
}

// Zoomed, a move to a monitor of another DPI keeps the zoom: every box is
// laid out at the new DPI zoomed.
TEST_F(WindowsFormLayout, ADpiChangeKeepsTheZoom)
{
    Press(VK_ADD, kControl);
    Press(VK_ADD, kControl);
    ASSERT_EQ(zoom.percent(), 150);
    const int other = dpi == 192 ? 96 : 192;
    for (const int to : {other, dpi}) {
        RECT suggested{};
        GetWindowRect(form->window(), &suggested);
        SendMessageW(form->window(), WM_DPICHANGED, MAKEWPARAM(to, to), reinterpret_cast<LPARAM>(&suggested));
        Process();
        EXPECT_EQ(form->dpi(), to);
        EXPECT_EQ(form->layoutDpi(), to * 3 / 2);
        ExpectEveryBoxAt(to * 3 / 2);
    }
    // Back at the screen's DPI, whose frame Wine draws (the frame at
    // another is Windows' to work out), the client area too.
    ExpectZoomedTo(150);
}

// Ctrl++ from 100 % to 300 %, a step each, and Ctrl+- back: each step laid
// out as at the DPI zoomed; no step past either end.
TEST_F(WindowsFormLayout, TheZoomStepsInAndOutAsAtAHigherDpi)
{
    ExpectZoomedTo(100);
    for (std::size_t step = 1; step < ui::kZoomSteps.size(); ++step) {
        const ZoomKey& key = kZoomIn[step % std::size(kZoomIn)];
        SCOPED_TRACE(key.name);
        Press(key.key, key.modifiers);
        ExpectZoomedTo(ui::kZoomSteps[step]);
    }
    Press(VK_OEM_PLUS, kControl);
    ExpectZoomedTo(300);
    for (std::size_t step = ui::kZoomSteps.size() - 1; step-- > 0;) {
        const ZoomKey& key = kZoomOut[step % std::size(kZoomOut)];
        SCOPED_TRACE(key.name);
        Press(key.key, key.modifiers);
        ExpectZoomedTo(ui::kZoomSteps[step]);
    }
    Press(VK_OEM_MINUS, kControl);
    ExpectZoomedTo(100);
}

// Ctrl+0, and Ctrl with the keypad's 0, from any step.
TEST_F(WindowsFormLayout, CtrlZeroZoomsBackToOneHundredPercent)
{
    for (const WORD zero : {static_cast<WORD>('0'), static_cast<WORD>(VK_NUMPAD0)}) {
        for (int i = 0; i < 3; ++i)
            Press(VK_ADD, kControl);
        ExpectZoomedTo(175);
        Press(zero, kControl);
        ExpectZoomedTo(100);
        Press(zero, kControl);
        ExpectZoomedTo(100);
    }
}

// A notch of the wheel with Ctrl is a step: away from the user zooms in.
// A fine wheel's part-notches add up; without Ctrl the wheel zooms nothing.
TEST_F(WindowsFormLayout, CtrlWithTheWheelZooms)
{
    const HWND transcript = Control(kTranscript);
    TurnWheel(transcript, WHEEL_DELTA, kControl);
    Process();
    ExpectZoomedTo(125);
    TurnWheel(transcript, WHEEL_DELTA, kControl);
    Process();
    ExpectZoomedTo(150);
    TurnWheel(transcript, WHEEL_DELTA / 2, kControl);
    Process();
    ExpectZoomedTo(150);
    TurnWheel(transcript, WHEEL_DELTA / 2, kControl);
    Process();
    ExpectZoomedTo(175);
    TurnWheel(transcript, -WHEEL_DELTA, kNoModifiers);
    Process();
    ExpectZoomedTo(175);
    for (const int expected : {150, 125, 100, 100}) {
        TurnWheel(transcript, -WHEEL_DELTA, kControl);
        Process();
        ExpectZoomedTo(expected);
    }
}

// From every control that takes the focus, the keys zoom, and the focus,
// the texts and the selected rule stay as they were.
TEST_F(WindowsFormLayout, TheZoomKeysWorkWhereverTheFocusIs)
{
    const window_cases::ControlName focusable[] = {kTranscript, kNumberBox, kCheck, kClear, Option(0)};
    for (const window_cases::ControlName& name : focusable) {
        SCOPED_TRACE("the focus in " + window_cases::ObjectName(name));
        const HWND control = Control(name);
        SetFocus(control);
        Process();
        ASSERT_EQ(GetFocus(), control);
        Press(VK_OEM_PLUS, kControl);
        ExpectZoomedTo(125);
        Press(VK_ADD, kControl);
        ExpectZoomedTo(150);
        Press(VK_SUBTRACT, kControl);
        ExpectZoomedTo(125);
        Press('0', kControl);
        ExpectZoomedTo(100);
        EXPECT_EQ(GetFocus(), control);
        EXPECT_EQ(Shown(kNumberBox), L"7");
        EXPECT_EQ(form->transcriptText(), RowOf(kTranscript).text);
        EXPECT_EQ(form->ruleIndex(), inductive::kRuleAddOne);
        EXPECT_EQ(SendMessageW(Control(Option(0)), BM_GETCHECK, 0, 0), BST_CHECKED);
    }
}

// The texts that a box centres, as the table's settings and Windows' own
// controls have it: each sits, in rows of pixels, where its line centred in
// the box, in the box's font, would; at every DPI alike. The number box
// centres its line in its whole box, edge and all, as the other renderers'
// does; the label, the buttons and the options theirs in the client area.
// (The frame's caption and the transcript start at the top, by design.)
TEST_F(WindowsFormLayout, TextsSitWhereACentredLineWould)
{
    RedrawWindow(form->window(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Process();
    const int edge = 3 * dpi / 96;
    const int optionMark = 16 * dpi / 96;
    const int buttonEdge = (4 + 2) * dpi / 96;
    struct Centred {
        window_cases::ControlName control;
        bool wholeBox;  // the window's box, edge and all; else the client area
        RECT inset;     // of what is read: past edges and marks
    };
    const Centred cases[] = {
        {kNumberBox, true, {edge, edge, edge, edge}},
        {{"Label1", 0}, false, {0, 0, 0, 0}},
        {kCheck, false, {buttonEdge, buttonEdge, buttonEdge, buttonEdge}},
        {kClear, false, {buttonEdge, buttonEdge, buttonEdge, buttonEdge}},
        {Option(0), false, {optionMark, 0, 0, 0}},
        {Option(1), false, {optionMark, 0, 0, 0}},
    };
    for (const Centred& c : cases) {
        SCOPED_TRACE(window_cases::ObjectName(c.control) + " at " + std::to_string(dpi) + " DPI");
        const HWND control = Control(c.control);
        RECT box{};
        if (c.wholeBox) {
            GetWindowRect(control, &box);
            OffsetRect(&box, -box.left, -box.top);
        } else {
            GetClientRect(control, &box);
        }
        const RECT read{box.left + c.inset.left, box.top + c.inset.top, box.right - c.inset.right,
                        box.bottom - c.inset.bottom};

        Picture shown(box.right, box.bottom);
        ASSERT_TRUE(shown.made());
        const HDC source = c.wholeBox ? GetWindowDC(control) : GetDC(control);
        BitBlt(shown.dc(), 0, 0, box.right, box.bottom, source, 0, 0, SRCCOPY);
        ReleaseDC(control, source);

        Picture centred(box.right, box.bottom);
        ASSERT_TRUE(centred.made());
        FillRect(centred.dc(), &box, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        const HGDIOBJ old =
            SelectObject(centred.dc(), reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
        SetBkMode(centred.dc(), TRANSPARENT);
        SetTextColor(centred.dc(), RGB(0, 0, 0));
        const std::wstring text = Shown(c.control);
        RECT line = box;
        DrawTextW(centred.dc(), text.c_str(), static_cast<int>(text.size()), &line,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        SelectObject(centred.dc(), old);

        const std::pair<int, int> expected = centred.InkRows(box);
        const std::pair<int, int> rows = shown.InkRows(read);
        ASSERT_GE(expected.first, 0) << "no ink drawn";
        ASSERT_GE(rows.first, 0) << "no text seen";
        EXPECT_NEAR(rows.first, expected.first, 1) << "the text's top row";
        EXPECT_NEAR(rows.second, expected.second, 1) << "the text's bottom row";
    }
}

// Above and below the number's line the box takes a click as in its middle.
TEST_F(WindowsFormLayout, AClickAboveOrBelowTheNumbersLineGoesIntoTheBox)
{
    const HWND box = Control(kNumberBox);
    RECT client{};
    GetClientRect(box, &client);
    for (const LONG y : {-1L, client.bottom}) {
        SetFocus(Control(kTranscript));
        Process();
        ClickAt(box, {client.right / 2, y});
        Process();
        EXPECT_EQ(GetFocus(), box) << "a click at " << y;
    }
    SetCursorPos(0, 0);
}

}  // namespace

}  // namespace windows_test
