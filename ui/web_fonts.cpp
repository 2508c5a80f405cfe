// A web page has no system fonts, and Qt's own fallback face is wider than
// Times New Roman, which cuts captions off: the web build brings Liberation
// Serif, made to Times New Roman's metrics, and stands it in for that face.
// It runs as the application object is made, before any window.

#include <QCoreApplication>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QString>

namespace {

void UseEmbeddedFonts()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    for (const char* file : {":/fonts/LiberationSerif-Regular.ttf", ":/fonts/LiberationSerif-Bold.ttf"}) {
        if (QFontDatabase::addApplicationFont(QString::fromLatin1(file)) < 0)
            qWarning("Cannot load the font %s", file);
    }
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(UseEmbeddedFonts)
