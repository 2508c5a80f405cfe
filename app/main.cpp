// Creates the window and runs the event loop until the window is closed.

#include "high_dpi.h"
#include "main_form.h"
#include "program_zoom.h"
#include "qt_translation.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    ui::SetUpHighDpiScaling();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("inductive-proof"));
    QApplication::setApplicationVersion(QStringLiteral(INDUCTIVE_VERSION));
    if (!ui::InstallQtTranslation(application))
        qWarning("Qt's Bulgarian translation could not be loaded; its own texts stay English.");

    // One zoom for the program, which every window follows.
    ui::ProgramZoom zoom;
    ui::MainForm form(&zoom);
    // A normal window at its fixed size, also where the platform would show
    // a first window full screen.
    form.showNormal();
    return QApplication::exec();
}
