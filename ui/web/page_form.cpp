#include "page_form.h"

#include "page_address.h"
#include "page_document.h"
#include "page_markup.h"
#include "start_state.h"

#include <emscripten/bind.h>

#include <string>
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

bool Is(const val& a, const val& b)
{
    return a.strictlyEquals(b);
}

// Whether the browser shows the label's text larger than the table's size:
// the first line's height, in the window's own pixels (the window may be
// drawn larger, every box alike), against that of a line at the table's size.
bool TextEnlarged(const val& label, const FontChoice& font)
{
    val range = Document().call<val>("createRange");
    range.call<void>("selectNodeContents", label);
    const val lines = range.call<val>("getClientRects");
    const double layoutHeight = label["offsetHeight"].as<double>();
    if (lines["length"].as<int>() == 0 || layoutHeight <= 0)
        return false;
    const double scale = label.call<val>("getBoundingClientRect")["height"].as<double>() / layoutHeight;
    const double lineHeight = lines[0]["height"].as<double>() / scale;
    // A line is some 1.15 times the font's size in Times New Roman and its
    // stand-ins; a minimum font size of 24 px makes it 1.5 times more.
    return lineHeight > 1.4 * PointsToPixels(font.pointSize);
}

}  // namespace

PageForm::PageForm() : listener_(val::module_property("onPageEvent"))
{
    thePage = this;
    takeOverControls();
    takeOverErrorDialog();
    result_ = ById(kResultId);
    const ControlRow& title = *rowOf(Label1[0]);
    if (TextEnlarged(Label1[0], title.font ? *title.font : kMainWindow.font))
        Document()["body"]["classList"].call<void>("add", val(kTextEnlargedClass));
    behaviour_.Load();
    picture_ = std::make_unique<PagePicture>(static_cast<PagePicture::Window&>(*this));
    behaviour_.setObserver(&picture_->behaviour());
    printTranscript_ = ById(kPrintTranscriptId);
    openAddressedNumber();
    afterEvent();
    val client = ById(kClientAreaId);
    client.call<void>("removeAttribute", val("inert"));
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

void PageForm::takeOverControls()
{
    for (const ControlRow& row : kControls) {
        val control = ById(ObjectName(row).c_str());
        const auto index = static_cast<std::size_t>(row.index);
        switch (row.kind) {
        case ControlKind::MultiLineTextBox:
            Text1.at(index) = control;
            transcriptBox_ = std::make_unique<TextAreaBox>(control);
            transcriptBox_->ReplaceText(row.text);
            break;
        case ControlKind::Label:
            Label1.at(index) = control;
            break;
        case ControlKind::SingleLineTextBox:
            listen(control, "keydown");
            Text2 = control;
            break;
        case ControlKind::CommandButton:
            listen(control, "click");
            Command1.at(index) = control;
            break;
        case ControlKind::Frame:
            Frame1 = control;
            break;
        case ControlKind::OptionButton:
            // The label is the option's box; its radio is the control.
            control = control.call<val>("querySelector", val("input"));
            listen(control, "change");
            Option1.at(index) = control;
            break;
        }
        elements_.push_back(control);
    }
}

void PageForm::takeOverErrorDialog()
{
    errorDialog_ = ById(kErrorBoxId);
    errorCaption_ = ById(kErrorCaptionId);
    errorMessage_ = ById(kErrorMessageId);
    errorOk_ = errorDialog_.call<val>("querySelector", val("button"));
    listen(errorOk_, "click");
    listen(errorDialog_, "keydown");
    listen(errorDialog_, "close");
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
        if (row && row->kind == ControlKind::CommandButton) {
            announced_ = false;
            behaviour_.CommandClicked(row->index);
            emptyResultUnlessAnnounced();
            afterEvent();
        } else if (Is(target, errorOk_)) {
            closeError();
        }
    } else if (type == "keydown") {
        if (event["key"].as<std::string>() != "Enter" || event["isComposing"].as<bool>())
            return;
        // A key that is answered is used up here: its keypress would
        // otherwise press the button that has the focus next.
        announced_ = false;
        if (row && behaviour_.KeyPressed(*row, Key::Enter)) {
            event.call<void>("preventDefault");
            emptyResultUnlessAnnounced();
            afterEvent();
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

// The live region gets new paragraphs each time, so that the same result
// checked again is announced again.
void PageForm::AnnounceResult(const std::vector<inductive::Text>& lines)
{
    announced_ = true;
    result_.set("textContent", val(""));
    for (const inductive::Text& line : lines) {
        // UTF-8 passes as std::string; a plain const char* would reach the
        // page as Latin-1.
        val paragraph = Document().call<val>("createElement", val("p"));
        paragraph.set("textContent", val(line));
        result_.call<void>("appendChild", paragraph);
    }
}

void PageForm::afterEvent()
{
    // A printout shows the whole transcript, or the task statement where
    // the box holds nothing; CR LF as one line break.
    const inductive::Text transcript = transcriptBox_->ReadText();
    const bool statement = transcript.empty() || transcript == kTaskStatement;
    printTranscript_.set("textContent", statement ? inductive::Text(kTaskStatement) : transcript);
    // The statement's lines are long; the transcript's go in columns.
    printTranscript_.set("className", val(statement ? "statement" : ""));
    const lesson::ProofFigures* check = picture_->behaviour().check();
    const std::string query =
        check ? PageAddress::QueryFor(check->values().front(), picture_->behaviour().checkRule()) : std::string();
    const val location = val::global("location");
    const std::string now = location["search"].as<std::string>();
    if (query == now)
        return;
    // The page's own address, with the query or without: a file: URL too.
    val::global("history").call<void>("replaceState", val::null(), val(""),
                                      val(query.empty() ? location["pathname"].as<std::string>() : query));
}

void PageForm::openAddressedNumber()
{
    const val params = val::global("URLSearchParams").new_(val::global("location")["search"]);
    auto value = [&params](const char* name) -> std::optional<std::string> {
        const val text = params.call<val>("get", val(name));
        if (text.isNull())
            return std::nullopt;
        return text.as<std::string>();
    };
    if (const std::optional<AddressedNumber> addressed = PageAddress::Read(value("n"), value("rule"))) {
        behaviour_.LoadNumber(addressed->number, addressed->rule);
        emptyResultUnlessAnnounced();
    }
}

void PageForm::loadNumber(inductive::Long number, inductive::RuleIndex rule)
{
    announced_ = false;
    behaviour_.LoadNumber(number, rule);
    emptyResultUnlessAnnounced();
    afterEvent();
    // Where the picture lies below the window, the window comes into view
    // to show the number's transcript; at once where the user asked for
    // reduced motion.
    const bool reduced =
        val::global("window").call<val>("matchMedia", val("(prefers-reduced-motion: reduce)"))["matches"].as<bool>();
    val options = val::object();
    options.set("block", val("nearest"));
    options.set("behavior", val(reduced ? "auto" : "smooth"));
    Document().call<val>("querySelector", val(".window")).call<void>("scrollIntoView", options);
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

// After a command that announced nothing ("Изчисти", or a check that
// ended in the error dialog, which speaks for itself), the live region
// holds no old result.
void PageForm::emptyResultUnlessAnnounced()
{
    if (!announced_)
        result_.set("textContent", val(""));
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
