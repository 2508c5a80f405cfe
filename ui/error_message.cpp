/*
 * Turns the exception being handled into the Bulgarian text, and the box around it, that the user
 * sees.
 */
#include "error_message.h"

#include "form_layout.h"
#include "runtime_error.h"

#include <exception>

namespace ui {

const char* const kErrorBoxOkCaption = "Добре";

std::string CurrentErrorMessage()
{
    try {
        // Rethrows the current exception so that its type picks the message. With none being
        // handled, this would end the program through std::terminate.
        throw;
    } catch (const inductive::RuntimeError& error) {
        return "Грешка при изпълнение " + std::to_string(error.number()) + ": " + error.description() + ".";
    } catch (const std::exception& error) {
        return std::string("Неочаквана грешка: ") + error.what();
    } catch (...) {
        return "Неочаквана грешка.";
    }
}

ErrorBox CurrentErrorBox()
{
    return {kMainWindow.caption, CurrentErrorMessage(), kErrorBoxOkCaption};
}

}  // namespace ui
