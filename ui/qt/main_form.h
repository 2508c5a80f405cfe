#pragma once

// The program's one window: its controls, built from the layout table, and
// its event procedures.

#include "sequence_check.h"
#include "transcript_box.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace ui {

struct ControlRow;

class MainForm : public QWidget {
    Q_OBJECT

public:
    // Shows an untrapped error to the user; tests put their own in its place.
    using ErrorReporter = std::function<void(QWidget* parent, const QString& title, const QString& message)>;

    explicit MainForm(QWidget* parent = nullptr);
    ~MainForm() override;

    void setErrorReporter(ErrorReporter reporter);

    inductive::RuleIndex ruleIndex() const { return ruleIndex_; }
    // The exact text of the transcript box, CR LF line ends and all.
    inductive::Text transcriptText() const { return transcriptBox_->ReadText(); }

    // The controls, named and indexed as in the layout table.
    std::array<QPlainTextEdit*, 1> Text1{};
    std::array<QLabel*, 1> Label1{};
    QLineEdit* Text2 = nullptr;
    std::array<QPushButton*, 2> Command1{};
    QGroupBox* Frame1 = nullptr;
    std::array<QRadioButton*, 2> Option1{};

private:
    void createControls();
    QWidget* createControl(const ControlRow& row);
    void connectEvents();
    void keepSelectedOptionAsTabStop();

    // The event procedures.
    void Form_Load();
    void Option1_Click(int index);
    void Command1_Click(int index);
    void ClearFields();

    // Runs an event procedure; the one place where errors are caught, so
    // that none reaches Qt's event loop.
    void runEvent(const std::function<void()>& procedure);

    std::unique_ptr<TranscriptBox> transcriptBox_;
    inductive::RuleIndex ruleIndex_ = inductive::kRuleAddOne;
    ErrorReporter reportError_;
};

}  // namespace ui
