/*
 * Hosts a chart in a child window. Messages enter through Procedure, which finds the object in the
 * window's user data and passes them to handle. A new chart, size or layout drops the cached
 * ChartDrawing and invalidates the window; the next call of drawing() builds another. Painting and
 * hit testing share that drawing, so the pointer is measured against the points as painted.
 */
#include "chart_window.h"

#include "accessibility_libraries.h"
#include "paint_scope.h"
#include "wide_text.h"
#include "windows_failure.h"

#include <windowsx.h>

namespace ui {

const wchar_t* const ChartWindow::kClassName = L"InductiveProofChart";

namespace {

// Once a process, as the main window's class is.
void RegisterChartClass(HINSTANCE instance, WNDPROC procedure)
{
    // A class already there counts only if its procedure is this one; otherwise registration is
    // tried, and its failure throws.
    WNDCLASSEXW windowClass{};
    if (GetClassInfoExW(instance, ChartWindow::kClassName, &windowClass) && windowClass.lpfnWndProc == procedure)
        return;
    windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = ChartWindow::kClassName;
    if (!RegisterClassExW(&windowClass))
        throw WindowsFailure(std::string("класът ") + Narrow(ChartWindow::kClassName), "RegisterClassExW");
}

AccessibleFacts ChartFacts()
{
    AccessibleFacts facts;
    facts.role = ROLE_SYSTEM_CHART;
    facts.readOnly = true;
    return facts;
}

}  // namespace

// WM_NCCREATE arrives inside CreateWindowExW with `this` as its parameter, so window_ is set by
// Procedure before the call returns. The window has no size until the caller places it.
ChartWindow::ChartWindow(HWND parent, int id, const char* what)
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    RegisterChartClass(instance, Procedure);
    if (!CreateWindowExW(0, kClassName, L"", WS_CHILD, 0, 0, 0, 0, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, this))
        throw WindowsFailure(what, "CreateWindowExW");
}

// window_ is null here if the parent was destroyed first. Otherwise DestroyWindow sends
// WM_NCDESTROY at once, while the members still exist for handle to use.
ChartWindow::~ChartWindow()
{
    if (window_)
        DestroyWindow(window_);
}

void ChartWindow::Draw(const PictureChart& chart)
{
    chart_ = chart;
    // The index belonged to the chart before; it is dropped without a call of PointHovered.
    hovered_.reset();
    SetWindowTextW(window_, Widen(chart.accessibleName).c_str());
    changed();
}

void ChartWindow::Clear()
{
    chart_.reset();
    hovered_.reset();
    SetWindowTextW(window_, L"");
    changed();
}

void ChartWindow::SetLayout(int dpi, HFONT font)
{
    dpi_ = dpi;
    font_ = font;
    changed();
}

void ChartWindow::SetPointer(Pointer* pointer)
{
    pointer_ = pointer;
}

// The drawing refers to *chart_ and was measured for one size, DPI and font, so it must go when
// one of them changes. Nothing is erased, since the paint covers the whole window.
void ChartWindow::changed()
{
    drawing_.reset();
    if (window_)
        InvalidateRect(window_, nullptr, FALSE);
}

// Built on first use and kept until changed(); a pointer got from here must not be held beyond
// that.
const ChartDrawing* ChartWindow::drawing() const
{
    if (!chart_ || !window_)
        return nullptr;
    if (!drawing_) {
        RECT client{};
        GetClientRect(window_, &client);
        drawing_ = std::make_unique<ChartDrawing>(*chart_, client.right, client.bottom, dpi_, font_);
    }
    return drawing_.get();
}

void ChartWindow::paint(HDC dc) const
{
    RECT client{};
    GetClientRect(window_, &client);
    MemoryCanvas canvas(client.right, client.bottom);
    if (!canvas.made()) {
        // Without memory for it, at least no garbage.
        FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        return;
    }
    if (const ChartDrawing* drawing = this->drawing())
        drawing->Paint(canvas, hovered_);
    else
        FillRect(canvas.dc(), &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    canvas.CopyTo(dc, 0, 0);
}

// Only a change counts: moving within reach of point 4 does nothing more, going on to point 5
// repaints and reports 5, and leaving the points reports none.
void ChartWindow::hover(std::optional<std::size_t> index)
{
    if (index == hovered_)
        return;
    hovered_ = index;
    InvalidateRect(window_, nullptr, FALSE);
    if (pointer_)
        pointer_->PointHovered(index);
}

// Being noexcept, it ends the program if handle throws, rather than letting the exception unwind
// through Windows.
LRESULT CALLBACK ChartWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept
{
    auto* chart = reinterpret_cast<ChartWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_NCCREATE) {
        chart = static_cast<ChartWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        chart->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(chart));
    }
    // Messages before WM_NCCREATE or after WM_NCDESTROY have no object to go to.
    if (!chart)
        return DefWindowProcW(window, message, wParam, lParam);
    const LRESULT result = chart->handle(message, wParam, lParam);
    // The window's last message: the link is cut only after handle, which still needs window_ for
    // DefWindowProcW.
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        chart->window_ = nullptr;
    }
    return result;
}

LRESULT ChartWindow::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        const PaintScope scope(window_);
        if (scope.dc())
            paint(scope.dc());
        return 0;
    }
    case WM_PRINTCLIENT:
        paint(reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_ERASEBKGND:
        // The paint covers every pixel.
        return TRUE;
    case WM_SIZE:
        changed();
        return 0;
    case WM_MOUSEMOVE: {
        if (!pointer_)
            break;
        // A TME_LEAVE request is spent once WM_MOUSELEAVE comes, so it is made again at the first
        // move after that. If the request fails, tracking_ stays false and the next move tries
        // again.
        if (!tracking_) {
            TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, window_, 0};
            tracking_ = TrackMouseEvent(&track) != FALSE;
        }
        const ChartDrawing* drawing = this->drawing();
        hover(drawing ? drawing->PointAt({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}) : std::nullopt);
        // The hand at once, not at the next move.
        SetCursor(LoadCursorW(nullptr, hovered_ ? IDC_HAND : IDC_ARROW));
        return 0;
    }
    case WM_SETCURSOR:
        // A hand over a point that a click loads.
        if (LOWORD(lParam) == HTCLIENT && pointer_ && hovered_) {
            SetCursor(LoadCursorW(nullptr, IDC_HAND));
            return TRUE;
        }
        // DefWindowProcW then sets the class's arrow.
        break;
    case WM_MOUSELEAVE:
        tracking_ = false;
        hover(std::nullopt);
        return 0;
    case WM_LBUTTONUP: {
        const ChartDrawing* drawing = pointer_ ? this->drawing() : nullptr;
        if (!drawing)
            break;
        // Found from the click's own position, not from hovered_; a click away from the points is
        // taken but reports nothing.
        if (const std::optional<std::size_t> index = drawing->PointAt({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}))
            pointer_->PointChosen(*index);
        return 0;
    }
    case WM_GETOBJECT: {
        const AccessibilityLibraries* libraries = AccessibilityLibraries::Load();
        // OBJID_CLIENT is negative, so only the low 32 bits of lParam are compared, as a signed
        // number; the upper half on 64-bit Windows does not matter.
        if (libraries && static_cast<LONG>(static_cast<DWORD>(lParam)) == OBJID_CLIENT) {
            // Made at the first request and kept for later ones; if it cannot be made, the default
            // answer is given.
            if (!accessible_)
                accessible_ = AccessibleControl::Create(*libraries, window_, ChartFacts());
            if (accessible_)
                return libraries->LresultFromObject(IID_IAccessible, wParam,
                                                    static_cast<IAccessible*>(accessible_.get()));
        }
        break;
    }
    case WM_NCDESTROY:
        // A client may hold the object longer: it answers as gone.
        if (accessible_)
            accessible_->Disconnect();
        accessible_.reset();
        break;
    default:
        break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

}  // namespace ui
