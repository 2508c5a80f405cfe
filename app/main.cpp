// Creates the window and runs the event loop until the window is closed.

#include "main_form.h"
#include "qt_translation.h"

#include <QApplication>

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
    if (!ui::InstallQtTranslation(application))
        qWarning("Qt's Bulgarian translation could not be loaded; its own texts stay English.");

    ui::MainForm form;
    form.show();
    return QApplication::exec();
}
