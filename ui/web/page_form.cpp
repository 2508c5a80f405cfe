#include "page_form.h"

#include "error_message.h"
#include "form_layout.h"
#include "start_state.h"

#include <emscripten/bind.h>

#include <cstdio>
#include <set>
#include <utility>

namespace ui {

using emscripten::val;

namespace {

// The one page's form; the listener that the controls share reaches it here.
PageForm* thePage = nullptr;

void OnPageEvent(val event)
{
    if (thePage)
        thePage->handleEvent(std::move(event));
}

val Document()
{
    return val::global("document");
}

val Create(const char* tag)
{
    return Document().call<val>("createElement", val(tag));
}

// The table's texts are UTF-8: they must pass as std::string, since a plain
// const char* reaches the page as Latin-1.
val Utf8(const char* text)
{
    return val(std::string(text));
}

// Texts go in as text, never as markup.
val CreateWithText(const char* tag, const char* text)
{
    val element = Create(tag);
    element.set("textContent", Utf8(text));
    return element;
}

std::string Px(double pixels)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%gpx", pixels);
    return buffer;
}

std::string CssColour(const Rgb& rgb)
{
    return "rgb(" + std::to_string(rgb.red) + ", " + std::to_string(rgb.green) + ", " + std::to_string(rgb.blue) + ")";
}

// The table's point sizes, as CSS points (3/4 of a CSS pixel).
std::string CssPoints(double points)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%gpt", points);
    return buffer;
}

std::string Quoted(const char* text)
{
    return std::string("\"") + text + "\"";
}

void SetFont(val style, const FontChoice& font)
{
    style.set("fontFamily", Quoted(font.family) + ", serif");
    style.set("fontSize", CssPoints(font.pointSize));
    style.set("fontWeight", font.bold ? "700" : "400");
}

// A page has only the fonts of the machine that shows it. Each face that the
// table asks for is registered under the table's family name: the machine's
// own face where it has it, else Liberation Serif (made to Times New Roman's
// metrics) installed or, failing that, carried with the page.
void RegisterFontFace(const FontChoice& font)
{
    const std::string family = font.family;
    std::string source = "local(" + Quoted(font.family) + ")";
    if (font.bold) {
        source = "local(" + Quoted((family + " Bold").c_str()) + "), local(\"Liberation Serif Bold\"), "
                 "local(\"LiberationSerif-Bold\"), url(\"" INDUCTIVE_PAGE_FONT_BOLD "\") format(\"woff2\")";
    } else {
        source += ", local(\"Liberation Serif\"), local(\"LiberationSerif\"), url(\"" INDUCTIVE_PAGE_FONT_REGULAR
                  "\") format(\"woff2\")";
    }
    val descriptors = val::object();
    descriptors.set("weight", font.bold ? "700" : "400");
    val face = val::global("FontFace").new_(val(family), val(source), descriptors);
    Document()["fonts"].call<void>("add", face);
}

void RegisterFontFaces()
{
    std::set<std::pair<std::string, bool>> registered;
    auto once = [&](const FontChoice& font) {
        if (registered.insert({font.family, font.bold}).second)
            RegisterFontFace(font);
    };
    once(kMainWindow.font);
    for (const ControlRow& row : kControls) {
        if (row.font)
            once(*row.font);
    }
}

void PlaceAt(val style, double left, double top, int width, int height)
{
    style.set("left", Px(left));
    style.set("top", Px(top));
    style.set("width", Px(width));
    style.set("height", Px(height));
}

// CSS pixels: the browser scales them to the screen.
void PlaceAt(val style, const PixelBox& box)
{
    PlaceAt(style, box.left, box.top, box.width, box.height);
}

bool Is(const val& a, const val& b)
{
    return a.strictlyEquals(b);
}

}  // namespace

PageForm::PageForm() : listener_(val::module_property("onPageEvent"))
{
    thePage = this;
    val document = Document();
    document.set("title", Utf8(kMainWindow.caption));
    RegisterFontFaces();

    val window = Create("div");
    window.set("className", "window");
    createTitleBar(window);
    clientArea_ = Create("main");
    val style = clientArea_["style"];
    style.set("width", Px(TwipsToPixels(kMainWindow.clientWidth)));
    style.set("height", Px(TwipsToPixels(kMainWindow.clientHeight)));
    style.set("backgroundColor", CssColour(kMainWindow.background));
    SetFont(style, kMainWindow.font);
    window.call<void>("appendChild", clientArea_);
    document["body"].call<void>("appendChild", window);

    createControls();
    placeInsideContainers();
    createErrorDialog();
    behaviour_.Load();
    val focus = elementOf(StartFocus());
    focus.call<void>("setSelectionRange", kStartCaret, kStartCaret);
    focus.call<void>("focus");
    focus.set("scrollTop", kStartTopLine);
}

PageForm::~PageForm()
{
    if (thePage == this)
        thePage = nullptr;
}

// A plain title bar, as the window's frame shows it: the icon and the
// caption, and no buttons (the page cannot be closed or resized from it).
void PageForm::createTitleBar(val window)
{
    val bar = Create("header");
    bar.set("className", "title-bar");
    val icon = Create("img");
    icon.set("src", "inductive-proof.png");
    icon.set("alt", "");
    bar.call<void>("appendChild", icon);
    bar.call<void>("appendChild", CreateWithText("span", kMainWindow.caption));
    SetFont(bar["style"], kMainWindow.font);
    window.call<void>("appendChild", bar);
}

void PageForm::createControls()
{
    // The table lists the controls in tab order, and the page keeps it as
    // the order of its elements.
    for (const ControlRow& row : kControls) {
        val control = createControl(row);
        elements_.push_back(row.kind == ControlKind::OptionButton ? Option1.at(static_cast<std::size_t>(row.index))
                                                                  : control);
        // An option's name goes on its radio, in the label that is its box.
        if (row.kind != ControlKind::OptionButton)
            control.call<void>("setAttribute", val("aria-label"), Utf8(row.accessibleName));
        val style = control["style"];
        PlaceAt(style, BoxInContainer(row));
        SetFont(style, row.font ? *row.font : kMainWindow.font);
        if (row.background)
            style.set("backgroundColor", CssColour(*row.background));
        if (row.settings & kVerticalScrollBar)
            style.set("overflowY", "scroll");
        if (row.settings & kCentred)
            style.set("textAlign", "center");
        // The frame is made before the controls that it contains.
        (ContainerOf(row) ? Frame1 : clientArea_).call<void>("appendChild", control);
    }
}

val PageForm::createControl(const ControlRow& row)
{
    const auto index = static_cast<std::size_t>(row.index);
    switch (row.kind) {
    case ControlKind::MultiLineTextBox: {
        val box = Create("textarea");
        if (row.settings & kLocked)
            box.set("readOnly", true);
        Text1.at(index) = box;
        transcriptBox_ = std::make_unique<TextAreaBox>(box);
        transcriptBox_->ReplaceText(row.text);
        return box;
    }
    case ControlKind::Label: {
        // The window's title is the page's heading.
        val label = CreateWithText("h1", row.text);
        Label1.at(index) = label;
        return label;
    }
    case ControlKind::SingleLineTextBox: {
        val edit = Create("input");
        edit.set("type", "text");
        edit.set("value", Utf8(row.text));
        if (row.maxLength > 0)
            edit.set("maxLength", row.maxLength);
        edit.set("autocomplete", "off");
        edit.set("spellcheck", false);
        listen(edit, "keydown");
        Text2 = edit;
        return edit;
    }
    case ControlKind::CommandButton: {
        val button = CreateWithText("button", row.text);
        button.set("type", "button");
        listen(button, "click");
        Command1.at(index) = button;
        return button;
    }
    case ControlKind::Frame: {
        val frame = Create("fieldset");
        frame.call<void>("appendChild", CreateWithText("legend", row.text));
        Frame1 = frame;
        return frame;
    }
    case ControlKind::OptionButton: {
        // The label is the option's box; the radio and its caption sit in it.
        val label = Create("label");
        val option = Create("input");
        option.set("type", "radio");
        option.set("name", Utf8(row.name));
        option.call<void>("setAttribute", val("aria-label"), Utf8(row.accessibleName));
        listen(option, "change");
        label.call<void>("appendChild", option);
        label.call<void>("appendChild", CreateWithText("span", row.text));
        Option1.at(index) = option;
        return label;
    }
    }
    return Create("div");
}

// The table places a frame's controls from the frame's own top-left corner,
// but browsers lay a fieldset's content out below its legend: each such
// control is moved by what the browser added. The legend's height is fixed
// by the style sheet, so the offset does not change as fonts arrive.
void PageForm::placeInsideContainers()
{
    for (const ControlRow& row : kControls) {
        if (!ContainerOf(row))
            continue;
        val label = Option1.at(static_cast<std::size_t>(row.index))["parentElement"];
        const val box = label.call<val>("getBoundingClientRect");
        const val frame = Frame1.call<val>("getBoundingClientRect");
        const PixelBox place = BoxInContainer(row);
        const double left = place.left;
        const double top = place.top;
        const double addedLeft = box["left"].as<double>() - frame["left"].as<double>() - left;
        const double addedTop = box["top"].as<double>() - frame["top"].as<double>() - top;
        val style = label["style"];
        style.set("left", Px(left - addedLeft));
        style.set("top", Px(top - addedTop));
    }
}

// The box that reports an untrapped error: modal, with the window's caption,
// the message, an error icon and one button.
void PageForm::createErrorDialog()
{
    errorDialog_ = Create("dialog");
    errorDialog_.call<void>("setAttribute", val("role"), val("alertdialog"));
    errorDialog_.call<void>("setAttribute", val("aria-labelledby"), val("error-caption"));
    errorDialog_.call<void>("setAttribute", val("aria-describedby"), val("error-message"));
    SetFont(errorDialog_["style"], kMainWindow.font);

    // Its texts are the error box's, put in when it opens.
    errorCaption_ = Create("p");
    errorCaption_.set("id", "error-caption");
    errorCaption_.set("className", "dialog-caption");
    val body = Create("div");
    body.set("className", "dialog-body");
    val icon = Create("img");
    icon.set("src", "error.svg");
    icon.set("alt", "");
    errorMessage_ = Create("p");
    errorMessage_.set("id", "error-message");
    body.call<void>("appendChild", icon);
    body.call<void>("appendChild", errorMessage_);
    errorOk_ = Create("button");
    errorOk_.set("type", "button");

    errorDialog_.call<void>("appendChild", errorCaption_);
    errorDialog_.call<void>("appendChild", body);
    errorDialog_.call<void>("appendChild", errorOk_);
    listen(errorOk_, "click");
    listen(errorDialog_, "keydown");
    listen(errorDialog_, "close");
    Document()["body"].call<void>("appendChild", errorDialog_);
}

void PageForm::listen(val element, const char* type)
{
    element.call<void>("addEventListener", val(type), listener_);
}

const ControlRow* PageForm::rowOf(const val& element) const
{
    for (std::size_t i = 0; i < elements_.size(); ++i) {
        if (Is(element, elements_[i]))
            return &kControls[i];
    }
    return nullptr;
}

val PageForm::elementOf(const ControlRow& row) const
{
    return elements_.at(static_cast<std::size_t>(&row - kControls.data()));
}

void PageForm::handleEvent(val event)
{
    const std::string type = event["type"].as<std::string>();
    const val target = event["currentTarget"];
    const ControlRow* row = rowOf(target);
    if (type == "change") {
        if (row && row->kind == ControlKind::OptionButton && target["checked"].as<bool>())
            behaviour_.OptionClicked(row->index);
    } else if (type == "click") {
        if (row && row->kind == ControlKind::CommandButton)
            behaviour_.CommandClicked(row->index);
        else if (Is(target, errorOk_))
            closeError();
    } else if (type == "keydown") {
        if (event["key"].as<std::string>() != "Enter" || event["isComposing"].as<bool>())
            return;
        // A key that is answered is used up here: its keypress would
        // otherwise press the button that has the focus next.
        if (row && behaviour_.KeyPressed(*row, Key::Enter)) {
            event.call<void>("preventDefault");
        } else if (Is(target, errorDialog_)) {
            event.call<void>("preventDefault");
            closeError();
        }
    } else if (type == "close") {
        // Escape closes the dialog too; the focus goes back where it was.
        if (!focusBeforeError_.isNull() && !focusBeforeError_.isUndefined())
            focusBeforeError_.call<void>("focus");
        focusBeforeError_ = val::null();
    }
}

inductive::Text PageForm::NumberText() const
{
    return Text2["value"].as<std::string>();
}

void PageForm::SetNumberText(const inductive::Text& text)
{
    Text2.set("value", text);
}

void PageForm::SelectOption(int index)
{
    Option1.at(static_cast<std::size_t>(index)).set("checked", true);
}

BatchedBox& PageForm::Transcript()
{
    return *transcriptBox_;
}

void PageForm::ShowErrorBox(const ErrorBox& box)
{
    errorCaption_.set("textContent", box.caption);
    errorMessage_.set("textContent", box.message);
    errorOk_.set("textContent", box.okCaption);
    if (errorDialog_["open"].as<bool>())
        return;
    focusBeforeError_ = Document()["activeElement"];
    errorDialog_.call<void>("showModal");
}

void PageForm::closeError()
{
    errorDialog_.call<void>("close");
}

}  // namespace ui

EMSCRIPTEN_BINDINGS(page_form)
{
    emscripten::function("onPageEvent", &ui::OnPageEvent);
}
