#include "main_form.h"

#include "error_message.h"
#include "form_layout.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <string>

// Resources of a static library must be registered by hand.
static void InitResources()
{
    Q_INIT_RESOURCE(ui);
}

namespace ui {

namespace {

QColor ToColor(const Rgb& rgb)
{
    return QColor(rgb.red, rgb.green, rgb.blue);
}

QFont ToFont(const FontChoice& choice)
{
    QFont font(QString::fromUtf8(choice.family));
    font.setPointSizeF(choice.pointSize);
    font.setWeight(choice.bold ? QFont::Bold : QFont::Normal);
    return font;
}

QRect ToPixels(const ControlRow& row)
{
    return QRect(TwipsToPixels(row.left), TwipsToPixels(row.top), TwipsToPixels(row.width),
                 TwipsToPixels(row.height));
}

void FillBackground(QWidget* widget, const Rgb& rgb)
{
    // Buttons fill with the Button role, other widgets with Window.
    QPalette palette = widget->palette();
    palette.setColor(widget->backgroundRole(), ToColor(rgb));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// A palette alone gives some styles' gradients, so the button paints its
// colour with a style sheet; the sheet then needs borders of its own, and a
// focus mark so the keyboard user still sees where the focus is.
QString GraphicalButtonStyle(const Rgb& rgb)
{
    const QColor colour = ToColor(rgb);
    return QStringLiteral("QPushButton { background-color: %1; color: black; border: 2px outset %2; }"
                          "QPushButton:pressed { background-color: %2; border-style: inset; }"
                          "QPushButton:focus { border: 2px dotted black; }")
        .arg(colour.name(), colour.darker(140).name());
}

QString ObjectName(const ControlRow& row)
{
    QString name = QString::fromUtf8(row.name);
    if (row.index != kNoIndex)
        name += QStringLiteral("_%1").arg(row.index);
    return name;
}

}  // namespace

MainForm::MainForm(QWidget* parent)
    : QWidget(parent),
      reportError_([](QWidget* owner, const QString& title, const QString& message) {
          // Modal to the window (open() makes it so), but without a nested
          // event loop: the event procedure has returned by the time the
          // user dismisses the box. The box stays a dialog:
          // QMessageBox::setWindowModality would make it a sheet.
          auto* box = new QMessageBox(QMessageBox::Critical, title, message, QMessageBox::Ok, owner);
          box->setAttribute(Qt::WA_DeleteOnClose);
          // The message can be selected and copied, as on Windows.
          box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
          box->open();
      })
{
    setWindowTitle(QString::fromUtf8(kMainWindow.caption));
    setFixedSize(TwipsToPixels(kMainWindow.clientWidth), TwipsToPixels(kMainWindow.clientHeight));
    // A fixed size alone leaves a Windows window its sizing border; the frame
    // of a fixed-size dialog has none. Other platforms ignore the hint.
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    setFont(ToFont(kMainWindow.font));
    FillBackground(this, kMainWindow.background);
    InitResources();
    setWindowIcon(QIcon(QStringLiteral(":/icons/inductive-proof.xpm")));

    createControls();
    connectEvents();
    runEvent([this] { Form_Load(); });
}

MainForm::~MainForm() = default;

void MainForm::setErrorReporter(ErrorReporter reporter)
{
    reportError_ = std::move(reporter);
}

void MainForm::createControls()
{
    QWidget* previous = nullptr;
    for (const ControlRow& row : kControls) {
        QWidget* control = createControl(row);
        control->setObjectName(ObjectName(row));
        control->setAccessibleName(QString::fromUtf8(row.accessibleName));
        control->setGeometry(ToPixels(row));
        if (row.font)
            control->setFont(ToFont(*row.font));
        if (row.background) {
            if (row.settings & kGraphical)
                control->setStyleSheet(GraphicalButtonStyle(*row.background));
            else
                FillBackground(control, *row.background);
        }
        // The table lists the controls in tab order.
        if (control->focusPolicy() & Qt::TabFocus) {
            if (previous)
                setTabOrder(previous, control);
            previous = control;
        }
    }
    Text1[0]->setFocus();
}

QWidget* MainForm::createControl(const ControlRow& row)
{
    QWidget* container = this;
    if (row.container && Frame1 && QString::fromUtf8(row.container) == Frame1->objectName())
        container = Frame1;
    const QString text = QString::fromUtf8(row.text);
    const bool centred = row.settings & kCentred;

    switch (row.kind) {
    case ControlKind::MultiLineTextBox: {
        auto* box = new QPlainTextEdit(container);
        box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        box->setVerticalScrollBarPolicy((row.settings & kVerticalScrollBar) ? Qt::ScrollBarAlwaysOn
                                                                             : Qt::ScrollBarAsNeeded);
        if (row.settings & kLocked) {
            box->setReadOnly(true);
            box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        }
        // Tab walks to the next control rather than into the text.
        box->setTabChangesFocus(true);
        box->setFocusPolicy(Qt::StrongFocus);
        Text1.at(static_cast<std::size_t>(row.index)) = box;
        transcriptBox_ = std::make_unique<TranscriptBox>(box);
        transcriptBox_->ReplaceText(row.text);
        return box;
    }
    case ControlKind::Label: {
        auto* label = new QLabel(text, container);
        label->setAlignment(centred ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop);
        Label1.at(static_cast<std::size_t>(row.index)) = label;
        return label;
    }
    case ControlKind::SingleLineTextBox: {
        auto* edit = new QLineEdit(text, container);
        if (row.maxLength > 0)
            edit->setMaxLength(row.maxLength);
        if (centred)
            edit->setAlignment(Qt::AlignCenter);
        Text2 = edit;
        return edit;
    }
    case ControlKind::CommandButton: {
        auto* button = new QPushButton(text, container);
        button->setAutoDefault(false);
        Command1.at(static_cast<std::size_t>(row.index)) = button;
        return button;
    }
    case ControlKind::Frame: {
        auto* frame = new QGroupBox(text, container);
        Frame1 = frame;
        return frame;
    }
    case ControlKind::OptionButton: {
        auto* option = new QRadioButton(text, container);
        Option1.at(static_cast<std::size_t>(row.index)) = option;
        return option;
    }
    }
    return nullptr;
}

void MainForm::connectEvents()
{
    for (std::size_t i = 0; i < Option1.size(); ++i) {
        const int index = static_cast<int>(i);
        // Follows the button becoming checked, whether by mouse, keyboard or
        // an accessibility client.
        connect(Option1[i], &QRadioButton::toggled, this, [this, index](bool checked) {
            keepSelectedOptionAsTabStop();
            if (checked)
                runEvent([this, index] { Option1_Click(index); });
        });
    }
    for (std::size_t i = 0; i < Command1.size(); ++i) {
        const int index = static_cast<int>(i);
        connect(Command1[i], &QPushButton::clicked, this,
                [this, index] { runEvent([this, index] { Command1_Click(index); }); });
    }
    // Enter in the number box checks, as the user expects.
    connect(Text2, &QLineEdit::returnPressed, this, [this] { runEvent([this] { Command1_Click(0); }); });
}

void MainForm::keepSelectedOptionAsTabStop()
{
    // Tab enters the option group at its selected button, as on Windows;
    // the arrow keys move within the group.
    const bool anyChecked = std::any_of(Option1.begin(), Option1.end(), [](QRadioButton* o) { return o->isChecked(); });
    for (QRadioButton* option : Option1)
        option->setFocusPolicy(option->isChecked() || !anyChecked ? Qt::StrongFocus : Qt::ClickFocus);
}

void MainForm::Form_Load()
{
    ruleIndex_ = inductive::kRuleAddOne;
    Option1.at(static_cast<std::size_t>(ruleIndex_))->setChecked(true);
}

void MainForm::Option1_Click(int index)
{
    ruleIndex_ = static_cast<inductive::RuleIndex>(index);
}

void MainForm::Command1_Click(int index)
{
    switch (index) {
    case 0:
        inductive::CheckNumber(Text2->text().toStdString(), ruleIndex_, *transcriptBox_);
        break;
    case 1:
        ClearFields();
        break;
    default:
        break;
    }
}

void MainForm::ClearFields()
{
    transcriptBox_->ReplaceText({});
    Text2->clear();
}

void MainForm::runEvent(const std::function<void()>& procedure)
{
    QString message;
    try {
        const TranscriptBox::Batch batch(*transcriptBox_);
        procedure();
        return;
    } catch (...) {
        message = QString::fromStdString(CurrentErrorMessage());
    }
    // Whatever the procedure wrote stays; the program goes on.
    if (reportError_)
        reportError_(this, windowTitle(), message);
}

}  // namespace ui
