#pragma once

// The program's one window as a web page: real HTML controls built from the
// layout table at start, and the window's event procedures.

#include "sequence_check.h"
#include "text_area_box.h"

#include <emscripten/val.h>

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace ui {

struct ControlRow;

class PageForm {
public:
    // Builds the page in the document's body, runs Load and puts the focus
    // where the window has it at start.
    PageForm();
    ~PageForm();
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
    void createTitleBar(emscripten::val window);
    void createControls();
    emscripten::val createControl(const ControlRow& row);
    void placeInsideContainers();
    void createErrorDialog();
    void listen(emscripten::val element, const char* type);

    // The event procedures.
    void Form_Load();
    void Option1_Click(int index);
    void Command1_Click(int index);
    void ClearFields();

    // Runs an event procedure; the one place where errors are caught and
    // shown, so that none escapes into the browser.
    void runEvent(const std::function<void()>& procedure);
    void showError(const std::string& message);
    void closeError();

    emscripten::val listener_;
    emscripten::val clientArea_ = emscripten::val::undefined();
    std::unique_ptr<TextAreaBox> transcriptBox_;
    inductive::RuleIndex ruleIndex_ = inductive::kRuleAddOne;

    emscripten::val errorDialog_ = emscripten::val::undefined();
    emscripten::val errorMessage_ = emscripten::val::undefined();
    emscripten::val errorOk_ = emscripten::val::undefined();
    emscripten::val focusBeforeError_ = emscripten::val::null();
};

}  // namespace ui
