#pragma once

// The program's one window as a web page: the HTML controls that the page's
// own markup shows from the start (PageMarkup), taken over when the program
// has loaded, with their events reported to the window's behaviour, which
// the picture beside the window follows. The page's address names the
// number last checked, and opens the page with it checked.

#include "form_behaviour.h"
#include "form_layout.h"
#include "page_picture.h"
#include "text_area_box.h"

#include <emscripten/val.h>

#include <array>
#include <memory>
#include <vector>

namespace ui {

class PageForm : private FormControls, private PagePicture::Window {
public:
    // Takes over the page's window, runs Load, puts the focus where the
    // window has it at start and lets the user work the controls.
    PageForm();
    ~PageForm() override;
    PageForm(const PageForm&) = delete;
    PageForm& operator=(const PageForm&) = delete;

    // Every event of the page's controls comes here, from one listener.
    void handleEvent(emscripten::val event);

    // The controls, named and indexed as in the layout table.
    std::array<emscripten::val, 1> Text1{emscripten::val::undefined()};
    std::array<emscripten::val, 1> Label1{emscripten::val::undefined()};
    emscripten::val Text2 = emscripten::val::undefined();
    std::array<emscripten::val, 2> Command1{emscripten::val::undefined(), emscripten::val::undefined()};
    emscripten::val Frame1 = emscripten::val::undefined();
    std::array<emscripten::val, 2> Option1{emscripten::val::undefined(), emscripten::val::undefined()};

private:
    // What the behaviour works on.
    inductive::Text NumberText() const override;
    void SetNumberText(const inductive::Text& text) override;
    void SelectOption(int index) override;
    BatchedBox& Transcript() override;
    void ShowErrorBox(const ErrorBox& box) override;
    void AnnounceResult(const std::vector<inductive::Text>& lines) override;

    void takeOverControls();
    void takeOverErrorDialog();
    void listen(emscripten::val element, const char* type);
    // The control of the table's row, and back (an option's is its radio).
    const ControlRow* rowOf(const emscripten::val& element) const;
    emscripten::val elementOf(const ControlRow& row) const;
    void emptyResultUnlessAnnounced();
    void closeError();
    // After each event that may have checked or cleared: the printout's
    // transcript and the page's address follow the window.
    void afterEvent();
    // The number that the page's address names, checked.
    void openAddressedNumber();
    // A number from the picture, and the window brought into view.
    void loadNumber(inductive::Long number, inductive::RuleIndex rule) override;
    inductive::RuleIndex chosenRule() const override { return behaviour_.ruleIndex(); }

    emscripten::val listener_;
    std::vector<emscripten::val> elements_;                  // in the table's order
    emscripten::val result_ = emscripten::val::undefined();  // the polite live region
    bool announced_ = false;                                 // whether the event being handled announced a result
    std::unique_ptr<TextAreaBox> transcriptBox_;
    FormBehaviour behaviour_{*this};
    std::unique_ptr<PagePicture> picture_;
    emscripten::val printTranscript_ = emscripten::val::undefined();

    emscripten::val errorDialog_ = emscripten::val::undefined();
    emscripten::val errorCaption_ = emscripten::val::undefined();
    emscripten::val errorMessage_ = emscripten::val::undefined();
    emscripten::val errorOk_ = emscripten::val::undefined();
    emscripten::val focusBeforeError_ = emscripten::val::null();
};

}  // namespace ui
