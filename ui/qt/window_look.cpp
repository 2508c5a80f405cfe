#include "window_look.h"

#include "zoomed_style.h"

#include <QPalette>
#include <QWidget>

namespace ui {

QColor ToColor(const Rgb& rgb)
{
    return QColor(rgb.red, rgb.green, rgb.blue);
}

QFont ToFont(const FontChoice& choice, qreal factor)
{
    QFont font(QString::fromUtf8(choice.family));
    font.setPointSizeF(choice.pointSize * factor);
    font.setWeight(choice.bold ? QFont::Bold : QFont::Normal);
    return font;
}

void FillBackground(QWidget* widget, const Rgb& rgb)
{
    // Buttons fill with the Button role, other widgets with Window.
    QPalette palette = widget->palette();
    palette.setColor(widget->backgroundRole(), ToColor(rgb));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

WindowStyle::WindowStyle() = default;

WindowStyle::~WindowStyle() = default;

void WindowStyle::useAtScale(QWidget* window, int percent)
{
    std::unique_ptr<ZoomedStyle> style;
    if (percent != 100)
        style = std::make_unique<ZoomedStyle>(percent / 100.0);
    else if (!style_)
        return;
    // Every widget of the window, those inside a control too (the scroll
    // bars); nullptr gives the application's style back.
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* widget : widgets) {
        if (widget->window() == window && widget->styleSheet().isEmpty())
            widget->setStyle(style.get());
    }
    // The old style goes once no widget uses it.
    style_ = std::move(style);
}

}  // namespace ui
