#pragma once

#include <windows.h>

namespace ui {

// Where the picture window's frame of `size` goes beside the main window's
// frame `mainFrame`, on the work area `work`: to its right, tops level,
// where the work area has room for it there; else below it, left edges
// level; else wherever of those two, moved onto the work area, it hides
// less of the main window. `gap` pixels lie between the two frames.
POINT PicturePlace(const RECT& mainFrame, SIZE size, const RECT& work, int gap);

}  // namespace ui
