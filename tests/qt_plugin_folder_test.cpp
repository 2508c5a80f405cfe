// Where Qt looks for plugins to load. A static Qt for Windows has the ones
// the program needs linked in; left to itself it would also look in the
// folder that it was built for, which on a PC any user may make and fill.
// It must look in the program's own folder only.

#include "window_test_main.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QtTest>

class QtPluginFolderTest : public QObject {
    Q_OBJECT

private slots:
    void pluginsOnlyBesideTheProgram()
    {
#if !defined(Q_OS_WIN) || !defined(QT_STATIC)
        QSKIP("only a static Qt for Windows carries its plugins inside the program");
#else
        const QString plugins = QDir::cleanPath(QLibraryInfo::location(QLibraryInfo::PluginsPath));
        const QString program = QDir::cleanPath(QCoreApplication::applicationDirPath());
        QVERIFY2(plugins.startsWith(program + QLatin1Char('/'), Qt::CaseInsensitive),
                 qPrintable(plugins + QStringLiteral(" is not in ") + program));
#endif
    }
};

INDUCTIVE_WINDOW_TEST_MAIN(QtPluginFolderTest)
#include "qt_plugin_folder_test.moc"
