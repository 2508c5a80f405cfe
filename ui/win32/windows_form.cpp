#include "windows_form.h"

#include "accessibility_libraries.h"
#include "accessible_control.h"
#include "centred_line_edit.h"
#include "error_message_box.h"
#include "keyboard_rules.h"
#include "picture_layout.h"
#include "result_announcement.h"
#include "result_announcer.h"
#include "start_state.h"
#include "wide_text.h"
#include "window_dpi.h"
#include "windows_failure.h"
#include "windows_look.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <vector>

namespace ui {

const wchar_t* const WindowsForm::kClassName = L"InductiveProofForm";

namespace {

// The frame of a window that cannot be resized: a caption, the system menu
// and the minimize button, no sizing border and no maximize button.
constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD kWindowExtendedStyle = 0;
constexpr UINT kShowErrorBox = WM_APP + 1;
// The window menu's entry that brings the picture back: a command of the
// program's own lies below 0xF000, its lowest four bits clear.
constexpr UINT kBringCompanionBack = 0x0010;
constexpr int kFirstControlId = 1000;
// Where a graphical button draws its focus mark, at 96 DPI.
constexpr int kFocusMarkInset = 4;

// The key that brings the picture back, as Windows names it.
constexpr WPARAM VirtualKeyOf(ShowPictureKey key)
{
    return key == ShowPictureKey::F2 ? VK_F2 : 0;
}

// The whole window around the table's client area laid out at `layoutDpi`,
// its caption and frame at the monitor's `windowDpi`.
SIZE FrameSizeAt(int layoutDpi, int windowDpi)
{
    return WindowSizeForClient(TwipsToPixels(kMainWindow.clientWidth, layoutDpi),
                               TwipsToPixels(kMainWindow.clientHeight, layoutDpi), kWindowStyle, kWindowExtendedStyle,
                               windowDpi);
}

// The options that form one group with `row`: those of its container.
std::vector<const ControlRow*> GroupOf(const ControlRow& row)
{
    std::vector<const ControlRow*> group;
    for (const ControlRow& other : kControls) {
        if (other.kind == ControlKind::OptionButton && ContainerOf(other) == ContainerOf(row))
            group.push_back(&other);
    }
    return group;
}

// The first option of a group, where the group starts for Windows (WS_GROUP).
bool StartsGroup(const ControlRow& row)
{
    return GroupOf(row).front() == &row;
}

// A control of the table as a window of Windows': its class and styles.
struct WindowKind {
    const wchar_t* className;
    DWORD style;
    DWORD extendedStyle;
};

WindowKind KindOf(const ControlRow& row)
{
    const bool centred = row.settings & kCentred;
    DWORD style = 0;
    switch (row.kind) {
    case ControlKind::MultiLineTextBox:
        style = ES_MULTILINE | ES_AUTOVSCROLL | WS_TABSTOP;
        if (row.settings & kVerticalScrollBar)
            style |= WS_VSCROLL;
        if (row.settings & kLocked)
            style |= ES_READONLY;
        return {L"EDIT", style, WS_EX_CLIENTEDGE};
    case ControlKind::Label:
        style = SS_NOPREFIX | (centred ? SS_CENTER | SS_CENTERIMAGE : SS_LEFT);
        return {L"STATIC", style, 0};
    case ControlKind::SingleLineTextBox:
        style = ES_AUTOHSCROLL | WS_TABSTOP | (centred ? ES_CENTER : ES_LEFT);
        return {L"EDIT", style, WS_EX_CLIENTEDGE};
    case ControlKind::CommandButton:
        style = WS_TABSTOP | ((row.settings & kGraphical) ? BS_OWNERDRAW : BS_PUSHBUTTON);
        return {L"BUTTON", style, 0};
    case ControlKind::Frame:
        return {L"BUTTON", BS_GROUPBOX, 0};
    case ControlKind::OptionButton:
        style = BS_AUTORADIOBUTTON | (StartsGroup(row) ? WS_GROUP | WS_TABSTOP : 0);
        return {L"BUTTON", style, 0};
    }
    return {L"STATIC", 0, 0};
}

// Once a process: a test makes one window after another. A class of the
// name that another procedure has taken fails to register.
void RegisterFormClass(HINSTANCE instance, WNDPROC procedure)
{
    WNDCLASSEXW windowClass{};
    if (GetClassInfoExW(instance, WindowsForm::kClassName, &windowClass) && windowClass.lpfnWndProc == procedure)
        return;
    windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadProgramIcon(instance, SM_CXICON, SM_CYICON);
    windowClass.hIconSm = LoadProgramIcon(instance, SM_CXSMICON, SM_CYSMICON);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = WindowsForm::kClassName;
    if (!RegisterClassExW(&windowClass))
        throw WindowsFailure(std::string("класът му ") + Narrow(WindowsForm::kClassName), "RegisterClassExW");
}

const ControlRow& NumberBox()
{
    return *std::find_if(kControls.begin(), kControls.end(),
                         [](const ControlRow& row) { return row.kind == ControlKind::SingleLineTextBox; });
}

}  // namespace

WindowsForm::WindowsForm(WindowsZoom& zoom) : zoom_(zoom)
{
    try {
        create();
    } catch (...) {
        // No window is left whose procedure could reach a form that is not.
        if (window_)
            DestroyWindow(window_);
        throw;
    }
    zoom_.Add(*this);
    made_ = true;
    behaviour_.Load();
}

WindowsForm::~WindowsForm()
{
    zoom_.Remove(*this);
    if (window_)
        DestroyWindow(window_);
}

void WindowsForm::create()
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    RegisterFormClass(instance, WindowProcedure);
    windowBrush_ = MakeBrush(kMainWindow.background, "прозореца");
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        if (kControls[i].background)
            brushes_[i] = MakeBrush(*kControls[i].background, ObjectName(kControls[i]));
    }

    // Made at its size at the system's DPI, where a new window opens as a
    // rule, so that it need not be sized again; on a monitor of another DPI
    // it is, below. Every control is made at its place, in its font, once:
    // a box made small and sized afterwards would lay its text out twice.
    const int expectedDpi = SystemDpi();
    SIZE size = FrameSizeAt(zoom_.ScaledDpi(expectedDpi), expectedDpi);
    if (!CreateWindowExW(kWindowExtendedStyle, kClassName, Widen(kMainWindow.caption).c_str(), kWindowStyle,
                         CW_USEDEFAULT, CW_USEDEFAULT, size.cx, size.cy, nullptr, nullptr, instance, this))
        throw WindowsFailure("самият прозорец", "CreateWindowExW");
    windowDpi_ = WindowDpi(window_);
    layoutDpi_ = zoom_.ScaledDpi(windowDpi_);
    if (!MakeFonts(layoutDpi_, fonts_))
        throw WindowsFailure("шрифтът му", "CreateFontIndirectW");
    createControls();
    offerCompanion();
    if (windowDpi_ != expectedDpi) {
        size = FrameSizeAt(layoutDpi_, windowDpi_);
        SetWindowPos(window_, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    focus_ = control(StartFocus());
}

void WindowsForm::createControls()
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    // The table lists the controls in tab order, which is also the order
    // that Windows keeps them in.
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        const ControlRow& row = kControls[i];
        const WindowKind kind = KindOf(row);
        // The transcript box is given its text as the output box, which
        // keeps the exact text.
        const bool transcript = row.kind == ControlKind::MultiLineTextBox;
        const PixelBox box = BoxInWindow(row, layoutDpi_);
        const HWND control = CreateWindowExW(
            kind.extendedStyle, kind.className, transcript ? L"" : Widen(row.text).c_str(),
            WS_CHILD | WS_VISIBLE | kind.style, box.left, box.top, box.width, box.height, window_,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstControlId + static_cast<int>(i))), instance, nullptr);
        if (!control)
            throw WindowsFailure("контролата " + ObjectName(row), "CreateWindowExW");
        controls_[i] = control;
        if (!SetWindowSubclass(control, ControlProcedure, i, reinterpret_cast<DWORD_PTR>(this)))
            throw WindowsFailure("контролата " + ObjectName(row), "SetWindowSubclass");
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(fontOf(i)), FALSE);
        if (row.maxLength > 0)
            SendMessageW(control, EM_SETLIMITTEXT, static_cast<WPARAM>(row.maxLength), 0);
        if (IsTextBox(row))
            menus_[i] = std::make_unique<EditMenu>(control, row);
        if (transcript) {
            menus_[i]->AddEntry(kShowPictureCaption, [this] { bringCompanionBack(); });
            transcript_ = std::make_unique<TranscriptEdit>(control);
            transcript_->ReplaceText(row.text);
        }
    }
    // After the table's controls, out of their tab order.
    announcer_ = std::make_unique<ResultAnnouncer>(window_);
}

HWND WindowsForm::control(const ControlRow& row) const
{
    const auto i = static_cast<std::size_t>(&row - kControls.data());
    return i < controls_.size() ? controls_[i] : nullptr;
}

bool WindowsForm::MakeFonts(int dpi, Fonts& fonts)
{
    fonts.window = CreateFontAt(kMainWindow.font, dpi);
    if (!fonts.window)
        return false;
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        if (!kControls[i].font)
            continue;
        fonts.own[i] = CreateFontAt(*kControls[i].font, dpi);
        if (!fonts.own[i])
            return false;
    }
    return true;
}

HFONT WindowsForm::fontOf(std::size_t i) const
{
    return fonts_.own[i] ? fonts_.own[i].get() : fonts_.window.get();
}

// Every place and font at `dpi`: the table's twips and points at the DPI of
// the monitor that the window is on, zoomed. The fonts that the controls had
// until now go once none uses them. Drawn anew by the caller.
void WindowsForm::layOut(int dpi, Fonts fonts)
{
    layoutDpi_ = dpi;
    std::swap(fonts_, fonts);
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        const PixelBox box = BoxInWindow(kControls[i], dpi);
        SendMessageW(controls_[i], WM_SETFONT, reinterpret_cast<WPARAM>(fontOf(i)), FALSE);
        SetWindowPos(controls_[i], nullptr, box.left, box.top, box.width, box.height, SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void WindowsForm::layOutAnew(const POINT* corner)
{
    // Without fonts at the new DPI the window stays as it was, whole and at
    // work.
    const int dpi = zoom_.ScaledDpi(windowDpi_);
    Fonts fonts;
    if (!MakeFonts(dpi, fonts))
        return;
    layOut(dpi, std::move(fonts));
    const SIZE size = FrameSizeAt(layoutDpi_, windowDpi_);
    POINT at{};
    if (corner) {
        at = *corner;
    } else {
        RECT frame{};
        GetWindowRect(window_, &frame);
        at = {frame.left, frame.top};
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        if (GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST), &monitor)) {
            const RECT& work = monitor.rcWork;
            at.x = std::max(std::min(at.x, work.right - size.cx), work.left);
            at.y = std::max(std::min(at.y, work.bottom - size.cy), work.top);
        }
    }
    SetWindowPos(window_, nullptr, at.x, at.y, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

// Where the window is: kept, and on the monitor as far as it fits.
void WindowsForm::ZoomChanged()
{
    layOutAnew(nullptr);
}

void WindowsForm::Show(int how)
{
    ShowWindow(window_, how);
    UpdateWindow(window_);
    // The statement reads from its first line, the caret before it.
    const HWND start = control(StartFocus());
    SetFocus(start);
    SendMessageW(start, EM_SETSEL, kStartCaret, kStartCaret);
    const LRESULT topLine = SendMessageW(start, EM_GETFIRSTVISIBLELINE, 0, 0);
    SendMessageW(start, EM_LINESCROLL, 0, kStartTopLine - topLine);
}

int WindowsForm::RunMessageLoop()
{
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (!TranslateKey(message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return static_cast<int>(message.wParam);
}

bool WindowsForm::TranslateKey(const MSG& message)
{
    if (message.message != WM_KEYDOWN && message.message != WM_MOUSEWHEEL)
        return false;
    const ControlRow* row = rowOf(message.hwnd);
    if (!row && message.hwnd != window_)
        return companion_ && companion_->TranslateKey(message);
    if (zoom_.Translate(message))
        return true;
    if (message.message != WM_KEYDOWN)
        return false;
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool control = GetKeyState(VK_CONTROL) < 0;
    const bool alt = GetKeyState(VK_MENU) < 0;
    switch (message.wParam) {
    case VirtualKeyOf(kShowPictureKey):
        if (shift || control || alt)
            return false;
        bringCompanionBack();
        return true;
    case VK_TAB:
        // From every box too: Tab never goes into a box's text.
        if (control || alt)
            return false;
        moveFocus(shift);
        return true;
    case VK_RETURN:
        return row && behaviour_.KeyPressed(*row, Key::Enter);
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        if (!row || row->kind != ControlKind::OptionButton)
            return false;
        moveWithinGroup(*row, message.wParam == VK_LEFT || message.wParam == VK_UP);
        return true;
    default:
        return false;
    }
}

void WindowsForm::moveFocus(bool backwards)
{
    const bool anyChecked = std::any_of(kControls.begin(), kControls.end(), [this](const ControlRow& row) {
        return row.kind == ControlKind::OptionButton && isChecked(row);
    });
    std::vector<const ControlRow*> stops;
    for (const ControlRow& row : kControls) {
        if (IsTabStop(row, row.kind == ControlKind::OptionButton && isChecked(row), anyChecked))
            stops.push_back(&row);
    }
    if (stops.empty())
        return;
    const ControlRow* current = rowOf(GetFocus());
    const auto at = std::find(stops.begin(), stops.end(), current);
    const std::size_t count = stops.size();
    std::size_t next = 0;
    if (at == stops.end())
        next = backwards ? count - 1 : 0;
    else
        next = (static_cast<std::size_t>(at - stops.begin()) + (backwards ? count - 1 : 1)) % count;
    const HWND target = control(*stops[next]);
    SetFocus(target);
    if (SelectionOnTabIn(*stops[next]) == TabInSelection::AllText)
        SendMessageW(target, EM_SETSEL, 0, -1);
}

// As a dialog's arrow keys do: the focus goes to the group's next option
// (round from the last to the first), which becomes the selected one.
void WindowsForm::moveWithinGroup(const ControlRow& row, bool backwards)
{
    const std::vector<const ControlRow*> group = GroupOf(row);
    const auto at = std::find(group.begin(), group.end(), &row);
    if (at == group.end())
        return;
    const std::size_t count = group.size();
    const ControlRow& next =
        *group[(static_cast<std::size_t>(at - group.begin()) + (backwards ? count - 1 : 1)) % count];
    const HWND target = control(next);
    SetFocus(target);
    if (!isChecked(next))
        SendMessageW(target, BM_CLICK, 0, 0);
}

bool WindowsForm::isChecked(const ControlRow& row) const
{
    return SendMessageW(control(row), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

const ControlRow* WindowsForm::rowOf(HWND control) const
{
    const std::size_t i = indexOf(control);
    return i < kControls.size() ? &kControls[i] : nullptr;
}

std::size_t WindowsForm::indexOf(HWND control) const
{
    if (!control)
        return kControls.size();
    return static_cast<std::size_t>(std::find(controls_.begin(), controls_.end(), control) - controls_.begin());
}

LRESULT CALLBACK WindowsForm::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept
{
    auto* form = reinterpret_cast<WindowsForm*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_NCCREATE) {
        form = static_cast<WindowsForm*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        form->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
        EnableFrameScaling(window);
    }
    if (!form)
        return DefWindowProcW(window, message, wParam, lParam);
    const LRESULT result = form->handle(message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        form->window_ = nullptr;
    }
    return result;
}

LRESULT WindowsForm::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        if (lParam)
            onCommand(reinterpret_cast<HWND>(lParam), HIWORD(wParam));
        return 0;
    case WM_DRAWITEM:
        drawButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_CTLCOLORSTATIC:
        return colours(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_ERASEBKGND: {
        // Under the controls too: the frame draws only its border and
        // caption, and shows what the window painted beneath it.
        RECT client{};
        GetClientRect(window_, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, windowBrush_.get());
        return TRUE;
    }
    case WM_ACTIVATE:
        if (HIWORD(wParam) == 0) {
            onActivate(LOWORD(wParam) != WA_INACTIVE);
            return 0;
        }
        break;
    case WM_DPICHANGED: {
        // Where Windows puts it, on the monitor that it goes to.
        windowDpi_ = HIWORD(wParam);
        const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
        const POINT corner{suggested->left, suggested->top};
        layOutAnew(&corner);
        return 0;
    }
    case WM_GETMINMAXINFO: {
        // Zoomed, the window may be larger than the screen, which Windows
        // would cut it down to.
        auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
        const SIZE size = FrameSizeAt(zoom_.ScaledDpi(windowDpi_), windowDpi_);
        limits->ptMaxTrackSize.x = std::max(limits->ptMaxTrackSize.x, size.cx);
        limits->ptMaxTrackSize.y = std::max(limits->ptMaxTrackSize.y, size.cy);
        return 0;
    }
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == kBringCompanionBack) {
            bringCompanionBack();
            return 0;
        }
        break;
    case WM_GETOBJECT:
        // The window's own object is Windows' standard one.
        answerScreenReaders();
        break;
    case kShowErrorBox:
        if (!errorBoxes_.empty()) {
            const ErrorBox box = errorBoxes_.front();
            errorBoxes_.pop_front();
            ShowErrorMessageBox(window_, box);
        }
        return 0;
    case WM_DESTROY:
        if (made_)
            PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

void WindowsForm::onCommand(HWND control, WORD code)
{
    const std::size_t i = indexOf(control);
    if (i >= kControls.size())
        return;
    const ControlRow& row = kControls[i];
    if (code == EN_CHANGE && menus_[i]) {
        menus_[i]->TextChanged();
    } else if ((code == BN_CLICKED || code == BN_DOUBLECLICKED) && row.kind == ControlKind::CommandButton) {
        // A graphical button reports the second click of a quick pair as
        // a double click: it is a press all the same.
        behaviour_.CommandClicked(row.index);
    } else if (code == BN_CLICKED && row.kind == ControlKind::OptionButton && isChecked(row)) {
        // Also when an option is clicked that is selected already, as a
        // click does.
        behaviour_.OptionClicked(row.index);
    }
}

// A graphical button: its colour, a raised or (pressed) sunken edge, the
// caption, and a focus mark that shows where the keyboard is.
void WindowsForm::drawButton(const DRAWITEMSTRUCT& item)
{
    const std::size_t i = indexOf(item.hwndItem);
    if (i >= kControls.size() || !brushes_[i])
        return;
    const HDC dc = item.hDC;
    RECT box = item.rcItem;
    FillRect(dc, &box, brushes_[i].get());
    const bool pressed = item.itemState & ODS_SELECTED;
    DrawEdge(dc, &box, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);

    const std::wstring caption = WindowText(item.hwndItem);
    const HGDIOBJ oldFont = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(item.hwndItem, WM_GETFONT, 0, 0)));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    RECT text = box;
    if (pressed)
        OffsetRect(&text, 1, 1);
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &text,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, oldFont);

    if (item.itemState & ODS_FOCUS) {
        const int inset = MulDiv(kFocusMarkInset, layoutDpi_, kDesignDpi);
        RECT mark = box;
        InflateRect(&mark, -inset, -inset);
        DrawFocusRect(dc, &mark);
    }
}

// The backgrounds of the label, the frame and the options; and the locked
// transcript box, which Windows would grey as a read-only EDIT, keeps the
// white of a text box.
LRESULT WindowsForm::colours(HDC dc, HWND control)
{
    const std::size_t i = indexOf(control);
    if (i >= kControls.size())
        return DefWindowProcW(window_, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                              reinterpret_cast<LPARAM>(control));
    const ControlRow& row = kControls[i];
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    if (IsTextBox(row)) {
        SetBkColor(dc, GetSysColor(COLOR_WINDOW));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
    }
    if (!brushes_[i])
        return DefWindowProcW(window_, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                              reinterpret_cast<LPARAM>(control));
    SetBkColor(dc, ToColour(*row.background));
    return reinterpret_cast<LRESULT>(brushes_[i].get());
}

// What a screen reader's first question to the window or a control needs
// before it is answered: the libraries, and the result's object marked
// polite, before any client reads it.
const AccessibilityLibraries* WindowsForm::answerScreenReaders()
{
    const AccessibilityLibraries* libraries = AccessibilityLibraries::Load();
    if (announcer_)
        announcer_->MarkPolite();
    return libraries;
}

// The window menu's entry that brings the picture back, after a separator,
// last; F2 and the transcript box's menu are the others.
void WindowsForm::offerCompanion()
{
    const HMENU menu = GetSystemMenu(window_, FALSE);
    if (!menu)
        return;
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING, kBringCompanionBack, Widen(kShowPictureCaption).c_str());
}

void WindowsForm::bringCompanionBack()
{
    if (companion_)
        companion_->BringBack();
}

// The focus goes back to the control that had it when the window was last
// active (after the error box, say), not to the window itself.
void WindowsForm::onActivate(bool active)
{
    if (!active) {
        const HWND focused = GetFocus();
        if (rowOf(focused))
            focus_ = focused;
        return;
    }
    if (focus_ && IsWindow(focus_))
        SetFocus(focus_);
}

LRESULT CALLBACK WindowsForm::ControlProcedure(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                               DWORD_PTR form) noexcept
{
    const LRESULT result = reinterpret_cast<WindowsForm*>(form)->handleControl(id, message, wParam, lParam);
    if (message == WM_NCDESTROY)
        RemoveWindowSubclass(control, ControlProcedure, id);
    return result;
}

LRESULT WindowsForm::handleControl(std::size_t i, UINT message, WPARAM wParam, LPARAM lParam)
{
    const HWND control = controls_[i];
    LRESULT centring = 0;
    if (kControls[i].kind == ControlKind::SingleLineTextBox &&
        CentreTheLine(control, message, wParam, lParam, centring))
        return centring;
    switch (message) {
    case WM_GETOBJECT: {
        const AccessibilityLibraries* libraries = answerScreenReaders();
        if (libraries && static_cast<LONG>(static_cast<DWORD>(lParam)) == OBJID_CLIENT) {
            if (!accessibles_[i])
                accessibles_[i] = AccessibleControl::Create(*libraries, control, FactsOf(kControls[i]));
            if (accessibles_[i])
                return libraries->LresultFromObject(IID_IAccessible, wParam,
                                                    static_cast<IAccessible*>(accessibles_[i].get()));
        }
        break;
    }
    case WM_CONTEXTMENU:
        if (menus_[i]) {
            menus_[i]->Show({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            return 0;
        }
        break;
    case WM_NCDESTROY:
        menus_[i].reset();
        // A client may hold the object longer: it answers as gone.
        if (accessibles_[i])
            accessibles_[i]->Disconnect();
        accessibles_[i].reset();
        controls_[i] = nullptr;
        return DefSubclassProc(control, message, wParam, lParam);
    default:
        break;
    }
    return DefSubclassProc(control, message, wParam, lParam);
}

inductive::Text WindowsForm::NumberText() const
{
    return Narrow(WindowText(control(NumberBox())));
}

void WindowsForm::SetNumberText(const inductive::Text& text)
{
    SetWindowTextW(control(NumberBox()), Widen(text).c_str());
}

void WindowsForm::SelectOption(int index)
{
    for (const ControlRow& row : kControls) {
        if (row.kind == ControlKind::OptionButton)
            SendMessageW(control(row), BM_SETCHECK, row.index == index ? BST_CHECKED : BST_UNCHECKED, 0);
    }
}

BatchedBox& WindowsForm::Transcript()
{
    return *transcript_;
}

// Opened from the message loop, once the event procedure has returned:
// the box runs a loop of its own until the user closes it.
void WindowsForm::ShowErrorBox(const ErrorBox& box)
{
    errorBoxes_.push_back(box);
    PostMessageW(window_, kShowErrorBox, 0, 0);
}

void WindowsForm::AnnounceResult(const std::vector<inductive::Text>& lines)
{
    announcer_->Announce(Widen(AnnouncementSentence(lines)));
}

}  // namespace ui
