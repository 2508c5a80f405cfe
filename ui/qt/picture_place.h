#pragma once

// Where the picture window opens: beside the main window where the screen
// has room, below it otherwise; where neither has room, wherever on the
// screen it hides the least of the main window.

#include <QPoint>
#include <QRect>
#include <QSize>

namespace ui {

// The picture window's frame's top left, for the main window's frame, the
// picture window's frame's size and the screen's available area.
QPoint PicturePlace(const QRect& mainFrame, const QSize& pictureFrame, const QRect& screen);

}  // namespace ui
