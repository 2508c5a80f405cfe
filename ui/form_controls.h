#pragma once

// What the window's event procedures need of its controls. Each renderer
// implements it over its own controls: Qt's widgets, the page's elements,
// Windows' own controls.

#include "batched_box.h"
#include "error_message.h"
#include "runtime_values.h"

#include <vector>

namespace ui {

class FormControls {
public:
    virtual ~FormControls() = default;

    // The text of Text2, the number box, as UTF-8.
    virtual inductive::Text NumberText() const = 0;
    virtual void SetNumberText(const inductive::Text& text) = 0;

    // Option1(index).Value = True: selects that option button, and so
    // deselects the other. Whether the renderer reports it as a click does
    // not matter: the procedure that selects has set RuleIndex itself.
    virtual void SelectOption(int index) = 0;

    // Text1(0), the box that the check writes its transcript into.
    virtual BatchedBox& Transcript() = 0;

    // Shows the box that reports an untrapped error, modal to the window. It
    // returns at once: the event procedure has ended by the time the user
    // dismisses the box.
    virtual void ShowErrorBox(const ErrorBox& box) = 0;

    // Tells a screen reader the result of a check, without moving the
    // focus: `lines` as ResultAnnouncement gives them. Called once the
    // transcript box shows the result, after every check that ends without
    // an error, and at no other time.
    virtual void AnnounceResult(const std::vector<inductive::Text>& lines) = 0;

protected:
    FormControls() = default;
    FormControls(const FormControls&) = default;
    FormControls& operator=(const FormControls&) = default;
};

}  // namespace ui
