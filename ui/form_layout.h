#pragma once

// The window's layout as data: every control with its place, colours,
// texts and settings, in tab order. Every renderer builds from this table:
// the desktop's MainForm (ui/qt), the Windows program's WindowsForm
// (ui/win32) and the page's PageForm (ui/web).

#include <array>
#include <optional>
#include <string>

namespace ui {

// Positions and sizes are in twips: 1/1440 inch, so 15 twips make one pixel
// at 96 dots per inch, the screen the layout was drawn on.
constexpr int kTwipsPerInch = 1440;
constexpr int kDesignDpi = 96;
constexpr int kTwipsPerPixel = kTwipsPerInch / kDesignDpi;
constexpr int kPointsPerInch = 72;

// Twips to pixels on a screen of `dpi` dots per inch, to the nearest pixel
// (a half rounds up). At 96 these are device-independent pixels: Qt's, whose
// high-DPI scaling then keeps the physical size on every screen, and the
// page's CSS pixels, which the browser scales alike; the Windows program
// scales them itself, at the window's own DPI.
constexpr int TwipsToPixels(int twips, int dpi = kDesignDpi)
{
    return (twips * dpi + kTwipsPerInch / 2) / kTwipsPerInch;
}

// A font's size in points to pixels at `dpi`, to the nearest pixel.
constexpr int PointsToPixels(double points, int dpi = kDesignDpi)
{
    return static_cast<int>(points * dpi / kPointsPerInch + 0.5);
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

// The indices of the two control arrays whose index the behaviour branches
// on. Command1: the button that checks the number ("Провери") and the one
// that clears the boxes ("Изчисти").
constexpr int kCheckButton = 0;
constexpr int kClearButton = 1;
// Option1: the option of each rule for an odd number, by the rule's own
// index (inductive::RuleIndex): "нечетно + 1" and "3*нечетно + 1".
constexpr int kAddOneOption = 0;
constexpr int kTripleAddOneOption = 1;

struct ControlRow {
    const char* name;
    int index;
    ControlKind kind;
    const char* text;  // caption or initial text
    int left;          // twips from the container's top-left corner
    int top;
    int width;
    int height;
    std::optional<Rgb> background;  // none: the system's default
    unsigned settings;
    int maxLength;                   // 0: no limit
    std::optional<FontChoice> font;  // none: the window's font
    const char* container;           // nullptr: the window itself
    const char* accessibleName;
};

// A control's box in pixels.
struct PixelBox {
    int left;
    int top;
    int width;
    int height;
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

// The control's name, with its index after "_" when it is one of an array
// (Text1_0, Text2): what a renderer names its widget or element by.
std::string ObjectName(const ControlRow& row);

// The row of the control that contains `row` (a frame), or nullptr when the
// window itself does.
const ControlRow* ContainerOf(const ControlRow& row);

// Whether the row is a text box, of one line or of many.
bool IsTextBox(const ControlRow& row);

// The row's box at `dpi`, from its container's top-left corner, as the table
// places it.
PixelBox BoxInContainer(const ControlRow& row, int dpi = kDesignDpi);

// The row's box at `dpi` from the window's client area, its container's
// place added: for a renderer that puts every control in the window itself.
PixelBox BoxInWindow(const ControlRow& row, int dpi = kDesignDpi);

// The task statement shown at start: ten lines, each ending in CR LF.
extern const char* const kTaskStatement;

}  // namespace ui
