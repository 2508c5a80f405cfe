// The picture window beside the main window, worked by real keys and clicks:
// every shared picture case through its real controls; where it opens and
// that it takes no focus; closing it and bringing it back by F2, the
// transcript's menu and the window menu; its tab walk; a record loaded into
// the main window; its layout at the DPI and the zoom's steps; and the
// charts' pixels at the peak and at the fall point.

#include "picture_test.h"

#include "picture_place.h"
#include "wide_text.h"

#include <cmath>
#include <map>
#include <string>

namespace windows_test {

namespace {

using ui::PictureItem;

// Twips to pixels at `dpi`, to the nearest pixel, worked out here anew.
int Pixels(int twips, int dpi)
{
    return static_cast<int>(std::floor(twips * dpi / 1440.0 + 0.5));
}

RECT BoxOf(HWND control)
{
    RECT box{};
    GetWindowRect(control, &box);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&box), 2);
    return box;
}

RECT FrameOf(HWND window)
{
    RECT frame{};
    GetWindowRect(window, &frame);
    return frame;
}

// The picture's frame beside the main window's, tops level, with the gap
// between them, where the work area has room for it there; else where the
// rule of its place (tested below) puts it.
void ExpectBesideTheMainWindow(HWND main, HWND picture, int dpi)
{
    const RECT mainFrame = FrameOf(main);
    const RECT frame = FrameOf(picture);
    const SIZE size{frame.right - frame.left, frame.bottom - frame.top};
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    ASSERT_TRUE(GetMonitorInfoW(MonitorFromWindow(main, MONITOR_DEFAULTTONEAREST), &monitor));
    const int gap = MulDiv(8, dpi, 96);
    POINT expected{mainFrame.right + gap, mainFrame.top};
    if (expected.x + size.cx > monitor.rcWork.right || expected.y + size.cy > monitor.rcWork.bottom)
        expected = ui::PicturePlace(mainFrame, size, monitor.rcWork, gap);
    EXPECT_EQ(frame.left, expected.x);
    EXPECT_EQ(frame.top, expected.y);
}

class PictureCase : public PictureTest, public testing::WithParamInterface<std::size_t> {};

// The cases that every renderer's picture runs, through the real controls:
// what each item shows, each chart's series and mark, and the main window's
// number and rule after the steps.
TEST_P(PictureCase, OfTheSharedTable)
{
    const window_cases::PictureCase& c = window_cases::kPictureCases.at(GetParam());
    SCOPED_TRACE(c.name);
    for (const window_cases::PictureStep& step : c.steps)
        Perform(step);
    EXPECT_EQ(Shown(kNumberBox), ui::Widen(c.number));
    EXPECT_EQ(form->ruleIndex(), c.rule);
    EXPECT_TRUE(Checked(c.rule));
    for (const window_cases::ShownItem& expected : c.items) {
        const char* name = ui::RowOf(expected.item).name;
        EXPECT_EQ(IsShown(expected.item), expected.text != nullptr) << name;
        if (expected.text) {
            EXPECT_EQ(ShownText(expected.item), ui::Widen(expected.text)) << name;
        }
    }
    for (const window_cases::ShownChart& expected : c.charts) {
        const char* name = ui::RowOf(expected.item).name;
        const std::optional<ui::PictureChart>& chart = picture->chart(expected.item)->chart();
        ASSERT_EQ(chart.has_value(), !expected.seriesSizes.empty()) << name;
        if (!chart)
            continue;
        EXPECT_TRUE(IsShown(expected.item)) << name;
        std::vector<std::size_t> sizes;
        for (const ui::ChartSeries& series : chart->series)
            sizes.push_back(series.values.size());
        EXPECT_EQ(sizes, expected.seriesSizes) << name;
        EXPECT_EQ(chart->mark.has_value(), expected.markX.has_value()) << name;
        if (chart->mark && expected.markX) {
            EXPECT_EQ(chart->mark->x, *expected.markX) << name;
            EXPECT_EQ(chart->mark->y, *expected.markY) << name;
        }
        // A screen reader hears the chart by its name, the window's text.
        EXPECT_EQ(ShownText(expected.item), ui::Widen(chart->accessibleName)) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(SharedCases, PictureCase, testing::Range<std::size_t>(0, window_cases::kPictureCases.size()));

using PictureWindowTest = PictureTest;

// Beside the main window; the main window active and the focus in the
// transcript box, where it starts.
TEST_F(PictureWindowTest, OpensBesideTheMainWindowWithoutTakingTheFocus)
{
    EXPECT_TRUE(IsWindowVisible(picture->window()));
    EXPECT_EQ(ui::WindowText(picture->window()), ui::Widen(ui::kPictureWindow.caption));
    ExpectBesideTheMainWindow(form->window(), picture->window(), picture->dpi());
    EXPECT_EQ(GetForegroundWindow(), form->window());
    EXPECT_EQ(GetActiveWindow(), form->window());
    EXPECT_EQ(GetFocus(), Control(kTranscript));
    RECT client{};
    GetClientRect(picture->window(), &client);
    EXPECT_EQ(client.right, Pixels(ui::kPictureWindow.clientWidth, picture->layoutDpi()));
    EXPECT_EQ(client.bottom, Pixels(ui::kPictureWindow.clientHeight, picture->layoutDpi()));
}

// Where the picture goes beside the main window: the rule of its place.
TEST(PicturePlace, BesideThenBelowThenWhereItHidesLess)
{
    struct Case {
        const char* name;
        RECT main;
        SIZE size;
        RECT work;
        POINT expected;
    };
    const Case cases[] = {
        {"room beside", {10, 20, 500, 320}, {640, 690}, {0, 0, 1600, 1200}, {508, 20}},
        {"no room beside, room below", {900, 20, 1390, 320}, {640, 690}, {0, 0, 1600, 1200}, {900, 328}},
        {"on a work area that starts off the corner", {100, 100, 400, 300}, {200, 100}, {50, 80, 700, 500}, {408, 100}},
        // Neither fits: below, moved up onto the work area, hides less of
        // the main window than beside moved left.
        {"no room for either", {0, 0, 900, 300}, {800, 950}, {0, 0, 1000, 1000}, {0, 50}},
        // Beside moved left hides less than below moved up.
        {"neither, beside the better", {0, 0, 300, 900}, {800, 500}, {0, 0, 1000, 1000}, {200, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const POINT place = ui::PicturePlace(c.main, c.size, c.work, 8);
        EXPECT_EQ(place.x, c.expected.x);
        EXPECT_EQ(place.y, c.expected.y);
    }
}

// Closed, it hides, and the program goes on; F2 from any control of the
// main window, the transcript box's menu and the window menu bring it back,
// in front.
TEST_F(PictureWindowTest, ClosedItHidesAndTheMainWindowBringsItBack)
{
    const RECT where = FrameOf(picture->window());
    const auto close = [&] {
        PostMessageW(picture->window(), WM_CLOSE, 0, 0);
        Process();
        ASSERT_FALSE(IsWindowVisible(picture->window()));
        ASSERT_TRUE(IsWindow(picture->window()));
        SetForegroundWindow(form->window());
        Process();
    };
    const auto expectBack = [&](const char* how) {
        SCOPED_TRACE(how);
        EXPECT_TRUE(IsWindowVisible(picture->window()));
        EXPECT_EQ(GetForegroundWindow(), picture->window());
        EXPECT_EQ(FrameOf(picture->window()).left, where.left);
        EXPECT_EQ(FrameOf(picture->window()).top, where.top);
    };

    for (const window_cases::ControlName& from : {kTranscript, kNumberBox, kCheck, Option(0)}) {
        close();
        SetFocus(Control(from));
        Press(VK_F2);
        expectBack(("F2 in " + window_cases::ObjectName(from)).c_str());
    }

    close();
    watcher.AnswerMenusWith(L"Д");
    ClickOn(kTranscript, true);
    watcher.AnswerMenusWith({});
    ASSERT_FALSE(watcher.menus.empty());
    EXPECT_EQ(watcher.menus.back().entries.back(), L"Доказателството в картина");
    expectBack("the transcript box's menu");

    close();
    // The window menu, opened from the keyboard as Alt+Space does.
    watcher.AnswerMenusWith(L"Д");
    SendMessageW(form->window(), WM_SYSCOMMAND, SC_KEYMENU, ' ');
    Process();
    watcher.AnswerMenusWith({});
    ASSERT_FALSE(watcher.menus.empty());
    EXPECT_EQ(watcher.menus.back().entries.back(), L"Доказателството в картина");
    expectBack("the window menu");

    // Minimized, it is restored.
    ShowWindow(picture->window(), SW_MINIMIZE);
    Process();
    SetForegroundWindow(form->window());
    SetFocus(Control(kNumberBox));
    Press(VK_F2);
    EXPECT_FALSE(IsIconic(picture->window()));
    expectBack("F2, minimized");
}

// The induction's read-only box has the locked transcript's Bulgarian menu,
// without the desktop's entry, which is the main window's.
TEST_F(PictureWindowTest, TheInductionsBoxHasTheLockedBoxsMenu)
{
    Perform({window_cases::PictureDo::RunInterval});
    const window_cases::ContextMenuCase& locked = window_cases::kContextMenus.at(1);
    ASSERT_TRUE(RowOf(locked.control).settings & ui::kLocked);
    const HWND box = Item(PictureItem::Induction);
    Uncover(box, {2, 2});
    Click(box, true);
    Process();
    ASSERT_FALSE(watcher.menus.empty()) << "no menu came up";
    std::vector<std::wstring> entries;
    for (const std::string& entry : locked.entries)
        entries.push_back(ui::Widen(entry));
    EXPECT_EQ(watcher.menus.back().entries, entries);
}

// Tab walks the picture's controls that are shown and take the focus, in
// the table's order, round; Shift+Tab walks back.
TEST_F(PictureWindowTest, TabWalksThePicturesControls)
{
    Perform({window_cases::PictureDo::Type, "27"});
    Perform({window_cases::PictureDo::PressCheck});
    Perform({window_cases::PictureDo::RunInterval});
    const std::vector<PictureItem> order{PictureItem::LogScale,   PictureItem::IntervalButton, PictureItem::RecordSteps,
                                         PictureItem::RecordPeak, PictureItem::RecordFall,     PictureItem::Induction};
    SetFocus(Item(PictureItem::Induction));
    Process();
    EXPECT_EQ(GetActiveWindow(), picture->window());
    for (int round = 0; round < 2; ++round) {
        for (const PictureItem item : order) {
            Press(VK_TAB);
            EXPECT_EQ(GetFocus(), Item(item)) << ui::RowOf(item).name;
        }
    }
    for (std::size_t i = order.size(); i-- > 0;) {
        Press(VK_TAB, kShift);
        const PictureItem item = order[(i + order.size() - 1) % order.size()];
        EXPECT_EQ(GetFocus(), Item(item)) << ui::RowOf(item).name;
    }
    // Enter presses the button that has the focus: the latest fall's
    // record, which loads 3 under the first rule.
    SetFocus(Item(PictureItem::RecordFall));
    Press(VK_RETURN);
    EXPECT_EQ(Shown(kNumberBox), L"3");
    // Without the check's items, Tab skips them.
    Perform({window_cases::PictureDo::PressClear});
    SetFocus(Item(PictureItem::IntervalButton));
    Press(VK_TAB);
    EXPECT_EQ(GetFocus(), Item(PictureItem::IntervalButton));
}

// A record's button loads its number into the main window under the
// results' rule: the number box, the option and the transcript.
TEST_F(PictureWindowTest, ARecordLoadsItsNumberIntoTheMainWindow)
{
    struct Record {
        PictureItem button;
        int number;
    };
    Perform({window_cases::PictureDo::ChooseRule, "", 1});
    Perform({window_cases::PictureDo::RunInterval});
    Perform({window_cases::PictureDo::ChooseRule, "", 1});
    for (const Record& record : {Record{PictureItem::RecordSteps, 1161}, Record{PictureItem::RecordPeak, 1819},
                                 Record{PictureItem::RecordFall, 703}}) {
        SCOPED_TRACE(record.number);
        // The main window holds another number first.
        Perform({window_cases::PictureDo::Type, "5"});
        Perform({window_cases::PictureDo::PressCheck});
        ClickItem(record.button);
        const std::string number = std::to_string(record.number);
        EXPECT_EQ(Shown(kNumberBox), ui::Widen(number));
        EXPECT_EQ(form->ruleIndex(), 1);
        EXPECT_TRUE(Checked(1));
        EXPECT_FALSE(Checked(0));
        const std::string transcript = window_cases::ExpectedTranscript({"", {}, 1, number.c_str(), nullptr, nullptr});
        EXPECT_EQ(form->transcriptText(), transcript);
        EXPECT_EQ(Shown(kTranscript), ui::Widen(transcript));
        EXPECT_EQ(ShownText(PictureItem::Steps).rfind(L"Стъпки: ", 0), 0u);
    }
}

// Every item's box and font as the table's at the window's DPI zoomed, and
// the client area's size too unless told (Wine's frame at a DPI that its
// monitors lack is not Windows').
enum class ClientArea { Checked, FrameUnknown };
void ExpectLaidOutAt(const ui::PictureWindow& picture, int at, ClientArea area = ClientArea::Checked)
{
    SCOPED_TRACE("laid out at " + std::to_string(at) + " DPI");
    EXPECT_EQ(picture.layoutDpi(), at);
    for (const ui::PictureRow& row : ui::kPictureItems) {
        SCOPED_TRACE(row.name);
        const HWND control = picture.control(row.item);
        EXPECT_EQ(GetParent(control), picture.window());
        const RECT box = BoxOf(control);
        EXPECT_EQ(box.left, Pixels(row.left, at));
        EXPECT_EQ(box.top, Pixels(row.top, at));
        EXPECT_EQ(box.right - box.left, Pixels(row.width, at));
        EXPECT_EQ(box.bottom - box.top, Pixels(row.height, at));
        if (row.kind != ui::PictureKind::Chart) {
            LOGFONTW font{};
            GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof font, &font);
            EXPECT_EQ(font.lfHeight, -static_cast<int>(std::floor(ui::kPictureWindow.font.pointSize * at / 72 + 0.5)));
        }
    }
    if (area == ClientArea::FrameUnknown)
        return;
    RECT client{};
    GetClientRect(picture.window(), &client);
    EXPECT_EQ(client.right, Pixels(ui::kPictureWindow.clientWidth, at));
    EXPECT_EQ(client.bottom, Pixels(ui::kPictureWindow.clientHeight, at));
}

TEST_F(PictureWindowTest, EveryItemsBoxIsTheTablesAtTheDpi)
{
    if (ExpectedDpi()) {
        EXPECT_EQ(picture->dpi(), ExpectedDpi());
    }
    ExpectLaidOutAt(*picture, picture->dpi());
}

// The zoom's keys in the picture window move the program's one zoom: both
// windows are laid out as at the DPI zoomed, step by step, the picture
// beside the main window again.
TEST_F(PictureWindowTest, TheZoomStepsLayBothWindowsOutAnew)
{
    Perform({window_cases::PictureDo::Type, "27"});
    Perform({window_cases::PictureDo::PressCheck});
    SetFocus(Item(PictureItem::LogScale));
    Process();
    const int dpi = picture->dpi();
    for (std::size_t step = 1; step < ui::kZoomSteps.size(); ++step) {
        Press(step % 2 ? VK_OEM_PLUS : VK_ADD, kControl);
        SCOPED_TRACE("zoomed in to " + std::to_string(ui::kZoomSteps[step]) + " %");
        EXPECT_EQ(zoom.percent(), ui::kZoomSteps[step]);
        EXPECT_EQ(form->layoutDpi(), dpi * ui::kZoomSteps[step] / 100);
        ExpectLaidOutAt(*picture, dpi * ui::kZoomSteps[step] / 100);
        ExpectBesideTheMainWindow(form->window(), picture->window(), dpi);
        EXPECT_EQ(GetFocus(), Item(PictureItem::LogScale));
    }
    // Ctrl with the wheel over the chart, then Ctrl+0.
    TurnWheel(Item(PictureItem::SequenceChart), -WHEEL_DELTA, kControl);
    Process();
    EXPECT_EQ(zoom.percent(), ui::kZoomSteps[ui::kZoomSteps.size() - 2]);
    ExpectLaidOutAt(*picture, dpi * zoom.percent() / 100);
    SetFocus(Item(PictureItem::LogScale));
    Press('0', kControl);
    EXPECT_EQ(zoom.percent(), 100);
    ExpectLaidOutAt(*picture, dpi);
    ExpectBesideTheMainWindow(form->window(), picture->window(), dpi);
}

// Windows tells the window that its DPI changed (a move to another
// monitor): every box and font follows, and back. (The frame's own size
// there is Windows' to work out; Wine's monitors all have one DPI.)
TEST_F(PictureWindowTest, ADpiChangeLaysThePictureOutAnew)
{
    const int dpi = picture->dpi();
    for (const int to : {dpi * 2, dpi}) {
        RECT suggested = FrameOf(picture->window());
        SendMessageW(picture->window(), WM_DPICHANGED, MAKEWPARAM(to, to), reinterpret_cast<LPARAM>(&suggested));
        Process();
        EXPECT_EQ(picture->dpi(), to);
        ExpectLaidOutAt(*picture, to, ClientArea::FrameUnknown);
        EXPECT_EQ(FrameOf(picture->window()).left, suggested.left);
        EXPECT_EQ(FrameOf(picture->window()).top, suggested.top);
    }
}

// The texts sit in their boxes zoomed as at 100 %, only as much farther
// from each edge as the zoom says: the labels' single lines in the middle,
// the buttons' captions and the check box's too, none cut. Zoomed as far
// as the picture window still fits the screen's width, whose pixels alone
// can be read back, in front.
TEST_F(PictureWindowTest, TheTextsSitAlikeAtEveryZoom)
{
    Perform({window_cases::PictureDo::Type, "27"});
    Perform({window_cases::PictureDo::PressCheck});
    Perform({window_cases::PictureDo::RunInterval});
    const PictureItem items[] = {
        PictureItem::Steps,    PictureItem::Fall,           PictureItem::IntervalSummary, PictureItem::RecordStepsLabel,
        PictureItem::LogScale, PictureItem::IntervalButton, PictureItem::RecordSteps};
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    ASSERT_TRUE(GetMonitorInfoW(MonitorFromWindow(picture->window(), MONITOR_DEFAULTTONEAREST), &monitor));
    const int room = monitor.rcWork.right - monitor.rcWork.left;
    int zoomed = 100;
    for (const int percent : ui::kZoomSteps) {
        if (percent <= 200 && Pixels(ui::kPictureWindow.clientWidth, picture->dpi() * percent / 100) + 16 <= room)
            zoomed = percent;
    }
    ASSERT_GT(zoomed, 100) << "no zoom fits the screen";
    // From the box's middle to the ink's, and the ink's height.
    struct Placement {
        double fromMiddle;
        int height;
    };
    std::map<PictureItem, Placement> atFirst;
    // The picture in front, the focus and its mark in none of them.
    SetFocus(Item(PictureItem::Induction));
    Process();
    for (const int percent : {100, zoomed}) {
        while (zoom.percent() < percent)
            Press(VK_OEM_PLUS, kControl);
        SCOPED_TRACE(std::to_string(percent) + " %");
        const double factor = percent / 100.0;
        for (const PictureItem item : items) {
            SCOPED_TRACE(ui::RowOf(item).name);
            RedrawWindow(Item(item), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
            const WindowPixels pixels(Item(item));
            const RECT ink = pixels.InkBox();
            ASSERT_GT(ink.bottom, ink.top) << "no text seen";
            EXPECT_GT(ink.top, 0) << "cut at the top";
            EXPECT_LT(ink.bottom, pixels.height()) << "cut at the bottom";
            const Placement placement{(ink.top + ink.bottom) / 2.0 - pixels.height() / 2.0,
                                      static_cast<int>(ink.bottom - ink.top)};
            if (percent == 100) {
                atFirst[item] = placement;
                continue;
            }
            EXPECT_NEAR(placement.fromMiddle, atFirst[item].fromMiddle * factor, 1.5 * factor);
            EXPECT_NEAR(placement.height, atFirst[item].height * factor, 1.5 * factor);
        }
    }
}

// The charts as the screen shows them: the peak's dot where the geometry
// puts the highest value, as the highest dot of its colour, and the fall's
// mark where the geometry puts it; after 27 under the second rule and after
// the interval.
class PictureChartPixels : public PictureTest {
protected:
    struct Read {
        WindowPixels pixels;
        const ui::ChartDrawing* drawing;
        RECT plot;
    };
    Read ReadChart(PictureItem item)
    {
        const ui::ChartWindow* chart = picture->chart(item);
        const HWND window = chart->window();
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        const ui::ChartDrawing* drawing = chart->drawing();
        RECT plot{};
        if (drawing) {
            const lesson::ChartBox& box = drawing->geometry().box();
            const int reach = static_cast<int>(std::ceil(drawing->markRadius())) + 2;
            // With room for a dot on each edge; above it the legend.
            plot = {static_cast<LONG>(box.plotLeft) - reach, static_cast<LONG>(box.plotTop) - reach,
                    static_cast<LONG>(box.plotRight) + reach, static_cast<LONG>(box.plotBottom) + reach};
        }
        return {WindowPixels(window), drawing, plot};
    }

    // Where the highest dot of a colour is: at that dot alone, or at one of
    // several as high.
    enum class Highest { Alone, AmongOthers };

    // The dot of `colour` at the data's (x, y), the highest of its series:
    // its middle pixel is of that colour, and so is the highest pixel of the
    // colour in the plot, in the dot's upper half (its very edge is
    // smoothed, of a lighter shade).
    void ExpectHighestDot(const Read& read, double x, double y, COLORREF colour, double radius, Highest highest)
    {
        const POINT at = read.drawing->PixelAt(x, y);
        SCOPED_TRACE("the dot at " + std::to_string(x) + ", " + std::to_string(y) + ", pixel " + std::to_string(at.x) +
                     ", " + std::to_string(at.y));
        EXPECT_EQ(read.pixels.At(at.x, at.y), PixelValue(colour));
        const POINT top = read.pixels.TopmostOf(colour, read.plot);
        EXPECT_GE(at.y - top.y, 0);
        EXPECT_LE(at.y - top.y, radius + 0.5);
        if (highest == Highest::Alone) {
            EXPECT_NEAR(top.x, at.x, radius + 1);
        }
    }
};

TEST_F(PictureChartPixels, TheSequencesPeakAndFall)
{
    Perform({window_cases::PictureDo::Type, "27"});
    Perform({window_cases::PictureDo::ChooseRule, "", 1});
    Perform({window_cases::PictureDo::PressCheck});
    const Read read = ReadChart(PictureItem::SequenceChart);
    ASSERT_TRUE(read.pixels.read());
    ASSERT_NE(read.drawing, nullptr);
    const ui::PictureChart& chart = read.drawing->chart();
    // 27's peak, 9232, at step 77.
    const std::vector<double>& values = chart.series.at(0).values;
    const auto peak = static_cast<double>(std::max_element(values.begin(), values.end()) - values.begin());
    EXPECT_EQ(peak, 77);
    ExpectHighestDot(read, peak, 9232, ui::ChartDrawing::kFirstSeriesColour,
                     read.drawing->dotRadius(ui::SeriesStyle::Line), Highest::Alone);
    // Where the box puts it: 77 of 111 steps across, 9232 of the axis's
    // 10 000 up.
    const lesson::ChartBox& box = read.drawing->geometry().box();
    const POINT at = read.drawing->PixelAt(peak, 9232);
    EXPECT_NEAR(at.x, box.plotLeft + (box.plotRight - box.plotLeft) * 77 / 111, 1.0);
    EXPECT_EQ(read.drawing->geometry().yAxis().highest(), 10000);
    EXPECT_NEAR(at.y, box.plotBottom - (box.plotBottom - box.plotTop) * 0.9232, 1.0);

    // The fall, at step 96 to 23: the mark's red disk around it.
    const POINT fall = read.drawing->PixelAt(96, 23);
    EXPECT_EQ(read.pixels.At(fall.x, fall.y), PixelValue(ui::ChartDrawing::kMarkColour));
    const RECT red = read.pixels.BoxOf(ui::ChartDrawing::kMarkColour, read.plot);
    const double diameter = 2 * read.drawing->markRadius();
    EXPECT_NEAR((red.left + red.right - 1) / 2.0, fall.x, 1.0);
    EXPECT_NEAR((red.top + red.bottom - 1) / 2.0, fall.y, 1.0);
    EXPECT_NEAR(red.right - red.left, diameter, 2.0);
    EXPECT_NEAR(red.bottom - red.top, diameter, 2.0);
    // The start's level, 27, dashed across in its colour.
    const int level = read.drawing->PixelAt(0, 27).y;
    int dashed = 0;
    for (int x = static_cast<int>(box.plotLeft); x < static_cast<int>(box.plotRight); ++x)
        dashed += read.pixels.At(x, level) == PixelValue(ui::ChartDrawing::kLevelColour);
    EXPECT_GT(dashed, (box.plotRight - box.plotLeft) / 3);
}

TEST_F(PictureChartPixels, TheIntervalsHighestStepsAndLatestFall)
{
    Perform({window_cases::PictureDo::ChooseRule, "", 1});
    Perform({window_cases::PictureDo::RunInterval});
    const Read read = ReadChart(PictureItem::IntervalChart);
    ASSERT_TRUE(read.pixels.read());
    ASSERT_NE(read.drawing, nullptr);
    // 1161's 181 steps, the most; 703 falls below itself latest, at step
    // 132, the highest of the second series (1407 too).
    ExpectHighestDot(read, 1161, 181, ui::ChartDrawing::kFirstSeriesColour,
                     read.drawing->dotRadius(ui::SeriesStyle::Dots), Highest::Alone);
    ExpectHighestDot(read, 703, 132, ui::ChartDrawing::kSecondSeriesColour,
                     read.drawing->dotRadius(ui::SeriesStyle::Dots), Highest::AmongOthers);
    const lesson::ChartBox& box = read.drawing->geometry().box();
    const POINT at = read.drawing->PixelAt(1161, 181);
    EXPECT_NEAR(at.x, box.plotLeft + (box.plotRight - box.plotLeft) * 1161 / 2002, 1.0);
    // The legend's two dots, above the plot.
    const RECT legend{0, 0, read.pixels.width(), static_cast<LONG>(box.plotTop) - 4};
    EXPECT_GE(read.pixels.TopmostOf(ui::ChartDrawing::kFirstSeriesColour, legend).y, 0);
    EXPECT_GE(read.pixels.TopmostOf(ui::ChartDrawing::kSecondSeriesColour, legend).y, 0);
}

}  // namespace

}  // namespace windows_test
