/*
 * Tries the place to the right of the main frame, then the one below it, and when neither fits,
 * pushes both onto the work area and takes the one that covers fewer pixels of the main frame, the
 * right-hand one on a tie.
 */
#include "picture_place.h"

#include <algorithm>

namespace ui {

namespace {

bool Fits(POINT place, SIZE size, const RECT& work)
{
    return place.x >= work.left && place.y >= work.top && place.x + size.cx <= work.right &&
           place.y + size.cy <= work.bottom;
}

// Moved as little as it takes to lie on the work area (its top left on it
// where it is larger).
POINT OnWorkArea(POINT place, SIZE size, const RECT& work)
{
    // On a work area from 0 to 1000, a 300 wide window at 900 moves to 700; a 1200 wide one gives
    // -200, which max raises to 0.
    place.x = std::max(work.left, std::min(place.x, work.right - size.cx));
    place.y = std::max(work.top, std::min(place.y, work.bottom - size.cy));
    return place;
}

long Hidden(const RECT& mainFrame, POINT place, SIZE size)
{
    const RECT picture{place.x, place.y, place.x + size.cx, place.y + size.cy};
    RECT overlap{};
    if (!IntersectRect(&overlap, &mainFrame, &picture))
        return 0;
    return (overlap.right - overlap.left) * (overlap.bottom - overlap.top);
}

}  // namespace

POINT PicturePlace(const RECT& mainFrame, SIZE size, const RECT& work, int gap)
{
    const POINT beside{mainFrame.right + gap, mainFrame.top};
    const POINT below{mainFrame.left, mainFrame.bottom + gap};
    if (Fits(beside, size, work))
        return beside;
    if (Fits(below, size, work))
        return below;
    const POINT besideMoved = OnWorkArea(beside, size, work);
    const POINT belowMoved = OnWorkArea(below, size, work);
    return Hidden(mainFrame, belowMoved, size) < Hidden(mainFrame, besideMoved, size) ? belowMoved : besideMoved;
}

}  // namespace ui
