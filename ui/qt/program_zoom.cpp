#include "program_zoom.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

namespace ui {

namespace {

// The character that the key types, as the zoom's keys are described: Qt
// names the keys of printable ASCII characters by their character, the
// keypad's too (with the keypad's modifier).
bool CharacterOf(const QKeyEvent& key, char& character)
{
    if (key.key() < Qt::Key_Space || key.key() > Qt::Key_AsciiTilde)
        return false;
    character = static_cast<char>(key.key());
    return true;
}

// Ctrl alone, but for Shift, which "+" takes on many keyboards, and the
// keypad's modifier.
bool OnlyCtrlHeld(Qt::KeyboardModifiers modifiers)
{
    return (modifiers & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == Qt::ControlModifier;
}

}  // namespace

ProgramZoom::ProgramZoom(QObject* parent) : QObject(parent)
{
    // On the application, not on the windows: a key goes to the widget that
    // has the focus, and a read-only text box zooms its own font on Ctrl
    // with the wheel; the application's filter sees either first.
    QApplication::instance()->installEventFilter(this);
}

void ProgramZoom::follow(QWidget* window)
{
    windows_.emplace_back(window->window());
}

void ProgramZoom::apply(ZoomRequest request)
{
    if (zoom_.apply(request))
        emit changed();
}

bool ProgramZoom::follows(const QWidget* widget) const
{
    const QWidget* window = widget->window();
    return std::any_of(windows_.begin(), windows_.end(),
                       [window](const QPointer<QWidget>& followed) { return followed == window; });
}

bool ProgramZoom::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::KeyPress && type != QEvent::Wheel) || !watched->isWidgetType() ||
        !follows(static_cast<QWidget*>(watched)))
        return false;

    if (type == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        char character = 0;
        ZoomRequest request = ZoomRequest::Reset;
        if (!OnlyCtrlHeld(key->modifiers()) || !CharacterOf(*key, character) || !ZoomRequestForKey(character, request))
            return false;
        // Taken: accepted too, or Qt would pass it on to the parents.
        event->accept();
        apply(request);
        return true;
    }

    const auto* wheel = static_cast<QWheelEvent*>(event);
    if (!OnlyCtrlHeld(wheel->modifiers()))
        return false;
    // Only the wheel's turn towards or away from the user zooms.
    const int delta = wheel->angleDelta().y();
    if (delta == 0)
        return false;
    // A turn back starts afresh.
    if ((delta > 0) != (wheelTurned_ > 0))
        wheelTurned_ = 0;
    wheelTurned_ += delta;
    event->accept();
    if (std::abs(wheelTurned_) >= QWheelEvent::DefaultDeltasPerStep) {
        const ZoomRequest request = ZoomRequestForWheel(wheelTurned_);
        wheelTurned_ = 0;
        apply(request);
    }
    return true;
}

}  // namespace ui
