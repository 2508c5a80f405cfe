/*
 * Turns colours and fonts from the layout table into GDI objects held by GdiObject; a failed font
 * comes back empty, a failed brush throws.
 */
#include "windows_look.h"

#include "wide_text.h"
#include "window_resources.h"
#include "windows_failure.h"

namespace ui {

COLORREF ToColour(const Rgb& rgb)
{
    return RGB(rgb.red, rgb.green, rgb.blue);
}

GdiObject<HFONT> CreateFontAt(const FontChoice& choice, int dpi)
{
    LOGFONTW font{};
    // Negative, so that GDI matches the character height rather than the cell height: 9 points at
    // 96 DPI give -12.
    font.lfHeight = -PointsToPixels(choice.pointSize, dpi);
    font.lfWeight = choice.bold ? FW_BOLD : FW_NORMAL;
    font.lfCharSet = RUSSIAN_CHARSET;
    font.lfOutPrecision = OUT_TT_PRECIS;
    font.lfQuality = DEFAULT_QUALITY;
    const std::wstring family = Widen(choice.family);
    // copy adds no terminator; at most 31 characters are written, so the zeroed array still ends
    // in a null.
    family.copy(font.lfFaceName, LF_FACESIZE - 1);
    return GdiObject<HFONT>(CreateFontIndirectW(&font));
}

GdiObject<HBRUSH> MakeBrush(const Rgb& colour, const std::string& what)
{
    GdiObject<HBRUSH> brush(CreateSolidBrush(ToColour(colour)));
    if (!brush)
        throw WindowsFailure("цветът на " + what, "CreateSolidBrush");
    return brush;
}

HICON LoadProgramIcon(HINSTANCE instance, int widthMetric, int heightMetric)
{
    return static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(INDUCTIVE_FORM_ICON), IMAGE_ICON,
                                         GetSystemMetrics(widthMetric), GetSystemMetrics(heightMetric), LR_SHARED));
}

}  // namespace ui
