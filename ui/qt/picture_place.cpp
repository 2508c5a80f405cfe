#include "picture_place.h"

#include <algorithm>

namespace ui {

namespace {

// Between the two windows' frames, in pixels.
constexpr int kGap = 8;

// The place moved as little as it takes to lie on the screen (its top left
// on it where it is larger than the screen).
QPoint OnScreen(QPoint place, const QSize& size, const QRect& screen)
{
    place.setX(std::max(screen.left(), std::min(place.x(), screen.right() + 1 - size.width())));
    place.setY(std::max(screen.top(), std::min(place.y(), screen.bottom() + 1 - size.height())));
    return place;
}

bool Fits(const QPoint& place, const QSize& size, const QRect& screen)
{
    return screen.contains(QRect(place, size));
}

int Hidden(const QRect& mainFrame, const QPoint& place, const QSize& size)
{
    const QRect overlap = mainFrame.intersected(QRect(place, size));
    return overlap.isEmpty() ? 0 : overlap.width() * overlap.height();
}

}  // namespace

QPoint PicturePlace(const QRect& mainFrame, const QSize& pictureFrame, const QRect& screen)
{
    const QPoint beside(mainFrame.right() + 1 + kGap, mainFrame.top());
    const QPoint below(mainFrame.left(), mainFrame.bottom() + 1 + kGap);
    if (Fits(beside, pictureFrame, screen))
        return beside;
    if (Fits(below, pictureFrame, screen))
        return below;
    const QPoint besideMoved = OnScreen(beside, pictureFrame, screen);
    const QPoint belowMoved = OnScreen(below, pictureFrame, screen);
    return Hidden(mainFrame, belowMoved, pictureFrame) < Hidden(mainFrame, besideMoved, pictureFrame) ? belowMoved
                                                                                                      : besideMoved;
}

}  // namespace ui
