#include "windows_program.h"

#include "error_message_box.h"
#include "windows_failure.h"
#include "windows_form.h"

#include <memory>

namespace ui {

namespace {

std::unique_ptr<WindowsForm> MadeForm(WindowsZoom& zoom, ErrorBox& failure)
{
    try {
        return std::make_unique<WindowsForm>(zoom);
    } catch (const WindowsFailure& error) {
        failure = error.Box();
    } catch (...) {
        failure = CurrentErrorBox();
    }
    return nullptr;
}

}  // namespace

int RunWindowsProgram(int show)
{
    // The program's one zoom, which its windows follow; none is kept.
    WindowsZoom zoom;
    ErrorBox failure;
    const std::unique_ptr<WindowsForm> form = MadeForm(zoom, failure);
    if (!form) {
        ShowErrorMessageBox(nullptr, failure);
        return kCannotStart;
    }
    form->Show(show);
    return form->RunMessageLoop();
}

}  // namespace ui
