#include "zoomed_style.h"

#include <QApplication>
#include <QStyleFactory>
#include <QtMath>

namespace ui {

// A style of the application's kind, of its own: QProxyStyle owns the style
// it is given, and when the factory knows no such kind (nullptr), it makes
// one of the desktop's kind itself.
ZoomedStyle::ZoomedStyle(qreal factor)
    : QProxyStyle(QStyleFactory::create(QApplication::style()->objectName())), factor_(factor)
{
}

int ZoomedStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    const int length = QProxyStyle::pixelMetric(metric, option, widget);
    // A negative answer is no length but "ask otherwise".
    return length > 0 ? qRound(length * factor_) : length;
}

}  // namespace ui
