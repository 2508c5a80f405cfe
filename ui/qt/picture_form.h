#pragma once

// The picture window in Qt widgets: a top-level window of its own beside
// the main window, its items built from the picture's table, their events
// reported to the picture's behaviour, which follows the main window's
// checks; laid out at the scale of the program's zoom.

#include "picture_behaviour.h"
#include "window_look.h"

#include <QWidget>

#include <array>

class QPlainTextEdit;

namespace ui {

class ChartView;
class MainForm;
class ProgramZoom;

class PictureForm : public QWidget, private PictureControls {
    Q_OBJECT

public:
    // Follows the checks of `main` and loads its records and points there;
    // follows `zoom`, the program's.
    PictureForm(MainForm& main, ProgramZoom& zoom, QWidget* parent = nullptr);
    ~PictureForm() override;

    // The widget of an item: a QLabel, QCheckBox, QPushButton,
    // QPlainTextEdit or ChartView, as its kind is.
    QWidget* item(PictureItem item) const { return items_.at(static_cast<std::size_t>(item)); }
    ChartView* chart(PictureItem item) const;
    // The text that an item shows: a label's, a button's, the box's.
    QString itemText(PictureItem item) const;

    const PictureBehaviour& behaviour() const { return behaviour_; }

private:
    void createItems();
    QWidget* createItem(const PictureRow& row);
    void layOut();

    // What the behaviour works on.
    void SetText(PictureItem item, const inductive::Text& text) override;
    void SetShown(PictureItem item, bool shown) override;
    void DrawChart(PictureItem item, const PictureChart& chart) override;
    void ClearChart(PictureItem item) override;
    void ScheduleSlice() override;
    void LoadNumber(inductive::Long number, inductive::RuleIndex rule) override;

    MainForm& main_;
    ProgramZoom& zoom_;
    std::array<QWidget*, kPictureItems.size()> items_{};
    qreal inductionMargin_ = 0;
    WindowStyle style_;
    PictureBehaviour behaviour_{*this};
};

}  // namespace ui
