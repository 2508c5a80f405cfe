#pragma once

// What both windows of the program do alike to look as their description
// says at the zoom's scale: colours, fonts, and the zoomed style of every
// widget they hold.

#include "form_layout.h"

#include <QColor>
#include <QFont>

#include <memory>

class QWidget;

namespace ui {

class ZoomedStyle;

QColor ToColor(const Rgb& rgb);
// The font at the zoom's factor: its size in pixels as at that many times
// the DPI.
QFont ToFont(const FontChoice& choice, qreal factor);
// The widget's background in the colour, whatever its role is.
void FillBackground(QWidget* widget, const Rgb& rgb);

// One window's style at the zoom's scale: none at 100 % (the application's
// own), a zoomed one otherwise.
class WindowStyle {
public:
    WindowStyle();
    ~WindowStyle();
    WindowStyle(const WindowStyle&) = delete;
    WindowStyle& operator=(const WindowStyle&) = delete;

    // Gives every widget of `window` the style at `percent`, but a widget
    // that a style sheet draws and any window of its own.
    void useAtScale(QWidget* window, int percent);

private:
    std::unique_ptr<ZoomedStyle> style_;
};

}  // namespace ui
