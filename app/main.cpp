// Creates the window and runs the event loop until the window is closed.

#include "main_form.h"

#include <QApplication>

#ifdef Q_OS_WASM
#include <emscripten/val.h>
#endif

int main(int argc, char* argv[])
{
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    // Qt 6 does this by itself: the layout's pixels are device-independent.
    QApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
#endif
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("inductive-proof"));
    QApplication::setApplicationVersion(QStringLiteral(INDUCTIVE_VERSION));

    ui::MainForm form;
#ifdef Q_OS_WASM
    // On a web page the window's caption is the page's title too.
    emscripten::val::global("document").set("title", form.windowTitle().toStdString());
#endif
    // A normal window at its fixed size, also where the platform would show
    // a first window full screen (a web page).
    form.showNormal();
    return QApplication::exec();
}
