/*
 * Runs a top-level window whose labels, buttons, check box, text and charts are built from the
 * table kPictureItems and which places itself beside the form's window. A row's index in that
 * table also finds its entry in controls_, charts_, menus_ and accessibles_. Clicks, chart pointer
 * events and posted slices go to behaviour_, while SetText, SetShown, DrawChart and ClearChart
 * change what an item shows. Two resolutions are kept apart: windowDpi_ is the monitor's and sizes
 * the frame, layoutDpi_ is that one scaled by the zoom and sizes the contents.
 */
#include "picture_window.h"

#include "accessibility_libraries.h"
#include "accessible_control.h"
#include "picture_place.h"
#include "wide_text.h"
#include "window_dpi.h"
#include "windows_failure.h"
#include "windows_look.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <vector>

namespace ui {

const wchar_t* const PictureWindow::kClassName = L"InductiveProofPicture";

namespace {

// A frame as the main window's: a caption, the window menu and the minimize
// button, no sizing border.
constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD kWindowExtendedStyle = 0;
// Posted by ScheduleSlice to this same window; handle() answers each one with a single RunSlice.
constexpr UINT kRunSlice = WM_APP + 1;
// Between the two windows' frames, at 96 DPI.
constexpr int kGapToTheMainWindow = 8;
// The charts' numbers and titles, against the window's font.
constexpr double kChartFontShare = 0.75;

// The client area follows the layout's DPI, the caption and borders the window's. Zoomed to a
// layout of 144 on a 96 DPI monitor, the contents grow by half and the frame around them does not.
SIZE FrameSizeAt(int layoutDpi, int windowDpi)
{
    return WindowSizeForClient(TwipsToPixels(kPictureWindow.clientWidth, layoutDpi),
                               TwipsToPixels(kPictureWindow.clientHeight, layoutDpi), kWindowStyle,
                               kWindowExtendedStyle, windowDpi);
}

struct WindowKind {
    const wchar_t* className;
    DWORD style;
    DWORD extendedStyle;
};

// An item as a window of Windows' (a chart's is of its own class). A
// label's single line stands in the middle of its box, as on the other
// renderers, at every DPI.
WindowKind KindOf(const PictureRow& row)
{
    switch (row.kind) {
    case PictureKind::Label:
        return {L"STATIC", SS_LEFT | SS_CENTERIMAGE | SS_NOPREFIX, 0};
    case PictureKind::CheckBox:
        return {L"BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP, 0};
    case PictureKind::CommandButton:
        return {L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 0};
    case PictureKind::Text:
        return {L"EDIT", ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE};
    case PictureKind::Chart:
        break;
    }
    // A chart would end here, but createControls makes a ChartWindow for it before it asks for a
    // kind.
    return {L"STATIC", 0, 0};
}

// Keep in step with WS_TABSTOP in KindOf: moveFocus goes by this answer and not by the window
// styles.
bool TakesFocus(const PictureRow& row)
{
    return row.kind == PictureKind::CheckBox || row.kind == PictureKind::CommandButton || row.kind == PictureKind::Text;
}

AccessibleFacts FactsOf(const PictureRow& row)
{
    AccessibleFacts facts;
    facts.name = row.accessibleName;
    switch (row.kind) {
    case PictureKind::Label:
        facts.role = ROLE_SYSTEM_STATICTEXT;
        break;
    case PictureKind::CheckBox:
        facts.role = ROLE_SYSTEM_CHECKBUTTON;
        facts.checkable = true;
        facts.action = AccessibleFacts::Action::Toggle;
        break;
    case PictureKind::CommandButton:
        facts.role = ROLE_SYSTEM_PUSHBUTTON;
        facts.action = AccessibleFacts::Action::Press;
        break;
    case PictureKind::Text:
        facts.role = ROLE_SYSTEM_TEXT;
        facts.readOnly = true;
        facts.textValue = true;
        break;
    case PictureKind::Chart:
        facts.role = ROLE_SYSTEM_CHART;
        break;
    }
    return facts;
}

// The induction's sentences a line each, as an EDIT breaks its lines.
std::wstring WithWindowsLineBreaks(const inductive::Text& text)
{
    std::wstring lines;
    // Expects bare line feeds: "a\nb" becomes "a\r\nb".
    for (const wchar_t character : Widen(text)) {
        if (character == L'\n')
            lines += L'\r';
        lines += character;
    }
    return lines;
}

void RegisterPictureClass(HINSTANCE instance, WNDPROC procedure)
{
    WNDCLASSEXW windowClass{};
    // The class outlives the window, so a later PictureWindow finds it registered and uses it
    // again. The same name with another procedure is not accepted here, and registering it below
    // then fails and throws.
    if (GetClassInfoExW(instance, PictureWindow::kClassName, &windowClass) && windowClass.lpfnWndProc == procedure)
        return;
    // Clears whatever the query above filled in.
    windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadProgramIcon(instance, SM_CXICON, SM_CYICON);
    windowClass.hIconSm = LoadProgramIcon(instance, SM_CXSMICON, SM_CYSMICON);
    // No background brush is given to the class, because handle() fills the client area itself on
    // WM_ERASEBKGND.
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = PictureWindow::kClassName;
    if (!RegisterClassExW(&windowClass))
        throw WindowsFailure(std::string("класът на картината ") + Narrow(PictureWindow::kClassName),
                             "RegisterClassExW");
}

// What a failure names the item by.
std::string ItemName(const PictureRow& row)
{
    return std::string("контролата ") + row.name + " на картината";
}

}  // namespace

PictureWindow::PictureWindow(WindowsZoom& zoom, WindowsForm& form) : zoom_(zoom), form_(form)
{
    try {
        create();
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so a window already
        // made is destroyed here, while the members that its last messages use still exist.
        if (window_)
            DestroyWindow(window_);
        throw;
    }
    // Done after create() has succeeded, so that its failure leaves neither the zoom nor the form
    // with a pointer to an object that is gone.
    zoom_.Add(*this);
    behaviour_.Start();
    form_.setObserver(&behaviour_);
    form_.setCompanion(this);
}

PictureWindow::~PictureWindow()
{
    // The form and the zoom let go of this object first. The window is destroyed here and not left
    // to the members' destruction, since WM_NCDESTROY still reaches menus_, accessibles_ and
    // controls_.
    form_.setCompanion(nullptr);
    form_.setObserver(nullptr);
    zoom_.Remove(*this);
    if (window_)
        DestroyWindow(window_);
}

void PictureWindow::create()
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    RegisterPictureClass(instance, WindowProcedure);
    background_ = MakeBrush(kPictureWindow.background, "картината");

    // At its place beside the main window, on that window's monitor, at
    // that monitor's DPI, which it then has as a rule: made once at its
    // size, as the main window is.
    const int expectedDpi = form_.window() ? form_.dpi() : SystemDpi();
    SIZE size = FrameSizeAt(zoom_.ScaledDpi(expectedDpi), expectedDpi);
    // Set before the place is worked out, because besideTheMainWindow scales the gap by it.
    windowDpi_ = expectedDpi;
    const POINT at = besideTheMainWindow(size);
    // The returned handle is only tested: WindowProcedure has already stored it in window_ on
    // WM_NCCREATE, from the `this` passed as the last argument. Without a main window the place is
    // CW_USEDEFAULT, which lets Windows choose.
    if (!CreateWindowExW(kWindowExtendedStyle, kClassName, Widen(kPictureWindow.caption).c_str(), kWindowStyle, at.x,
                         at.y, size.cx, size.cy, nullptr, nullptr, instance, this))
        throw WindowsFailure("прозорецът на картината", "CreateWindowExW");
    // From here on the DPI that the window really has counts, and fonts and controls are made for
    // it.
    windowDpi_ = WindowDpi(window_);
    layoutDpi_ = zoom_.ScaledDpi(windowDpi_);
    if (!MakeFonts(layoutDpi_, fonts_))
        throw WindowsFailure("шрифтът на картината", "CreateFontIndirectW");
    createControls();
    // The frame was sized for the expected DPI. If 96 was expected and the window came up at 144,
    // it is resized to match the controls just made, and stays where it is.
    if (windowDpi_ != expectedDpi) {
        size = FrameSizeAt(layoutDpi_, windowDpi_);
        SetWindowPos(window_, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void PictureWindow::createControls()
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    // In the table's order, which is the tab order and the order that a
    // screen reader walks them in.
    for (std::size_t i = 0; i < kItems; ++i) {
        const PictureRow& row = kPictureItems[i];
        const PixelBox box = PictureBox(row, layoutDpi_);
        const int id = kFirstControlId + static_cast<int>(i);
        if (row.kind == PictureKind::Chart) {
            charts_[i] = std::make_unique<ChartWindow>(window_, id, ItemName(row).c_str());
            controls_[i] = charts_[i]->window();
            charts_[i]->SetLayout(layoutDpi_, fonts_.chart.get());
            SetWindowPos(controls_[i], nullptr, box.left, box.top, box.width, box.height,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            // The pointer's events come back through PointHovered and PointChosen, which carry no
            // item, so one chart alone may report them.
            if (row.item == PictureItem::IntervalChart)
                charts_[i]->SetPointer(this);
            continue;
        }
        const WindowKind kind = KindOf(row);
        // Hidden until the behaviour shows it.
        const HWND control =
            CreateWindowExW(kind.extendedStyle, kind.className, row.text ? Widen(row.text).c_str() : L"",
                            WS_CHILD | kind.style, box.left, box.top, box.width, box.height, window_,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
        if (!control)
            throw WindowsFailure(ItemName(row), "CreateWindowExW");
        // Stored before the subclass is set, since handleControl reads the handle from this slot.
        // The index goes along as the subclass id and comes back as handleControl's `i`.
        controls_[i] = control;
        if (!SetWindowSubclass(control, ControlProcedure, i, reinterpret_cast<DWORD_PTR>(this)))
            throw WindowsFailure(ItemName(row), "SetWindowSubclass");
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_.window.get()), FALSE);
        if (row.kind == PictureKind::Text)
            menus_[i] = std::make_unique<EditMenu>(control, true);
    }
}

// On false, `fonts` may hold one of the two, so a caller that wants to keep its old fonts passes a
// separate object, as layOutAnew does. The chart's font is three quarters of the window's: 9
// points for 12.
bool PictureWindow::MakeFonts(int dpi, Fonts& fonts)
{
    const FontChoice& font = kPictureWindow.font;
    fonts.window = CreateFontAt(font, dpi);
    fonts.chart = CreateFontAt({font.family, font.pointSize * kChartFontShare, false}, dpi);
    return fonts.window && fonts.chart;
}

void PictureWindow::layOut(int dpi, Fonts fonts)
{
    layoutDpi_ = dpi;
    // The old fonts now live in the parameter and are deleted when the method returns, after the
    // loop has given each control its new font. Deleting them sooner would leave controls drawing
    // with a font that is gone.
    std::swap(fonts_, fonts);
    for (std::size_t i = 0; i < kItems; ++i) {
        const PixelBox box = PictureBox(kPictureItems[i], dpi);
        if (charts_[i])
            charts_[i]->SetLayout(dpi, fonts_.chart.get());
        else
            SendMessageW(controls_[i], WM_SETFONT, reinterpret_cast<WPARAM>(fonts_.window.get()), FALSE);
        SetWindowPos(controls_[i], nullptr, box.left, box.top, box.width, box.height, SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void PictureWindow::layOutAnew(const POINT* corner)
{
    // Without fonts at the new DPI the window stays as it was.
    Fonts fonts;
    const int dpi = zoom_.ScaledDpi(windowDpi_);
    if (!MakeFonts(dpi, fonts))
        return;
    layOut(dpi, std::move(fonts));
    const SIZE size = FrameSizeAt(layoutDpi_, windowDpi_);
    // A DPI change brings the corner that Windows suggests; a zoom brings none, and the window is
    // placed afresh for its new size.
    const POINT at = corner ? *corner : besideTheMainWindow(size);
    SetWindowPos(window_, nullptr, at.x, at.y, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    // The controls were given their fonts without a redraw (FALSE in WM_SETFONT), so all is
    // repainted once here, the frame included.
    RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

POINT PictureWindow::besideTheMainWindow(SIZE size) const
{
    RECT mainFrame{};
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    const HWND main = form_.window();
    if (!main || !GetWindowRect(main, &mainFrame) ||
        !GetMonitorInfoW(MonitorFromWindow(main, MONITOR_DEFAULTTONEAREST), &monitor))
        return {CW_USEDEFAULT, CW_USEDEFAULT};
    // windowDpi_ must be current here: 8 pixels at 96 DPI become 12 at 144.
    return PicturePlace(mainFrame, size, monitor.rcWork, MulDiv(kGapToTheMainWindow, windowDpi_, kDesignDpi));
}

// Laid out as at the higher DPI, and placed beside the main window again,
// which the zoom has laid out first.
void PictureWindow::ZoomChanged()
{
    layOutAnew(nullptr);
}

void PictureWindow::Open()
{
    const SIZE size = FrameSizeAt(layoutDpi_, windowDpi_);
    const POINT at = besideTheMainWindow(size);
    // CW_USEDEFAULT has its meaning for CreateWindowExW alone; SetWindowPos would take it as a
    // coordinate.
    if (at.x != CW_USEDEFAULT)
        SetWindowPos(window_, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Shown without being activated, so the user's focus stays where it was, unlike in BringBack.
    ShowWindow(window_, SW_SHOWNOACTIVATE);
    UpdateWindow(window_);
}

void PictureWindow::BringBack()
{
    // The window may be minimized, or hidden by WM_CLOSE; each needs its own command to come back.
    ShowWindow(window_, IsIconic(window_) ? SW_RESTORE : SW_SHOW);
    SetForegroundWindow(window_);
}

HWND PictureWindow::control(PictureItem item) const
{
    // The item's value serves as the index, so kPictureItems must list its rows in the order of
    // PictureItem.
    const auto i = static_cast<std::size_t>(item);
    return i < kItems ? controls_[i] : nullptr;
}

const ChartWindow* PictureWindow::chart(PictureItem item) const
{
    const auto i = static_cast<std::size_t>(item);
    return i < kItems ? charts_[i].get() : nullptr;
}

std::size_t PictureWindow::indexOf(HWND control) const
{
    // The slots of controls that are destroyed hold nullptr, and a search for a null handle would
    // find one of them. kItems means "not one of ours".
    if (!control)
        return kItems;
    return static_cast<std::size_t>(std::find(controls_.begin(), controls_.end(), control) - controls_.begin());
}

bool PictureWindow::TranslateKey(const MSG& message)
{
    if (message.message != WM_KEYDOWN && message.message != WM_MOUSEWHEEL)
        return false;
    if (!window_ || (message.hwnd != window_ && !IsChild(window_, message.hwnd)))
        return false;
    // The zoom is asked before keys with Ctrl are turned away below, and it is the one taker of
    // the mouse wheel here.
    if (zoom_.Translate(message))
        return true;
    if (message.message != WM_KEYDOWN)
        return false;
    const bool control = GetKeyState(VK_CONTROL) < 0;
    const bool alt = GetKeyState(VK_MENU) < 0;
    if (control || alt)
        return false;
    switch (message.wParam) {
    case VK_TAB:
        // Tab is handled here because this is a plain window and not a dialog.
        moveFocus(GetKeyState(VK_SHIFT) < 0);
        return true;
    case VK_RETURN: {
        // As a dialog's focused button takes Enter.
        const std::size_t i = indexOf(message.hwnd);
        if (i >= kItems || kPictureItems[i].kind != PictureKind::CommandButton)
            return false;
        SendMessageW(controls_[i], BM_CLICK, 0, 0);
        return true;
    }
    default:
        return false;
    }
}

// Through the controls that are shown and take the focus, in the table's
// order, round from the last to the first.
void PictureWindow::moveFocus(bool backwards)
{
    std::vector<std::size_t> stops;
    for (std::size_t i = 0; i < kItems; ++i) {
        if (TakesFocus(kPictureItems[i]) && IsWindowVisible(controls_[i]) && IsWindowEnabled(controls_[i]))
            stops.push_back(i);
    }
    if (stops.empty())
        return;
    const auto at = std::find(stops.begin(), stops.end(), indexOf(GetFocus()));
    const std::size_t count = stops.size();
    // Adding count - 1 steps back without going below zero in unsigned arithmetic. With three
    // stops, back from the first is (0 + 2) % 3 = 2, the last, and on from the last is (2 + 1) % 3
    // = 0. When the focus is on none of the stops, the walk starts at the first, or at the last if
    // backwards.
    std::size_t next = 0;
    if (at == stops.end())
        next = backwards ? count - 1 : 0;
    else
        next = (static_cast<std::size_t>(at - stops.begin()) + (backwards ? count - 1 : 1)) % count;
    SetFocus(controls_[stops[next]]);
}

LRESULT CALLBACK PictureWindow::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept
{
    auto* picture = reinterpret_cast<PictureWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_NCCREATE) {
        picture = static_cast<PictureWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        picture->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(picture));
        EnableFrameScaling(window);
    }
    // Some messages, such as WM_GETMINMAXINFO, arrive before WM_NCCREATE has stored the pointer.
    if (!picture)
        return DefWindowProcW(window, message, wParam, lParam);
    const LRESULT result = picture->handle(message, wParam, lParam);
    // Cleared after handle() has run, as it still uses window_. A null window_ keeps the
    // destructor from destroying the window a second time.
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        picture->window_ = nullptr;
    }
    return result;
}

LRESULT PictureWindow::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        // lParam is the control's handle; it is zero for a menu or an accelerator.
        if (lParam)
            onCommand(reinterpret_cast<HWND>(lParam), HIWORD(wParam));
        return 0;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
        // The labels, the check box and the read-only EDIT (which Windows
        // would grey) on the window's white.
        const auto dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(dc, ToColour(kPictureWindow.background));
        // Windows does not delete a brush returned here, so background_ keeps owning it.
        return reinterpret_cast<LRESULT>(background_.get());
    }
    case WM_ERASEBKGND: {
        RECT client{};
        GetClientRect(window_, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, background_.get());
        return TRUE;
    }
    case WM_ACTIVATE:
        // The high word is set when the window is minimized; the focus is then left to Windows.
        // Otherwise the message ends here, because DefWindowProcW would put the focus on the
        // window itself.
        if (HIWORD(wParam) == 0) {
            onActivate(LOWORD(wParam) != WA_INACTIVE);
            return 0;
        }
        break;
    case WM_DPICHANGED: {
        // Stored first, since layOutAnew reads it. Of the suggested rectangle only the corner is
        // used; the size comes from the table and the zoom.
        windowDpi_ = HIWORD(wParam);
        const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
        const POINT corner{suggested->left, suggested->top};
        layOutAnew(&corner);
        return 0;
    }
    case WM_GETMINMAXINFO: {
        auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
        const SIZE size = FrameSizeAt(zoom_.ScaledDpi(windowDpi_), windowDpi_);
        // Windows limits a window to about the size of the screen, which would cut off a zoomed
        // one. The limit is raised where needed and never lowered.
        limits->ptMaxTrackSize.x = std::max(limits->ptMaxTrackSize.x, size.cx);
        limits->ptMaxTrackSize.y = std::max(limits->ptMaxTrackSize.y, size.cy);
        return 0;
    }
    case WM_CLOSE:
        // The program goes on; the main window brings the picture back.
        ShowWindow(window_, SW_HIDE);
        return 0;
    case kRunSlice:
        behaviour_.RunSlice();
        return 0;
    case WM_GETOBJECT:
        // The window's own object is Windows' standard one; its controls'
        // are the program's, once the libraries are there.
        AccessibilityLibraries::Load();
        break;
    default:
        break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

void PictureWindow::onCommand(HWND control, WORD code)
{
    const std::size_t i = indexOf(control);
    if (i >= kItems)
        return;
    const PictureRow& row = kPictureItems[i];
    if (code == EN_CHANGE && menus_[i]) {
        menus_[i]->TextChanged();
        return;
    }
    if (code != BN_CLICKED)
        return;
    switch (row.item) {
    case PictureItem::LogScale:
        // A BS_AUTOCHECKBOX has already toggled when BN_CLICKED arrives, so this reads the new
        // state.
        behaviour_.LogScaleChanged(SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED);
        break;
    case PictureItem::IntervalButton:
        behaviour_.IntervalClicked(form_.ruleIndex());
        break;
    case PictureItem::RecordSteps:
    case PictureItem::RecordPeak:
    case PictureItem::RecordFall:
        behaviour_.RecordClicked(row.item);
        break;
    default:
        break;
    }
}

// The focus goes back to the control that had it when the window was last
// active, or to its first that takes it.
void PictureWindow::onActivate(bool active)
{
    if (!active) {
        const HWND focused = GetFocus();
        // A focus outside this window's controls is not remembered, and the earlier one stays.
        if (indexOf(focused) < kItems)
            focus_ = focused;
        return;
    }
    // The remembered control may have been hidden by SetShown since then.
    if (focus_ && IsWindow(focus_) && IsWindowVisible(focus_)) {
        SetFocus(focus_);
        return;
    }
    // With the focus on the window itself, moveFocus finds no current stop and takes the first; if
    // there is none, the window keeps the keyboard.
    SetFocus(window_);
    moveFocus(false);
}

LRESULT CALLBACK PictureWindow::ControlProcedure(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                                 DWORD_PTR picture) noexcept
{
    const LRESULT result = reinterpret_cast<PictureWindow*>(picture)->handleControl(id, message, wParam, lParam);
    if (message == WM_NCDESTROY)
        RemoveWindowSubclass(control, ControlProcedure, id);
    return result;
}

LRESULT PictureWindow::handleControl(std::size_t i, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Copied, because WM_NCDESTROY empties the slot and still needs the handle for
    // DefSubclassProc.
    const HWND control = controls_[i];
    switch (message) {
    case WM_GETOBJECT: {
        const AccessibilityLibraries* libraries = AccessibilityLibraries::Load();
        // OBJID_CLIENT is negative, and lParam may arrive with its upper half zero in a 64-bit
        // program, so just the low 32 bits are compared.
        if (libraries && static_cast<LONG>(static_cast<DWORD>(lParam)) == OBJID_CLIENT) {
            // Made at the first request and kept for later ones. If it cannot be made, Windows'
            // own object answers.
            if (!accessibles_[i])
                accessibles_[i] = AccessibleControl::Create(*libraries, control, FactsOf(kPictureItems[i]));
            if (accessibles_[i])
                return libraries->LresultFromObject(IID_IAccessible, wParam,
                                                    static_cast<IAccessible*>(accessibles_[i].get()));
        }
        break;
    }
    case WM_CONTEXTMENU:
        if (menus_[i]) {
            // These macros keep the sign, which a monitor left of the main one needs, as does the
            // -1, -1 that comes from the keyboard.
            menus_[i]->Show({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            return 0;
        }
        break;
    case WM_NCDESTROY:
        menus_[i].reset();
        // A client may hold the object longer than this window does, so it is disconnected from
        // the control before it is released.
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

void PictureWindow::SetText(PictureItem item, const inductive::Text& text)
{
    const HWND target = control(item);
    if (!target)
        return;
    const std::wstring wide = RowOf(item).kind == PictureKind::Text ? WithWindowsLineBreaks(text) : Widen(text);
    SetWindowTextW(target, wide.c_str());
}

void PictureWindow::SetShown(PictureItem item, bool shown)
{
    const HWND target = control(item);
    if (!target)
        return;
    // The focus does not stay on a control that goes: it goes to the
    // interval's button, which is always there.
    if (!shown && GetFocus() == target) {
        const HWND button = control(PictureItem::IntervalButton);
        // The button cannot take over the focus from itself; should it be the one to go, the
        // window gets it.
        SetFocus(button && button != target ? button : window_);
    }
    ShowWindow(target, shown ? SW_SHOWNA : SW_HIDE);
}

void PictureWindow::DrawChart(PictureItem item, const PictureChart& chart)
{
    // An item without a chart is passed over. The index is not checked against kItems, so the item
    // must be one of the table's.
    if (ChartWindow* window = charts_[static_cast<std::size_t>(item)].get())
        window->Draw(chart);
}

void PictureWindow::ClearChart(PictureItem item)
{
    if (ChartWindow* window = charts_[static_cast<std::size_t>(item)].get())
        window->Clear();
}

// From the message loop, between the user's messages.
void PictureWindow::ScheduleSlice()
{
    // Posted and not sent, so the caller returns before the slice runs.
    PostMessageW(window_, kRunSlice, 0, 0);
}

void PictureWindow::LoadNumber(inductive::Long number, inductive::RuleIndex rule)
{
    form_.LoadNumber(number, rule);
}

void PictureWindow::PointHovered(std::optional<std::size_t> index)
{
    behaviour_.PointHovered(index);
}

void PictureWindow::PointChosen(std::size_t index)
{
    behaviour_.PointChosen(index);
}

}  // namespace ui
