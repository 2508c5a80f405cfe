#pragma once

// The program's one window in Qt widgets: its controls, built from the
// layout table, with their events reported to the window's behaviour; laid
// out at the scale of the program's zoom.

#include "form_behaviour.h"
#include "result_notice.h"
#include "transcript_box.h"
#include "window_look.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace ui {

struct ControlRow;
class ProgramZoom;

class MainForm : public QWidget, private FormControls {
    Q_OBJECT

public:
    // Shows an untrapped error to the user; tests put their own in its place.
    using ErrorReporter = std::function<void(QWidget* parent, const QString& title, const QString& message)>;

    // The window follows `zoom`, the program's; without one (as a test makes
    // the window) a zoom of its own.
    explicit MainForm(ProgramZoom* zoom = nullptr, QWidget* parent = nullptr);
    ~MainForm() override;

    void setErrorReporter(ErrorReporter reporter);

    // What follows the window's checks from outside it: the picture.
    void setObserver(FormObserver* observer);
    // A number brought from the picture, checked as the user would.
    void loadNumber(inductive::Long number, inductive::RuleIndex rule);

    inductive::RuleIndex ruleIndex() const { return behaviour_.ruleIndex(); }
    // The exact text of the transcript box, CR LF line ends and all.
    inductive::Text transcriptText() const { return transcriptBox_->ReadText(); }

    // The controls, named and indexed as in the layout table.
    std::array<QPlainTextEdit*, 1> Text1{};
    std::array<QLabel*, 1> Label1{};
    QLineEdit* Text2 = nullptr;
    std::array<QPushButton*, 2> Command1{};
    QGroupBox* Frame1 = nullptr;
    std::array<QRadioButton*, 2> Option1{};

signals:
    // The user asked for the picture window: F2, or the transcript box's
    // menu entry.
    void pictureAsked();

private:
    void createControls();
    QWidget* createControl(const ControlRow& row);
    void keepSelectedOptionAsTabStop();
    // Places and sizes from the table, fonts and the style's lengths, all at
    // the zoom's scale; at 100 % as the table gives them.
    void layOut();
    void offerPicture();

    // What the behaviour works on.
    inductive::Text NumberText() const override;
    void SetNumberText(const inductive::Text& text) override;
    void SelectOption(int index) override;
    BatchedBox& Transcript() override;
    void ShowErrorBox(const ErrorBox& box) override;
    void AnnounceResult(const std::vector<inductive::Text>& lines) override;

    ProgramZoom* zoom_;
    // The table's controls, in its order.
    std::vector<QWidget*> controls_;
    WindowStyle style_;
    qreal transcriptMargin_ = 0;
    std::unique_ptr<TranscriptBox> transcriptBox_;
    ResultNotice* notice_ = nullptr;
    FormBehaviour behaviour_{*this};
    ErrorReporter reportError_;
};

}  // namespace ui
