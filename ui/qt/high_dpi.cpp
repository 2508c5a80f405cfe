#include "high_dpi.h"

#include <QGuiApplication>

namespace ui {

void SetUpHighDpiScaling()
{
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    // Qt 6 does this by itself: the layout's pixels are device-independent.
    QGuiApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QGuiApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
#endif
    // Qt 5 rounds the factor to a whole number (1.25 to 1, 1.5 to 2) while
    // fonts follow the exact DPI: captions would be cut off at 125 % and the
    // window twice its size at 150 %. Qt 6 passes it through already.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
}

}  // namespace ui
