// How long the Windows program's charts take to redraw, under Wine or on
// Windows: the main window and the picture window made as the program makes
// them, 27 checked under the second rule and the interval [2..2002] under
// it; then each chart invalidated and painted again (WM_PAINT: drawn into
// a canvas in memory and copied to the screen), the interval's 2001 points
// of each of its two series with it, many times; and the drawing alone,
// into a canvas, without the copy. Prints the median, the mean, the
// fastest and the slowest in milliseconds, and a check's whole time with
// both windows painted. bench/picture_redraw_win32.sh builds and runs it.
// Usage: picture_redraw_win32.exe [ROUNDS]

#include "picture_window.h"
#include "program_setup.h"
#include "windows_form.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <numeric>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

void Settle(ui::WindowsForm& form)
{
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (!form.TranslateKey(message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}

void Report(const char* what, std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    const double mean = std::accumulate(times.begin(), times.end(), 0.0) / static_cast<double>(times.size());
    std::printf("%-58s %8.3f %8.3f %8.3f %8.3f\n", what, times[times.size() / 2], mean, times.front(), times.back());
    std::fflush(stdout);
}

std::vector<double> Time(int rounds, const std::function<void()>& work)
{
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        const Clock::time_point start = Clock::now();
        work();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return times;
}

// The chart's window painted again, now, whole.
void Redraw(HWND chart)
{
    InvalidateRect(chart, nullptr, FALSE);
    UpdateWindow(chart);
    GdiFlush();
}

int Run(int rounds)
{
    ui::WindowsZoom zoom;
    ui::WindowsForm form(zoom);
    form.Show(SW_SHOWNORMAL);
    ui::PictureWindow picture(zoom, form);
    picture.Open();
    Settle(form);

    // 27 under the second rule, as a record loads it, then the interval
    // under that rule by its button.
    form.LoadNumber(27, 1);
    SendMessageW(picture.control(ui::PictureItem::IntervalButton), BM_CLICK, 0, 0);
    for (int i = 0; i < 1000 && !(picture.behaviour().interval() && picture.behaviour().interval()->done()); ++i) {
        Settle(form);
        Sleep(1);
    }
    Settle(form);
    const ui::ChartWindow* interval = picture.chart(ui::PictureItem::IntervalChart);
    const ui::ChartWindow* sequence = picture.chart(ui::PictureItem::SequenceChart);
    if (!interval->chart() || !sequence->chart()) {
        std::fprintf(stderr, "picture_redraw_win32: the charts were not drawn\n");
        return 1;
    }
    RECT box{};
    GetClientRect(interval->window(), &box);
    std::printf("the charts' redraw at %d DPI, the interval chart %ldx%ld pixels, its series of %zu and %zu points; "
                "%d rounds, times in ms\n",
                picture.layoutDpi(), box.right, box.bottom, interval->chart()->series[0].values.size(),
                interval->chart()->series[1].values.size(), rounds);
    std::printf("%-58s %8s %8s %8s %8s\n", "", "median", "mean", "min", "max");

    Report("the interval chart's redraw (WM_PAINT, 4002 dots, copied)",
           Time(rounds, [&] { Redraw(interval->window()); }));
    Report("the interval chart's drawing alone, into a canvas", Time(rounds, [&] {
               const ui::ChartDrawing& drawing = *interval->drawing();
               ui::MemoryCanvas canvas(drawing.width(), drawing.height());
               drawing.Paint(canvas, std::nullopt);
               canvas.Flush();
           }));
    Report("the sequence chart's redraw (WM_PAINT, 112 points, copied)",
           Time(rounds, [&] { Redraw(sequence->window()); }));
    int number = 0;
    Report("a check, both windows painted (the number box's 2..2002)", Time(rounds, [&] {
               form.LoadNumber(2 + (number++ * 97) % 2001, 1);
               Settle(form);
               UpdateWindow(form.window());
               UpdateWindow(picture.window());
               Settle(form);
           }));
    return 0;
}

}  // namespace

int main(int argc, char* argv[])
{
    const ui::ProgramSetup setup;
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    return Run(rounds);
}
