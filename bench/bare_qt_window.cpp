// The least that a Qt Widgets program does to show a window: what the Qt
// program's start is timed against (startup_time.py). One empty QWidget of
// the program's client size, 467 x 278 device-independent pixels, with the
// program's high-DPI setting; no control, no translation.

#include "high_dpi.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    ui::SetUpHighDpiScaling();
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare Qt window"));
    window.setFixedSize(467, 278);
    window.showNormal();
    return QApplication::exec();
}
