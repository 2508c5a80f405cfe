#pragma once

// The window's layout as data: every control with its place, colours,
// texts and settings, in tab order. Both renderers build from this table:
// the desktop's MainForm (ui/qt) and the page's PageForm (ui/web).

#include <array>
#include <optional>

namespace ui {

// Positions and sizes are in twips: 1/1440 inch, so 15 twips make one pixel
// at 96 dots per inch.
constexpr int kTwipsPerPixel = 15;

// Twips to device-independent pixels, to the nearest pixel: Qt's, whose
// high-DPI scaling then keeps the physical size on every screen, and the
// page's CSS pixels, which the browser scales alike.
constexpr int TwipsToPixels(int twips)
{
    return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel;
}

struct Rgb {
    int red;
    int green;
    int blue;
};

struct FontChoice {
    const char* family;
    double pointSize;
    bool bold;
};

enum class ControlKind { MultiLineTextBox, Label, SingleLineTextBox, CommandButton, Frame, OptionButton };

// Further settings of a control, combined as bits.
enum Setting : unsigned {
    kNoSetting = 0,
    kVerticalScrollBar = 1u << 0,
    kLocked = 1u << 1,  // read, select, copy and scroll; no typing
    kCentred = 1u << 2,
    kGraphical = 1u << 3,  // a button that shows its background colour
};

// The index of a control that is not part of a control array.
constexpr int kNoIndex = -1;

struct ControlRow {
    const char* name;
    int index;
    ControlKind kind;
    const char* text;  // caption or initial text
    int left;          // twips from the container's top-left corner
    int top;
    int width;
    int height;
    std::optional<Rgb> background;   // none: the system's default
    unsigned settings;
    int maxLength;                   // 0: no limit
    std::optional<FontChoice> font;  // none: the window's font
    const char* container;           // nullptr: the window itself
    const char* accessibleName;
};

struct WindowLayout {
    const char* caption;
    int clientWidth;  // twips
    int clientHeight;
    Rgb background;
    FontChoice font;
};

extern const WindowLayout kMainWindow;
extern const std::array<ControlRow, 8> kControls;

// The task statement shown at start: ten lines, each ending in CR LF.
extern const char* const kTaskStatement;

}  // namespace ui
