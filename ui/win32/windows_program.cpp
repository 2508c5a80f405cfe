#include "windows_program.h"

#include "error_message_box.h"
#include "windows_failure.h"
#include "windows_form.h"

#include <memory>

namespace ui {

namespace {

std::unique_ptr<WindowsForm> MadeForm(ErrorBox& failure)
{
    try {
        return std::make_unique<WindowsForm>();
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
    ErrorBox failure;
    const std::unique_ptr<WindowsForm> form = MadeForm(failure);
    if (!form) {
        ShowErrorMessageBox(nullptr, failure);
        return kCannotStart;
    }
    form->Show(show);
    return form->RunMessageLoop();
}

}  // namespace ui
