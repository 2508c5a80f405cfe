#pragma once

#include "runtime_values.h"

#include <QLabel>

namespace ui {

// What a screen reader is told of a check on Linux: a label that Orca and
// other AT-SPI readers take for a notification (its accessible role), and
// speak when it is shown, wherever the focus is. It is never seen: it lies
// outside the window's client area, takes no focus and no Tab stop, and is
// hidden but for the moment of each announcement.
class ResultNotice final : public QLabel {
    Q_OBJECT

public:
    explicit ResultNotice(QWidget* window);

    // Says `sentence`: the label is hidden, given the text and shown again,
    // since a reader hears the showing, not the text.
    void Announce(const inductive::Text& sentence);
};

}  // namespace ui
