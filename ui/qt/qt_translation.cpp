#include "qt_translation.h"

#include <QCoreApplication>
#include <QString>
#include <QTranslator>

// Resources of a static library must be registered by hand.
static void InitTranslationResources()
{
    Q_INIT_RESOURCE(qt_translation);
}

namespace ui {

bool InstallQtTranslation(QCoreApplication& application)
{
    InitTranslationResources();
    // The application owns the translator, so that it lives as long as the
    // texts that it translates.
    auto* translator = new QTranslator(&application);
    if (!translator->load(QStringLiteral(":/translations/qtbase_bg.qm"))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

}  // namespace ui
