#include "page_markup.h"

#include "form_behaviour.h"
#include "form_layout.h"
#include "keyboard_rules.h"
#include "picture_layout.h"

#include <cmath>
#include <cstdio>
#include <set>
#include <utility>

namespace ui {

const char* const kClientAreaId = "client-area";
const char* const kResultId = "result";
const char* const kErrorBoxId = "error-box";
const char* const kErrorCaptionId = "error-caption";
const char* const kErrorMessageId = "error-message";
const char* const kTextEnlargedClass = "text-enlarged";
const char* const kPictureId = "picture";
const char* const kCsvButtonId = "IntervalCsv";
const char* const kPrintTranscriptId = "PrintTranscript";
const char* const kGuideFile = "guide.html";

namespace {

// Texts go in as text, never as markup; an HTML file keeps LF line ends.
std::string Escaped(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\r':
            break;
        default:
            out += c;
            break;
        }
    }
    return out;
}

std::string Attribute(const char* name, const std::string& value)
{
    return std::string(" ") + name + "=\"" + Escaped(value) + "\"";
}

std::string Px(int pixels)
{
    return std::to_string(pixels) + "px";
}

std::string CssColour(const Rgb& rgb)
{
    return "rgb(" + std::to_string(rgb.red) + ", " + std::to_string(rgb.green) + ", " + std::to_string(rgb.blue) + ")";
}

std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

// The table's point sizes, as CSS points (3/4 of a CSS pixel).
std::string CssFont(const FontChoice& font)
{
    char size[32];
    std::snprintf(size, sizeof size, "%gpt", font.pointSize);
    return std::string("font: ") + (font.bold ? "700 " : "400 ") + size + " " + Quoted(font.family) + ", serif;";
}

// A page has only the fonts of the machine that shows it. Each face that the
// table asks for goes under the table's family name: the machine's own face
// where it has it, else Liberation Serif (made to Times New Roman's metrics)
// installed or, failing that, carried with the page. Until a carried face
// has come, the text shows in the machine's serif face.
std::string FontFace(const FontChoice& font)
{
    const std::string family = font.family;
    const std::string source =
        font.bold ? "local(" + Quoted(family + " Bold") +
                        "), local(\"Liberation Serif Bold\"), "
                        "local(\"LiberationSerif-Bold\"), url(\"" INDUCTIVE_PAGE_FONT_BOLD "\") format(\"woff2\")"
                  : "local(" + Quoted(family) +
                        "), local(\"Liberation Serif\"), local(\"LiberationSerif\"), url(\"" INDUCTIVE_PAGE_FONT_REGULAR
                        "\") format(\"woff2\")";
    return "@font-face { font-family: " + Quoted(family) + "; src: " + source +
           "; font-weight: " + (font.bold ? "700" : "400") + "; font-display: swap; }\n";
}

std::string FontFaces()
{
    std::set<std::pair<std::string, bool>> registered;
    std::string out;
    auto once = [&](const FontChoice& font) {
        if (registered.insert({font.family, font.bold}).second)
            out += FontFace(font);
    };
    once(kMainWindow.font);
    for (const ControlRow& row : kControls) {
        if (row.font)
            once(*row.font);
    }
    return out;
}

std::string Rule(const std::string& selector, const std::string& declarations)
{
    return selector + " { " + declarations + " }\n";
}

// Where the window fits, the page draws it larger than the table's pixels,
// every box alike, as the Windows program draws it at a higher DPI: on a
// desktop at 120, where even the option buttons (350 twips) are targets of
// 24 CSS px; on a touch screen as large as its width allows, in steps of an
// eighth, up to 192 (twice).
constexpr int kWideDpi = 120;
constexpr int kTouchDpiStep = 12;
constexpr int kLargestTouchDpi = 192;

double ScaleAt(int dpi)
{
    return static_cast<double>(dpi) / kDesignDpi;
}

// The narrowest page on which the window fits at `dpi`.
int WidthAt(int dpi)
{
    return static_cast<int>(std::ceil(kMainWindow.clientWidth * ScaleAt(dpi) / kTwipsPerPixel));
}

std::string ScaleRule(int dpi, const char* selector = ".window")
{
    char scale[32];
    std::snprintf(scale, sizeof scale, "%g", ScaleAt(dpi));
    return Rule(selector, std::string("--scale: ") + scale + ";");
}

// Beside the window, the picture at the width of its own window's table,
// both drawn larger alike, with a margin of kGap around and between them:
// from a desktop's 120 DPI up to three times the table's size, in steps of
// an eighth, as wide and as high as the screen allows. The window stays
// whole in the screen's height; the picture below it may scroll.
constexpr int kGap = 16;
constexpr int kLargestSideBySideDpi = 288;
// The window's title bar and the line below it, as page.css draws them.
constexpr int kTitleBarHeight = 27;

int SideBySideWidthAt(int dpi)
{
    return static_cast<int>(
               std::ceil((kMainWindow.clientWidth + kPictureWindow.clientWidth) * ScaleAt(dpi) / kTwipsPerPixel)) +
           3 * kGap;
}

int SideBySideHeightAt(int dpi)
{
    return static_cast<int>(std::ceil((kTitleBarHeight + TwipsToPixels(kMainWindow.clientHeight)) * ScaleAt(dpi))) +
           2 * kGap;
}

// CSS pixels: the browser scales them to the screen. A frame's controls are
// placed from its top-left corner, but a fieldset's content lies inside its
// border and below its legend, whose sizes page.css gives.
std::string Place(const ControlRow& row)
{
    const PixelBox box = BoxInContainer(row);
    const bool inFrame = ContainerOf(row) != nullptr;
    const std::string left = inFrame ? "calc(" + Px(box.left) + " - var(--frame-border))" : Px(box.left);
    const std::string top = inFrame ? "calc(" + Px(box.top) + " - var(--legend-height))" : Px(box.top);
    return Rule("#" + ObjectName(row),
                "left: " + left + "; top: " + top + "; width: " + Px(box.width) + "; height: " + Px(box.height) + ";");
}

}  // namespace

PageMarkup::PageMarkup()
{
    for (const ControlRow& row : kControls) {
        if (row.kind == ControlKind::SingleLineTextBox)
            number_ = row.text;
        else if (row.kind == ControlKind::MultiLineTextBox)
            transcript_.ReplaceText(row.text);
    }
    FormBehaviour behaviour(*this);
    behaviour.Load();
    PictureBehaviour picture(*this);
    picture.Start();
}

std::string PageMarkup::Title() const
{
    return Escaped(kMainWindow.caption);
}

// The table lists the controls in tab order, and the page keeps it as the
// order of its elements.
std::string PageMarkup::Body() const
{
    std::string out = "<div class=\"lesson\">\n<div class=\"window\">\n<header class=\"title-bar\"><img "
                      "src=\"inductive-proof.png\" alt=\"\" "
                      "width=\"16\" height=\"16\"><span>" +
                      Escaped(kMainWindow.caption) + "</span></header>\n";
    // Inert, so that nothing is typed or clicked that the program would not
    // see, until the program has taken the controls over.
    out += "<main" + Attribute("id", kClientAreaId) + " inert>\n";
    for (const ControlRow& row : kControls) {
        if (ContainerOf(row))
            continue;
        out += control(row);
    }
    out += "</main>\n";
    // Holds the result after a check, for a screen reader to announce.
    out += "<div" + Attribute("id", kResultId) + " class=\"result\" role=\"status\"></div>\n</div>\n";
    out += picture() + "</div>\n";
    // Its texts are the error box's, put in when it opens.
    out += "<dialog" + Attribute("id", kErrorBoxId) + " role=\"alertdialog\"" +
           Attribute("aria-labelledby", kErrorCaptionId) + Attribute("aria-describedby", kErrorMessageId) + ">\n<p" +
           Attribute("id", kErrorCaptionId) +
           " class=\"dialog-caption\"></p>\n<div class=\"dialog-body\"><img src=\"error.svg\" alt=\"\" width=\"32\" "
           "height=\"32\"><p" +
           Attribute("id", kErrorMessageId) + "></p></div>\n<button type=\"button\"></button>\n</dialog>\n";
    return out;
}

std::string PageMarkup::control(const ControlRow& row) const
{
    const std::string id = Attribute("id", ObjectName(row));
    const std::string name = Attribute("aria-label", row.accessibleName);
    switch (row.kind) {
    case ControlKind::MultiLineTextBox:
        // The parser drops a line break right after the start tag.
        return "<textarea" + id + name + ((row.settings & kLocked) ? " readonly" : "") + ">\n" +
               Escaped(transcript_.ReadText()) + "</textarea>\n";
    case ControlKind::Label:
        // The window's title is the page's heading.
        return "<h1" + id + name + ">" + Escaped(row.text) + "</h1>\n";
    case ControlKind::SingleLineTextBox: {
        // The number box: phones offer their number keys for it, and it still
        // takes whatever is typed or pasted. Enter in it presses a button.
        std::string box = "<input" + id + " type=\"text\"" + Attribute("value", number_);
        if (row.maxLength > 0)
            box += Attribute("maxlength", std::to_string(row.maxLength));
        box += " inputmode=\"numeric\"";
        if (KeyRuleFor(row, Key::Enter))
            box += " enterkeyhint=\"go\"";
        return box + " autocomplete=\"off\" spellcheck=\"false\"" + name + ">\n";
    }
    case ControlKind::CommandButton:
        return "<button" + id + " type=\"button\"" + name + ">" + Escaped(row.text) + "</button>\n";
    case ControlKind::Frame: {
        std::string frame = "<fieldset" + id + name + "><legend>" + Escaped(row.text) + "</legend>\n";
        for (const ControlRow& inner : kControls) {
            if (ContainerOf(inner) == &row)
                frame += control(inner);
        }
        return frame + "</fieldset>\n";
    }
    case ControlKind::OptionButton:
        // The label is the option's box; the radio and its caption sit in it,
        // and the option's name goes on the radio.
        return "<label" + id + "><input type=\"radio\"" + Attribute("name", row.name) + name +
               (row.index == selectedOption_ ? " checked" : "") + "><span>" + Escaped(row.text) + "</span></label>\n";
    }
    return {};
}

// The picture's items in the table's order, which is their tab order, those
// of a row of the table (the same top) on a line of their own, which wraps
// where the page is narrow.
std::string PageMarkup::picture() const
{
    std::string out = "<section" + Attribute("id", kPictureId) +
                      " class=\"picture\" aria-labelledby=\"picture-heading\" inert>\n<h2 "
                      "id=\"picture-heading\">" +
                      Escaped(kPictureWindow.caption) + "</h2>\n";
    for (std::size_t i = 0; i < kPictureItems.size();) {
        std::size_t end = i;
        out += "<div class=\"line\">";
        while (end < kPictureItems.size() && kPictureItems[end].top == kPictureItems[i].top)
            out += pictureItem(kPictureItems[end++]);
        out += "</div>\n";
        // The whole transcript, for a printout, below the sequence's chart.
        if (kPictureItems[i].item == PictureItem::SequenceChart)
            out += "<pre" + Attribute("id", kPrintTranscriptId) + " hidden></pre>\n";
        i = end;
    }
    out += "<div class=\"line\"><button type=\"button\"" + Attribute("id", kCsvButtonId) +
           " hidden>Изтегли таблицата (CSV)</button><a class=\"guide\"" + Attribute("href", kGuideFile) +
           ">Ръководство за учителя</a></div>\n";
    return out + "</section>\n";
}

std::string PageMarkup::pictureItem(const PictureRow& row) const
{
    const auto text = pictureTexts_.find(row.item);
    const std::string content = Escaped(text == pictureTexts_.end() ? std::string() : text->second);
    const auto shown = pictureShown_.find(row.item);
    const std::string attributes = Attribute("id", row.name) +
                                   (row.accessibleName ? Attribute("aria-label", row.accessibleName) : "") +
                                   (shown != pictureShown_.end() && shown->second ? "" : " hidden");
    switch (row.kind) {
    case PictureKind::Label:
        // What the pointer points at is said as it changes.
        return "<p" + attributes + (row.item == PictureItem::PointInfo ? " aria-live=\"polite\"" : "") + ">" + content +
               "</p>";
    case PictureKind::CheckBox:
        return "<label" + attributes + "><input type=\"checkbox\"><span>" + content + "</span></label>";
    case PictureKind::CommandButton: {
        // A record's button is named by its label too: "Най-много стъпки:
        // 1161: 181 стъпки".
        std::string labelledBy;
        const std::size_t index = static_cast<std::size_t>(row.item);
        if (index > 0 && kPictureItems[index - 1].kind == PictureKind::Label && kPictureItems[index - 1].text &&
            kPictureItems[index - 1].top == row.top)
            labelledBy = Attribute("aria-labelledby", std::string(kPictureItems[index - 1].name) + " " + row.name);
        return "<button type=\"button\"" + attributes + labelledBy + ">" + content + "</button>";
    }
    case PictureKind::Text:
        // Sentences, a paragraph each, put in by the program.
        return "<section" + attributes + "></section>";
    case PictureKind::Chart:
        return "<div class=\"chart\"" + attributes + "><svg role=\"img\"></svg></div>";
    }
    return {};
}

std::string PageMarkup::StyleSheet() const
{
    // The window's width, for page.css to make the page narrower than the
    // window when the text is enlarged.
    // The narrowest page that keeps the table's layout, for page.css to make
    // the page narrower than that when the text is enlarged; the client
    // area's height, for it to leave room below the window drawn larger.
    std::string out = FontFaces() + Rule(":root", "--wide-width: " + Px(WidthAt(kWideDpi)) + "; --client-height: " +
                                                      Px(TwipsToPixels(kMainWindow.clientHeight)) + ";");
    const std::string windowFont = CssFont(kMainWindow.font);
    out += Rule(".title-bar, dialog", windowFont);
    out += Rule("main", windowFont + " background-color: " + CssColour(kMainWindow.background) + ";");
    // Every control has the window's font (page.css has it inherited) but
    // for those that the table gives a font of their own.
    for (const ControlRow& row : kControls) {
        std::string declarations = row.font ? CssFont(*row.font) : "";
        if (row.background)
            declarations += " background-color: " + CssColour(*row.background) + ";";
        if (row.settings & kVerticalScrollBar)
            declarations += " overflow-y: scroll;";
        if (row.settings & kCentred)
            declarations += " text-align: center;";
        if (!declarations.empty())
            out += Rule("#" + ObjectName(row), declarations);
    }
    // Where the window fits: the table's places.
    out += "@container page " + WideQuery() + " {\n";
    out += Rule("main", "position: relative; width: " + Px(TwipsToPixels(kMainWindow.clientWidth)) +
                            "; height: " + Px(TwipsToPixels(kMainWindow.clientHeight)) + ";");
    out += Rule("main > *, fieldset > label", "position: absolute;");
    for (const ControlRow& row : kControls)
        out += Place(row);
    out += ScaleRule(kWideDpi) + "}\n";
    out += "@media (pointer: coarse) {\n";
    for (int dpi = kWideDpi + kTouchDpiStep; dpi <= kLargestTouchDpi; dpi += kTouchDpiStep)
        out += "@container page (min-width: " + Px(WidthAt(dpi)) + ") {\n" + ScaleRule(dpi) + "}\n";
    out += "}\n";
    // The picture beside the window: the sizes that page.css places them by,
    // and their scale as large as the screen allows.
    out += Rule(":root", "--window-width: " + Px(TwipsToPixels(kMainWindow.clientWidth)) + "; --picture-width: " +
                             Px(TwipsToPixels(kPictureWindow.clientWidth)) + "; --gap: " + Px(kGap) + ";");
    out += "@container page " + SideBySideQuery() + " {\n" + ScaleRule(kWideDpi, ".window, .picture");
    for (int dpi = kWideDpi + kTouchDpiStep; dpi <= kLargestSideBySideDpi; dpi += kTouchDpiStep) {
        out += "@container page (min-width: " + Px(SideBySideWidthAt(dpi)) +
               ") {\n@media (min-height: " + Px(SideBySideHeightAt(dpi)) + ") {\n" +
               ScaleRule(dpi, ".window, .picture") + "}\n}\n";
    }
    return out + "}\n";
}

std::string PageMarkup::WideQuery()
{
    return "(min-width: " + Px(WidthAt(kWideDpi)) + ")";
}

std::string PageMarkup::SideBySideQuery()
{
    return "(min-width: " + Px(SideBySideWidthAt(kWideDpi)) + ")";
}

inductive::Text PageMarkup::NumberText() const
{
    return number_;
}

void PageMarkup::SetNumberText(const inductive::Text& text)
{
    number_ = text;
}

void PageMarkup::SelectOption(int index)
{
    selectedOption_ = index;
}

BatchedBox& PageMarkup::Transcript()
{
    return transcript_;
}

// Load reports no error.
void PageMarkup::ShowErrorBox(const ErrorBox&) {}

}  // namespace ui
