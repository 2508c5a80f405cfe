#include "program_windows.h"

#include "picture_form.h"
#include "picture_place.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>

namespace ui {

ProgramWindows::ProgramWindows(ProgramZoom& zoom) : zoom_(zoom), main_(&zoom)
{
    connect(&main_, &MainForm::pictureAsked, this, &ProgramWindows::bringPictureBack);
}

ProgramWindows::~ProgramWindows() = default;

void ProgramWindows::show()
{
    // A normal window at its fixed size, also where the platform would show
    // a first window full screen.
    main_.showNormal();
    QTimer::singleShot(0, this, &ProgramWindows::openPicture);
}

void ProgramWindows::openPicture()
{
    // Made once: by the event loop after the main window, or sooner by F2.
    if (picture_)
        return;
    picture_ = std::make_unique<PictureForm>(main_, zoom_);
    // The frame's width and title bar as the main window's; the screen the
    // main window is on.
    const QRect mainFrame = main_.frameGeometry();
    const QSize frame = mainFrame.size() - main_.size();
    const QRect screen = main_.screen()->availableGeometry();
    picture_->move(PicturePlace(mainFrame, picture_->size() + frame, screen));
    // Shown without activating it; a platform that activates a new window
    // all the same gives the activation back to the main window, which has
    // it or is about to (none of the program's windows has it yet).
    const QWidget* active = QApplication::activeWindow();
    const bool mainActive = !active || active == &main_;
    picture_->show();
    if (mainActive)
        main_.activateWindow();
    emit pictureShown();
}

void ProgramWindows::bringPictureBack()
{
    if (!picture_) {
        openPicture();
        return;
    }
    // Where it was when it was closed.
    picture_->show();
    picture_->raise();
    picture_->activateWindow();
    emit pictureShown();
}

}  // namespace ui
