#pragma once

// The program's main window in Windows' own controls: an EDIT for each text
// box, a STATIC for the label, BUTTONs for the buttons, the frame and the
// options. Built from the layout table at the window's DPI, zoomed by the
// program's zoom, and laid out anew when either changes; its events go to
// the window's behaviour. Without a control of its own for it, it brings
// the picture window back: by F2, by the last entry of the transcript box's
// menu and by one of its window menu.

#include "com_pointer.h"
#include "edit_menu.h"
#include "form_behaviour.h"
#include "gdi_object.h"
#include "transcript_edit.h"
#include "windows_zoom.h"

#include <windows.h>

#include <array>
#include <deque>
#include <memory>
#include <vector>

namespace ui {

class AccessibilityLibraries;
class AccessibleControl;
class ResultAnnouncer;

class WindowsForm final : private FormControls, private WindowsZoom::Window {
public:
    // The window class, by which other programs (an accessibility client,
    // a test) find the window.
    static const wchar_t* const kClassName;

    // The program's other top-level window, the picture, which this one
    // brings back (by F2, by its transcript box's menu and by its window
    // menu) and whose keys its message loop hands on.
    class Companion {
    public:
        // As TranslateKey below, for a message of the companion's own windows.
        virtual bool TranslateKey(const MSG& message) = 0;
        // Shows it again, in front, where it was.
        virtual void BringBack() = 0;

    protected:
        ~Companion() = default;
    };

    // Makes the window and its controls, laid out at the window's DPI
    // zoomed by `zoom`, which it follows from then on, and raises Load; the
    // window is not shown yet. Throws WindowsFailure, leaving no window
    // behind, when Windows cannot make the window, a control, a brush or a
    // font.
    explicit WindowsForm(WindowsZoom& zoom);
    ~WindowsForm() override;
    WindowsForm(const WindowsForm&) = delete;
    WindowsForm& operator=(const WindowsForm&) = delete;

    // Shows the window (`how` as wWinMain was given it), the focus in the
    // transcript box at its first line.
    void Show(int how);

    // Does what the window's keyboard rules say a key pressed in one of its
    // controls does: Tab and Shift+Tab walk the tab order, the arrow keys
    // the options, Enter in the number box checks; and the zoom's keys and
    // Ctrl with the wheel, wherever the focus is, move the zoom, and F2
    // brings the picture back. A message of another window goes to the
    // companion's. True when the message is used up; the message loop calls
    // it before it dispatches a message, as it would IsDialogMessage.
    //
    // Not IsDialogMessage: a dialog's keys follow each control's
    // WM_GETDLGCODE, and the shared rules (keyboard_rules.h) differ from
    // what Windows' controls ask for there. The multi-line EDIT asks for
    // every key, so Tab would go into the transcript's text rather than on;
    // Tab into an EDIT would select all its text, the transcript's too; and
    // Enter would press a default button from any control, not "Провери"
    // from the number box alone.
    bool TranslateKey(const MSG& message);

    // Runs the message loop until the window is closed; the program's exit
    // status.
    int RunMessageLoop();

    // The companion, or none (nullptr); it is told nothing once unset.
    void setCompanion(Companion* companion) { companion_ = companion; }
    // What follows the behaviour's events (FormBehaviour::setObserver).
    void setObserver(FormObserver* observer) { behaviour_.setObserver(observer); }
    // A number brought from outside the window (FormBehaviour::LoadNumber).
    void LoadNumber(inductive::Long number, inductive::RuleIndex rule) { behaviour_.LoadNumber(number, rule); }

    HWND window() const { return window_; }
    // The control of a row of the table (nullptr for a row not of the
    // table); it never throws, as a window procedure calls it.
    HWND control(const ControlRow& row) const;
    // The DPI of the monitor that the window is on, and the DPI that it is
    // laid out at: that one zoomed.
    int dpi() const { return windowDpi_; }
    int layoutDpi() const { return layoutDpi_; }
    inductive::RuleIndex ruleIndex() const { return behaviour_.ruleIndex(); }
    // The exact text that the transcript box was given.
    inductive::Text transcriptText() const { return transcript_->ReadText(); }

private:
    // The window's fonts at a DPI: its own and those of the rows that have
    // one of their own.
    struct Fonts {
        GdiObject<HFONT> window;
        std::array<GdiObject<HFONT>, kControls.size()> own;
    };

    // No exception leaves them: what they run does not throw (an exception
    // would unwind through Windows' own code), and the event procedures
    // that they call catch their errors in the behaviour's one boundary.
    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept;
    static LRESULT CALLBACK ControlProcedure(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                             DWORD_PTR form) noexcept;
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleControl(std::size_t i, UINT message, WPARAM wParam, LPARAM lParam);

    void create();
    void createControls();
    // False, with GetLastError's reason, when a font cannot be made.
    static bool MakeFonts(int dpi, Fonts& fonts);
    void layOut(int dpi, Fonts fonts);
    // The font that the control of row `i` is drawn in.
    HFONT fontOf(std::size_t i) const;
    // At the window's DPI zoomed, after the DPI or the zoom changed; the
    // frame's size follows, its top-left corner at `corner` (or where it
    // is) and as much of it as fits on the monitor's work area.
    void layOutAnew(const POINT* corner);
    void ZoomChanged() override;
    void onCommand(HWND control, WORD code);
    void drawButton(const DRAWITEMSTRUCT& item);
    LRESULT colours(HDC dc, HWND control);
    void onActivate(bool active);
    void offerCompanion();
    void bringCompanionBack();
    const AccessibilityLibraries* answerScreenReaders();

    void moveFocus(bool backwards);
    void moveWithinGroup(const ControlRow& row, bool backwards);
    bool isChecked(const ControlRow& row) const;
    const ControlRow* rowOf(HWND control) const;
    std::size_t indexOf(HWND control) const;

    // What the behaviour works on.
    inductive::Text NumberText() const override;
    void SetNumberText(const inductive::Text& text) override;
    void SelectOption(int index) override;
    BatchedBox& Transcript() override;
    void ShowErrorBox(const ErrorBox& box) override;
    void AnnounceResult(const std::vector<inductive::Text>& lines) override;

    WindowsZoom& zoom_;
    HWND window_ = nullptr;
    int windowDpi_ = kDesignDpi;
    int layoutDpi_ = kDesignDpi;
    // By the table's rows.
    std::array<HWND, kControls.size()> controls_{};
    std::array<GdiObject<HBRUSH>, kControls.size()> brushes_{};
    std::array<std::unique_ptr<EditMenu>, kControls.size()> menus_{};
    std::array<ComPointer<AccessibleControl>, kControls.size()> accessibles_{};
    Fonts fonts_;
    GdiObject<HBRUSH> windowBrush_;
    bool made_ = false;     // until then, its destruction does not end the message loop
    HWND focus_ = nullptr;  // the control that had the focus when the window was last active
    std::unique_ptr<TranscriptEdit> transcript_;
    std::unique_ptr<ResultAnnouncer> announcer_;
    std::deque<ErrorBox> errorBoxes_;
    Companion* companion_ = nullptr;
    FormBehaviour behaviour_{*this};
};

}  // namespace ui
