/*
 * Carries browser events to the picture's behaviour and the behaviour's answers back to the page's
 * elements. A bound free function receives each event and passes it through a global pointer to
 * handleEvent, which tells the controls apart by the event's currentTarget. The behaviour answers
 * through the PictureControls overrides, which set texts, show or hide elements and draw the
 * charts. Long work goes round a loop of its own: ScheduleSlice sets a timeout, whose callback has
 * the behaviour run a slice. The last chart drawn is kept for redrawing on a resize, and the
 * interval's points for finding what the pointer is over.
 */
#include "page_picture.h"

#include "interval_table.h"
#include "page_document.h"
#include "page_markup.h"

#include <emscripten/bind.h>
#include <emscripten/eventloop.h>

#include <string>
#include <utility>

namespace ui {

using emscripten::val;

namespace {

// The picture that the plain callbacks below reach. It is null before construction and after
// destruction, and the callbacks then do nothing.
PagePicture* thePicture = nullptr;

void OnPictureEvent(val event)
{
    if (thePicture)
        thePicture->handleEvent(std::move(event));
}

void OnSlice(void*)
{
    // A timeout is not cancelled when the picture goes, so it can still fire afterwards.
    if (thePicture)
        thePicture->runSlice();
}

// The interval's time from the click to its picture drawn, for the page's
// figures (bench/page_bench.mjs).
const char* const kIntervalMark = "interval-start";
const char* const kIntervalMeasure = "interval";
// A finger's reach, in CSS px, when the user points at the interval's picture.
constexpr double kPointReach = 24;

bool IsRecord(PictureItem item)
{
    return item == PictureItem::RecordSteps || item == PictureItem::RecordPeak || item == PictureItem::RecordFall;
}

}  // namespace

PagePicture::PagePicture(Window& window)
    : window_(window),
      listener_(val::module_property("onPictureEvent")),
      logScale_(ById(RowOf(PictureItem::LogScale).name).call<val>("querySelector", val("input"))),
      csvButton_(ById(kCsvButtonId)),
      sequence_(ById(RowOf(PictureItem::SequenceChart).name)["firstElementChild"]),
      interval_(ById(RowOf(PictureItem::IntervalChart).name)["firstElementChild"])
{
    thePicture = this;
    // The elements go in by the table's order and element() takes them out by the item's enum
    // value, so the two orders must agree.
    for (const PictureRow& row : kPictureItems) {
        val element = ById(row.name);
        if (row.kind == PictureKind::CommandButton)
            element.call<void>("addEventListener", val("click"), listener_);
        elements_.push_back(std::move(element));
    }
    logScale_.call<void>("addEventListener", val("change"), listener_);
    csvButton_.call<void>("addEventListener", val("click"), listener_);
    // The listener sits on the SVG itself, since handleEvent compares currentTarget with that same
    // element.
    for (const char* type : {"pointermove", "pointerleave", "click"})
        interval_.svg.element().call<void>("addEventListener", val(type), listener_);
    // The charts are drawn at the width the page gives them.
    val::global("window").call<void>("addEventListener", val("resize"), listener_);
    // Start comes after the elements are gathered, because a call back into SetText or SetShown
    // looks them up. Only then does the picture stop being inert, so no user input arrives before
    // the behaviour has started.
    behaviour_.Start();
    ById(kPictureId).call<void>("removeAttribute", val("inert"));
}

PagePicture::~PagePicture()
{
    // A newer picture may have taken the pointer over, and it must keep it.
    if (thePicture == this)
        thePicture = nullptr;
}

val& PagePicture::element(PictureItem item)
{
    return elements_[static_cast<std::size_t>(item)];
}

PagePicture::Chart& PagePicture::chart(PictureItem item)
{
    return item == PictureItem::SequenceChart ? sequence_ : interval_;
}

void PagePicture::SetText(PictureItem item, const inductive::Text& text)
{
    val& target = element(item);
    switch (RowOf(item).kind) {
    case PictureKind::CheckBox:
        // Only the span's text changes: setting it on the whole element would remove the check
        // box's input.
        target.call<val>("querySelector", val("span")).set("textContent", text);
        break;
    case PictureKind::Text: {
        // A paragraph a sentence.
        target.set("textContent", std::string());
        std::size_t start = 0;
        // For "A\nB", the first pass takes 0 to 1 and makes "A", and the second starts at 2, finds
        // no line break, ends at size 3 and makes "B". Without that end at size, npos + 1 would
        // wrap to 0 and the loop would start over. Empty text leaves no paragraph, and a final
        // line break adds none.
        while (start < text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == inductive::Text::npos)
                end = text.size();
            val paragraph = Document().call<val>("createElement", val("p"));
            paragraph.set("textContent", text.substr(start, end - start));
            target.call<void>("appendChild", paragraph);
            start = end + 1;
        }
        break;
    }
    default:
        target.set("textContent", text);
        break;
    }
}

void PagePicture::SetShown(PictureItem item, bool shown)
{
    element(item).set("hidden", !shown);
    // The results' file goes with the results.
    if (item == PictureItem::IntervalSummary)
        csvButton_.set("hidden", !shown);
}

void PagePicture::DrawChart(PictureItem item, const PictureChart& picture)
{
    Chart& target = chart(item);
    target.drawn = picture;
    draw(target);
    // Only the first drawing after a click on the interval's button is measured; redrawing on a
    // resize goes straight to draw().
    if (item == PictureItem::IntervalChart && timingInterval_) {
        timingInterval_ = false;
        val::global("performance").call<void>("measure", val(kIntervalMeasure), val(kIntervalMark));
    }
}

void PagePicture::draw(Chart& target)
{
    // The width is noted at each drawing, for redrawAtNewWidths to compare with.
    target.width = target.svg.width();
    std::vector<lesson::ChartPoint> points = target.svg.draw(*target.drawn);
    if (&target == &interval_)
        intervalPoints_ = std::move(points);
}

void PagePicture::ClearChart(PictureItem item)
{
    Chart& target = chart(item);
    // With nothing kept as drawn, a later resize does not bring the cleared chart back.
    target.drawn.reset();
    target.svg.clear();
    if (item == PictureItem::IntervalChart)
        intervalPoints_.clear();
}

void PagePicture::ScheduleSlice()
{
    // Even at a delay of 0 the browser gets control back between slices, so it can paint and
    // handle input.
    emscripten_set_timeout(OnSlice, 0, nullptr);
}

void PagePicture::runSlice()
{
    behaviour_.RunSlice();
}

void PagePicture::LoadNumber(inductive::Long number, inductive::RuleIndex rule)
{
    window_.loadNumber(number, rule);
}

void PagePicture::redrawAtNewWidths()
{
    for (Chart* target : {&sequence_, &interval_}) {
        if (target->drawn && target->svg.width() != target->width)
            draw(*target);
    }
}

void PagePicture::handleEvent(val event)
{
    const std::string type = event["type"].as<std::string>();
    const val target = event["currentTarget"];
    // A resize is told by its type, as its currentTarget is the browser's window and none of the
    // picture's elements.
    if (type == "resize") {
        redrawAtNewWidths();
    } else if (target.strictlyEquals(logScale_)) {
        behaviour_.LogScaleChanged(logScale_["checked"].as<bool>());
    } else if (target.strictlyEquals(csvButton_)) {
        downloadCsv();
    } else if (target.strictlyEquals(interval_.svg.element())) {
        // Leaving the chart, or pointing too far from its points, gives no point, and the
        // behaviour is told so. A click reports the point as hovered before choosing it.
        const std::optional<std::size_t> at = type == "pointerleave" ? std::nullopt : intervalPointAt(event);
        behaviour_.PointHovered(at);
        if (at && type == "click")
            behaviour_.PointChosen(*at);
    } else if (target.strictlyEquals(element(PictureItem::IntervalButton))) {
        // The mark and the flag are set before the behaviour is called, so that a chart drawn
        // within that call is measured too.
        val::global("performance").call<void>("mark", val(kIntervalMark));
        timingInterval_ = true;
        behaviour_.IntervalClicked(window_.chosenRule());
    } else {
        for (const PictureRow& row : kPictureItems) {
            if (IsRecord(row.item) && target.strictlyEquals(element(row.item)))
                behaviour_.RecordClicked(row.item);
        }
    }
}

std::optional<std::size_t> PagePicture::intervalPointAt(const val& event) const
{
    // The chart keeps its proportions: one scale from CSS px on the screen
    // (the picture may be drawn larger) to its units.
    const val& svg = interval_.svg.element();
    const val rect = svg.call<val>("getBoundingClientRect");
    const double width = rect["width"].as<double>();
    // A chart without width on the screen would make the scale below a division by zero.
    if (width <= 0)
        return std::nullopt;
    // A viewBox 600 wide shown 1200 px wide gives 0.5: a pointer 300 px from the left edge is at
    // 150 units, and the reach of 24 px becomes 12 units.
    const double scale = svg["viewBox"]["baseVal"]["width"].as<double>() / width;
    const lesson::ChartPoint at{(event["clientX"].as<double>() - rect["left"].as<double>()) * scale,
                                (event["clientY"].as<double>() - rect["top"].as<double>()) * scale};
    return lesson::NearestPoint(intervalPoints_, at, kPointReach * scale);
}

// A file made in the page and saved through a link to it, which works from
// a folder as from a server. Its bytes go as they are: the byte order mark
// would be lost in a JavaScript string.
void PagePicture::downloadCsv()
{
    const lesson::IntervalCheck* interval = behaviour_.interval();
    // There is no file until the interval's check is done.
    if (!interval || !interval->done())
        return;
    const inductive::Text csv = lesson::IntervalCsv(*interval);
    val parts = val::array();
    // The view shows csv's own memory without copying it, so csv must live until the Blob has
    // taken the bytes.
    parts.call<void>("push", val(emscripten::typed_memory_view(csv.size(), csv.data())));
    val options = val::object();
    options.set("type", val("text/csv;charset=utf-8"));
    const val blob = val::global("Blob").new_(parts, options);
    val url = val::global("URL");
    // An object URL holds its Blob in memory until revoked. The last one is let go only when the
    // next file is made, so it outlasts the click that starts the download.
    if (!csvAddress_.isNull())
        url.call<void>("revokeObjectURL", csvAddress_);
    csvAddress_ = url.call<val>("createObjectURL", blob);
    val link = Document().call<val>("createElement", val("a"));
    link.set("href", csvAddress_);
    link.set("download", lesson::IntervalCsvName(*interval));
    Document()["body"].call<void>("appendChild", link);
    link.call<void>("click");
    link.call<void>("remove");
}

}  // namespace ui

EMSCRIPTEN_BINDINGS(page_picture)
{
    // The constructor looks the listener up by this name, so the two must match.
    emscripten::function("onPictureEvent", &ui::OnPictureEvent);
}
