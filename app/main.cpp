// Creates the window and runs the event loop until the window is closed.

#include "high_dpi.h"
#include "main_form.h"
#include "qt_translation.h"

#include <QApplication>

#ifdef Q_OS_WASM
#include <emscripten/val.h>
#endif

int main(int argc, char* argv[])
{
    ui::SetUpHighDpiScaling();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("inductive-proof"));
    QApplication::setApplicationVersion(QStringLiteral(INDUCTIVE_VERSION));
    if (!ui::InstallQtTranslation(application))
        qWarning("Qt's Bulgarian translation could not be loaded; its own texts stay English.");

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
