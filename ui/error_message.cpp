/*
 * Turns the engine's run-time errors and unexpected exceptions into Bulgarian messages, with
 * BoxSaying giving both the same caption and button.
 */
#include "error_message.h"

#include "form_layout.h"

#include <exception>

namespace ui {

const char* const kErrorBoxOkCaption = "Добре";

namespace {

ErrorBox BoxSaying(std::string message)
{
    return {kMainWindow.caption, std::move(message), kErrorBoxOkCaption};
}

}  // namespace

std::string ErrorMessage(const inductive::RuntimeError& error)
{
    return "Грешка при изпълнение " + std::to_string(error.number) + ": " + error.description + ".";
}

ErrorBox ErrorBoxFor(const inductive::RuntimeError& error)
{
    return BoxSaying(ErrorMessage(error));
}

ErrorBox CurrentErrorBox()
{
    try {
        // Rethrows the exception being handled so that the handlers below can sort it by type;
        // with none being handled, this would end the program.
        throw;
    } catch (const std::exception& error) {
        return BoxSaying(std::string("Неочаквана грешка: ") + error.what());
    } catch (...) {
        return BoxSaying("Неочаквана грешка.");
    }
}

}  // namespace ui
