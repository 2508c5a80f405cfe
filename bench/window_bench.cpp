// Times a check through the window's real transcript box against the
// engine alone and against one write of the finished transcript, for the
// longest transcripts under 3n + 1; what installing Qt's translation adds
// to the program's start; and a step of the zoom, the window laid out and
// drawn again.

#include "high_dpi.h"
#include "main_form.h"
#include "program_zoom.h"
#include "qt_translation.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTranslator>

namespace {

// The program's zoom, which the one window follows.
ui::ProgramZoom& Zoom()
{
    static ui::ProgramZoom* zoom = new ui::ProgramZoom;
    return *zoom;
}

// One window for all runs, shown on the offscreen platform.
ui::MainForm& Form()
{
    static ui::MainForm* form = [] {
        auto* created = new ui::MainForm(&Zoom());
        created->Option1[1]->setChecked(true);
        created->show();
        return created;
    }();
    return *form;
}

void CheckThroughWindow(benchmark::State& state, const char* input)
{
    ui::MainForm& form = Form();
    for (auto _ : state) {
        // Start from an empty box, as the first check after a clear does;
        // checking the same number again would leave the widget as it is.
        state.PauseTiming();
        form.Command1[1]->click();
        form.Text2->setText(QString::fromLatin1(input));
        QApplication::processEvents();
        state.ResumeTiming();
        form.Command1[0]->click();
        // Let the widget lay out and paint what it received.
        QApplication::processEvents();
    }
    state.counters["lines"] = static_cast<double>(form.Text1[0]->document()->blockCount() - 1);
}

void CheckIntoMemory(benchmark::State& state, const char* input)
{
    inductive::MemoryBox box;
    for (auto _ : state) {
        benchmark::DoNotOptimize(inductive::CheckNumber(input, inductive::kRuleTripleAddOne, box));
        benchmark::DoNotOptimize(box);
    }
}

void WriteFinishedTranscript(benchmark::State& state, const char* input)
{
    ui::MainForm& form = Form();
    inductive::MemoryBox box;
    if (inductive::CheckNumber(input, inductive::kRuleTripleAddOne, box)) {
        state.SkipWithError("the check overflowed");
        return;
    }
    const QString shown = ui::TranscriptBox::DisplayForm(box.ReadText());
    QPlainTextEdit* widget = form.Text1[0];
    for (auto _ : state) {
        widget->setPlainText(shown);
        QApplication::processEvents();
    }
}

// From 100 % to 125 % and back, each step laid out and drawn, as Ctrl++
// and Ctrl+- do it.
void ZoomStepInAndOut(benchmark::State& state)
{
    ui::MainForm& form = Form();
    ui::ProgramZoom& zoom = Zoom();
    for (auto _ : state) {
        zoom.apply(ui::ZoomRequest::In);
        form.repaint();
        zoom.apply(ui::ZoomRequest::Out);
        form.repaint();
    }
    state.counters["percent"] = zoom.zoom().percent();
}

// As the program's start does it: before any window exists.
void InstallTranslation(benchmark::State& state)
{
    QCoreApplication& application = *QCoreApplication::instance();
    for (auto _ : state) {
        benchmark::DoNotOptimize(ui::InstallQtTranslation(application));
        state.PauseTiming();
        // A deleted translator takes itself out of the application.
        qDeleteAll(application.findChildren<QTranslator*>(QString(), Qt::FindDirectChildrenOnly));
        state.ResumeTiming();
    }
}

// The offscreen platform says at every new fixed size, at each step of the
// zoom, that it has no window manager to pass size hints to.
QtMessageHandler qtMessages = nullptr;
void DropSizeHintNotice(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message != QLatin1String("This plugin does not support propagateSizeHints()"))
        qtMessages(type, context, message);
}

}  // namespace

// First, so that no window exists yet.
BENCHMARK(InstallTranslation);
BENCHMARK_CAPTURE(CheckThroughWindow, 6171, "6171");
BENCHMARK_CAPTURE(CheckThroughWindow, 68e7, "68e7");
BENCHMARK_CAPTURE(CheckIntoMemory, 6171, "6171");
BENCHMARK_CAPTURE(CheckIntoMemory, 68e7, "68e7");
BENCHMARK_CAPTURE(WriteFinishedTranscript, 6171, "6171");
BENCHMARK_CAPTURE(WriteFinishedTranscript, 68e7, "68e7");
BENCHMARK(ZoomStepInAndOut);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::SetUpHighDpiScaling();
    QApplication application(argc, argv);
    qtMessages = qInstallMessageHandler(DropSizeHintNotice);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
