#pragma once

// What the process needs before it makes the window, and gives back when it
// ends: its DPI awareness, the standard controls of comctl32 version 6 (with
// the visual styles that the manifest asks for), and a COM apartment on the
// window's thread, through which screen readers reach the controls'
// accessible objects. The program and the window tests each keep one for
// as long as they run.

namespace ui {

class ProgramSetup {
public:
    ProgramSetup();
    ~ProgramSetup();
    ProgramSetup(const ProgramSetup&) = delete;
    ProgramSetup& operator=(const ProgramSetup&) = delete;

private:
    bool comInitialised_ = false;
};

}  // namespace ui
