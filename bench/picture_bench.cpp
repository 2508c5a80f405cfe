// The picture window's figures: a redraw of each chart, the interval's
// 2001 points of each of its two series among them, at 100 %, 150 % and
// 200 % of the screen's pixels; and a soak of 1,000 checks through the main
// window with the picture window open, which prints the resident memory
// before and after them.

#include "chart_view.h"
#include "high_dpi.h"
#include "main_form.h"
#include "picture_form.h"
#include "program_windows.h"
#include "program_zoom.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cstdio>

namespace {

// Both windows, as the program opens them, on the offscreen platform.
ui::ProgramWindows& Windows()
{
    static ui::ProgramWindows* windows = [] {
        auto* zoom = new ui::ProgramZoom;
        auto* created = new ui::ProgramWindows(*zoom);
        created->show();
        while (!created->pictureForm() || !created->pictureForm()->isVisible())
            QApplication::processEvents();
        return created;
    }();
    return *windows;
}

// The main window checks `number` under `rule`, as a click on "Провери" does.
void Check(ui::MainForm& main, const QString& number, int rule)
{
    main.Option1[static_cast<std::size_t>(rule)]->setChecked(true);
    main.Text2->setText(number);
    main.Command1[ui::kCheckButton]->click();
}

// What the process has resident now, in KiB (VmRSS).
long ResidentKib()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return 0;
}

ui::ChartView& ChartDrawn(ui::PictureItem item)
{
    ui::ProgramWindows& windows = Windows();
    ui::PictureForm& picture = *windows.pictureForm();
    if (item == ui::PictureItem::IntervalChart && !picture.chart(item)->chart()) {
        windows.mainForm().Option1[1]->setChecked(true);
        static_cast<QPushButton*>(picture.item(ui::PictureItem::IntervalButton))->click();
        while (!picture.chart(item)->chart())
            QApplication::processEvents();
    }
    if (item == ui::PictureItem::SequenceChart)
        Check(windows.mainForm(), QStringLiteral("27"), 1);
    return *picture.chart(item);
}

// The chart painted whole, as a repaint of the window paints it, into an
// image of the screen's pixels at `percent` of the layout's.
void RedrawChart(benchmark::State& state, ui::PictureItem item)
{
    ui::ChartView& chart = ChartDrawn(item);
    const qreal ratio = static_cast<qreal>(state.range(0)) / 100;
    QImage image(chart.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    for (auto _ : state) {
        chart.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    std::size_t points = 0;
    for (const ui::ChartSeries& series : chart.chart()->series)
        points += series.values.size();
    state.counters["points"] = static_cast<double>(points);
    state.counters["pixels"] = image.width() * image.height();
}

// 1,000 checks of numbers from 2 up, the rule changing every 100, each
// followed by the picture's redraw; the interval checked again every 250.
// Not a timing: the memory before and after, which stays flat.
void ThousandChecksWithThePictureOpen(benchmark::State& state)
{
    ui::ProgramWindows& windows = Windows();
    ui::MainForm& main = windows.mainForm();
    ui::PictureForm& picture = *windows.pictureForm();
    auto* interval = static_cast<QPushButton*>(picture.item(ui::PictureItem::IntervalButton));
    const auto round = [&](int checks, int from) {
        for (int i = 0; i < checks; ++i) {
            Check(main, QString::number(from + i * 7 % 9998), (i / 100) % 2);
            if (i % 250 == 0) {
                interval->click();
                while (!picture.behaviour().interval() || !picture.behaviour().interval()->done())
                    QApplication::processEvents();
            }
            picture.repaint();
            main.repaint();
            QApplication::processEvents();
        }
    };
    // Once for the caches and the first allocations of every kind.
    round(100, 2);
    const long before = ResidentKib();
    long after = before;
    for (auto _ : state) {
        round(1000, 2);
        after = ResidentKib();
    }
    state.counters["rss_before_MiB"] = before / 1024.0;
    state.counters["rss_after_MiB"] = after / 1024.0;
    state.counters["rss_growth_KiB"] = static_cast<double>(after - before);
    std::printf("1000 checks with the picture window open: resident %.1f MiB before, %.1f MiB after (%+ld KiB)\n",
                before / 1024.0, after / 1024.0, after - before);
}

// The offscreen platform says at every new fixed size that it has no window
// manager to pass size hints to.
QtMessageHandler qtMessages = nullptr;
void DropOffscreenNotices(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!message.startsWith(QLatin1String("This plugin does not support ")))
        qtMessages(type, context, message);
}

}  // namespace

BENCHMARK_CAPTURE(RedrawChart, interval, ui::PictureItem::IntervalChart)
    ->Arg(100)
    ->Arg(150)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RedrawChart, sequence, ui::PictureItem::SequenceChart)
    ->Arg(100)
    ->Arg(150)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ThousandChecksWithThePictureOpen)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::SetUpHighDpiScaling();
    QApplication application(argc, argv);
    qtMessages = qInstallMessageHandler(DropOffscreenNotices);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
