// Creates the program's windows and runs the event loop until the main
// window is closed.

#include "high_dpi.h"
#include "program_windows.h"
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

    // One zoom for the program, which both windows follow.
    ui::ProgramZoom zoom;
    ui::ProgramWindows windows(zoom);
    windows.show();
    return QApplication::exec();
}
