#pragma once

// The program's one zoom, for a projector. Ctrl with "+", "-" or "0", or
// with the wheel, in any window that follows it moves it, wherever the focus
// is in that window; every window that follows it then lays itself out
// again at the zoomed scale.

#include "zoom.h"

#include <QObject>
#include <QPointer>

#include <vector>

class QWidget;

namespace ui {

class ProgramZoom : public QObject {
    Q_OBJECT

public:
    // Once the application object exists: it filters the application's
    // events.
    explicit ProgramZoom(QObject* parent = nullptr);

    // Takes the zoom's keys and wheel in `window` and in all that it holds;
    // the window itself follows changed().
    void follow(QWidget* window);

    const Zoom& zoom() const { return zoom_; }
    // What every length is multiplied by: 1 at 100 %.
    qreal factor() const { return zoom_.percent() / 100.0; }

    // One step, or back to 100 %; changed() follows when the zoom moved.
    void apply(ZoomRequest request);

signals:
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool follows(const QWidget* widget) const;

    Zoom zoom_;
    std::vector<QPointer<QWidget>> windows_;
    // Eighths of a degree that the wheel has turned short of a whole notch
    // (a touchpad turns it by a few at a time).
    int wheelTurned_ = 0;
};

}  // namespace ui
