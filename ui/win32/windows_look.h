#pragma once

// What the program's top-level windows share of their look: the table's
// colours and fonts as GDI's, and the program's icon.

#include "form_layout.h"
#include "gdi_object.h"

#include <windows.h>

#include <string>

namespace ui {

COLORREF ToColour(const Rgb& rgb);

// The font at `dpi`, with Cyrillic letters; empty when it cannot be made.
GdiObject<HFONT> CreateFontAt(const FontChoice& choice, int dpi);

// A brush of the colour, or WindowsFailure naming `what`.
GdiObject<HBRUSH> MakeBrush(const Rgb& colour, const std::string& what);

// The program's icon at a size that the system gives (SM_CXICON, SM_CYICON,
// say); shared, so never destroyed. Without it (nullptr) a window has
// Windows' default icon and works all the same.
HICON LoadProgramIcon(HINSTANCE instance, int widthMetric, int heightMetric);

}  // namespace ui
