#pragma once

// The program's two windows: the main window, and the picture window that
// opens beside it once the main window is up, without taking its focus.
// Closing the picture window only hides it; the main window brings it back
// (F2, or its transcript box's menu); closing the main window ends the
// program.

#include "main_form.h"

#include <QObject>

#include <memory>

namespace ui {

class PictureForm;
class ProgramZoom;

class ProgramWindows : public QObject {
    Q_OBJECT

public:
    explicit ProgramWindows(ProgramZoom& zoom);
    ~ProgramWindows() override;

    // Shows the main window, and the picture window from the event loop
    // after it, so that the main window comes up no later than it would
    // alone.
    void show();

    MainForm& mainForm() { return main_; }
    // None until the picture window is made.
    PictureForm* pictureForm() { return picture_.get(); }

signals:
    // The picture window came up, the first time or again.
    void pictureShown();

private:
    // Makes the picture window and opens it beside the main window.
    void openPicture();
    // Brings the picture window back, in front, its focus given where the
    // user asked for it.
    void bringPictureBack();

    ProgramZoom& zoom_;
    MainForm main_;
    // Goes first: it follows the main window.
    std::unique_ptr<PictureForm> picture_;
};

}  // namespace ui
