#pragma once

// Qt's own texts in the window (the text boxes' context menus, the message
// box's buttons) in Bulgarian, like the rest of the window, whatever
// language the machine is set to.

class QCoreApplication;

namespace ui {

// Installs Qt's Bulgarian translation, carried in the program's resources,
// into the application. Call it before the window is made. Returns false if
// the translation could not be loaded; Qt's texts then stay English.
bool InstallQtTranslation(QCoreApplication& application);

}  // namespace ui
