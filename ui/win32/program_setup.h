#pragma once

// What the process needs before it makes the window, and gives back when it
// ends: its DPI awareness and the standard controls of comctl32 version 6
// (with the visual styles that the manifest asks for); at its end, the COM
// apartment that a screen reader's first question started on the window's
// thread (accessibility_libraries.h). The program and the window tests each
// keep one for as long as they run.

namespace ui {

class ProgramSetup {
public:
    ProgramSetup();
    ~ProgramSetup();
    ProgramSetup(const ProgramSetup&) = delete;
    ProgramSetup& operator=(const ProgramSetup&) = delete;
};

}  // namespace ui
