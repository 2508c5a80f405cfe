#pragma once

// The page's window as the program shows it at start, written into the
// page's own files when the page is built: its HTML and the part of its
// style sheet that the layout table gives. So the browser shows the window
// before the program has loaded, and the program (PageForm) then takes over
// these very elements. The picture beside the window is written the same
// way, from its items' table, as its behaviour starts it: an element a row,
// its id the row's name.

#include "form_controls.h"
#include "form_layout.h"
#include "picture_behaviour.h"

#include <map>
#include <string>

namespace ui {

// The ids of the page's elements besides the controls, whose ids are their
// object names (ObjectName).
extern const char* const kClientAreaId;  // the window's client area, inert until the program runs
extern const char* const kResultId;      // the live region that announces a check's result
extern const char* const kErrorBoxId;    // the dialog that reports an untrapped error
extern const char* const kErrorCaptionId;
extern const char* const kErrorMessageId;
// The body's class when the browser shows text larger than the table's
// (its minimum font size): the window then flows as on a narrow screen.
extern const char* const kTextEnlargedClass;
// The picture's part of the page, inert until the program runs; and what
// the page has in it besides the items' rows: the interval's results as a
// CSV file, and the whole transcript, which a printout shows in place of
// the transcript box.
extern const char* const kPictureId;
extern const char* const kCsvButtonId;
extern const char* const kPrintTranscriptId;
// The teacher's guide, a page of its own beside the page.
extern const char* const kGuideFile;

class PageMarkup final : private FormControls, private PictureControls {
public:
    // The window as its Load event leaves it.
    PageMarkup();

    // The document's title: the window's caption.
    std::string Title() const;
    // What the page's body holds: the window, the live region, the picture
    // beside the window and the error box.
    std::string Body() const;
    // The fonts, colours and texts' settings, and the table's places under
    // WideQuery().
    std::string StyleSheet() const;
    // The container query on the page's body under which the window fits
    // whole, drawn larger (page.css's --scale), and the page keeps the
    // table's layout.
    static std::string WideQuery();
    // The container query under which the picture stands beside the window,
    // both drawn larger alike (--scale), as large as the screen allows.
    static std::string SideBySideQuery();

private:
    class KeptBox final : public BatchedBox {
        void show(const inductive::Text&, const inductive::Text&) override {}
    };

    std::string control(const ControlRow& row) const;
    std::string picture() const;
    std::string pictureItem(const PictureRow& row) const;

    inductive::Text NumberText() const override;
    void SetNumberText(const inductive::Text& text) override;
    void SelectOption(int index) override;
    BatchedBox& Transcript() override;
    void ShowErrorBox(const ErrorBox& box) override;
    // The page is written before anyone checks anything.
    void AnnounceResult(const std::vector<inductive::Text>&) override {}

    // The picture as its behaviour starts it.
    void SetText(PictureItem item, const inductive::Text& text) override { pictureTexts_[item] = text; }
    void SetShown(PictureItem item, bool shown) override { pictureShown_[item] = shown; }
    void DrawChart(PictureItem, const PictureChart&) override {}
    void ClearChart(PictureItem) override {}
    void ScheduleSlice() override {}
    void LoadNumber(inductive::Long, inductive::RuleIndex) override {}

    inductive::Text number_;
    int selectedOption_ = -1;
    KeptBox transcript_;
    std::map<PictureItem, inductive::Text> pictureTexts_;
    std::map<PictureItem, bool> pictureShown_;
};

}  // namespace ui
