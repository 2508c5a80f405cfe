#include "windows_program.h"

#include "error_message_box.h"
#include "picture_window.h"
#include "windows_failure.h"
#include "windows_form.h"

#include <memory>

namespace ui {

namespace {

// The window made, or none with the failure's error box.
template <typename Window, typename... Arguments>
std::unique_ptr<Window> Made(ErrorBox& failure, Arguments&... arguments)
{
    try {
        return std::make_unique<Window>(arguments...);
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
    const std::unique_ptr<WindowsForm> form = Made<WindowsForm>(failure, zoom);
    if (!form) {
        ShowErrorMessageBox(nullptr, failure);
        return kCannotStart;
    }
    form->Show(show);
    // Made once the main window is up, which thus comes up no later than it
    // would alone. Without it the main window works all the same: the
    // error box says why it is missing. It goes before the main window.
    const std::unique_ptr<PictureWindow> picture = Made<PictureWindow>(failure, zoom, *form);
    if (picture)
        picture->Open();
    else
        ShowErrorMessageBox(form->window(), failure);
    return form->RunMessageLoop();
}

}  // namespace ui
