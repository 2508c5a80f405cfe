#include "main_form.h"

#include "error_message.h"
#include "form_layout.h"
#include "keyboard_rules.h"
#include "picture_layout.h"
#include "program_zoom.h"
#include "result_announcement.h"
#include "start_state.h"
#include "window_look.h"

#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTextCursor>

#include <algorithm>
#include <string>

// Resources of a static library must be registered by hand.
static void InitResources()
{
    Q_INIT_RESOURCE(ui);
}

namespace ui {

namespace {

// Device-independent pixels at the zoomed DPI: Qt scales them to the
// screen.
QRect ToPixels(const ControlRow& row, int dpi)
{
    const PixelBox box = BoxInContainer(row, dpi);
    return QRect(box.left, box.top, box.width, box.height);
}

// A palette alone gives some styles' gradients, so the button paints its
// colour with a style sheet; the sheet then needs borders of its own, and a
// focus mark so the keyboard user still sees where the focus is. The
// borders are 2 pixels at 100 %, and grow with the zoom.
QString GraphicalButtonStyle(const Rgb& rgb, qreal factor)
{
    const QColor colour = ToColor(rgb);
    return QStringLiteral("QPushButton { background-color: %1; color: black; border: %3px outset %2; }"
                          "QPushButton:pressed { background-color: %2; border-style: inset; }"
                          "QPushButton:focus { border: %3px dotted black; }")
        .arg(colour.name(), colour.darker(140).name(), QString::number(qRound(2 * factor)));
}

}  // namespace

MainForm::MainForm(ProgramZoom* zoom, QWidget* parent) : QWidget(parent), zoom_(zoom ? zoom : new ProgramZoom(this))
{
    setWindowTitle(QString::fromUtf8(kMainWindow.caption));
    FillBackground(this, kMainWindow.background);
    InitResources();
    setWindowIcon(QIcon(QStringLiteral(":/icons/inductive-proof.xpm")));

    createControls();
    notice_ = new ResultNotice(this);
    layOut();
    zoom_->follow(this);
    connect(zoom_, &ProgramZoom::changed, this, &MainForm::layOut);
    offerPicture();
    behaviour_.Load();
}

MainForm::~MainForm() = default;

void MainForm::setErrorReporter(ErrorReporter reporter)
{
    reportError_ = std::move(reporter);
}

void MainForm::setObserver(FormObserver* observer)
{
    behaviour_.setObserver(observer);
}

void MainForm::loadNumber(inductive::Long number, inductive::RuleIndex rule)
{
    behaviour_.LoadNumber(number, rule);
}

void MainForm::offerPicture()
{
    // F2 wherever the focus is in the window (the error box is a window of
    // its own).
    auto* key = new QShortcut(QKeySequence(Qt::Key_F2), this);
    key->setContext(Qt::WindowShortcut);
    connect(key, &QShortcut::activated, this, &MainForm::pictureAsked);
    // Last in the transcript box's own menu, after a separator.
    QPlainTextEdit* box = Text1[0];
    box->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(box, &QWidget::customContextMenuRequested, this, [this, box](const QPoint& at) {
        QMenu* menu = box->createStandardContextMenu(at);
        menu->addSeparator();
        connect(menu->addAction(QString::fromUtf8(kShowPictureCaption)), &QAction::triggered, this,
                &MainForm::pictureAsked);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        // The position is the viewport's, as the box's own menu takes it.
        menu->popup(box->viewport()->mapToGlobal(at));
    });
}

void MainForm::createControls()
{
    QWidget* previous = nullptr;
    for (const ControlRow& row : kControls) {
        QWidget* control = createControl(row);
        control->setObjectName(QString::fromStdString(ObjectName(row)));
        control->setAccessibleName(QString::fromUtf8(row.accessibleName));
        controls_.push_back(control);
        // A graphical button's colour is painted by its style sheet, which
        // layOut() gives it.
        if (row.background && !(row.settings & kGraphical))
            FillBackground(control, *row.background);
        control->setFocusPolicy(TakesFocus(row) ? Qt::StrongFocus : Qt::NoFocus);
        // The table lists the controls in tab order.
        if (TakesFocus(row)) {
            if (previous)
                setTabOrder(previous, control);
            previous = control;
        }
        if (&row == &StartFocus())
            control->setFocus();
    }
    // The statement reads from its first line, the caret before it.
    QTextCursor caret = Text1[0]->textCursor();
    caret.setPosition(kStartCaret);
    Text1[0]->setTextCursor(caret);
    Text1[0]->verticalScrollBar()->setValue(kStartTopLine);
}

QWidget* MainForm::createControl(const ControlRow& row)
{
    // The frame is made before the controls that it contains.
    QWidget* container = ContainerOf(row) ? static_cast<QWidget*>(Frame1) : this;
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
        box->setTabChangesFocus(kTabLeavesTextBoxes);
        Text1.at(static_cast<std::size_t>(row.index)) = box;
        transcriptMargin_ = box->document()->documentMargin();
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
        // Tab into it selects the whole number (SelectionOnTabIn): QLineEdit
        // does so by itself, and QPlainTextEdit keeps its caret.
        connect(edit, &QLineEdit::returnPressed, this, [this, &row] { behaviour_.KeyPressed(row, Key::Enter); });
        Text2 = edit;
        return edit;
    }
    case ControlKind::CommandButton: {
        auto* button = new QPushButton(text, container);
        button->setAutoDefault(false);
        const int index = row.index;
        connect(button, &QPushButton::clicked, this, [this, index] { behaviour_.CommandClicked(index); });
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
        const int index = row.index;
        // Follows the button becoming checked, whether by mouse, keyboard or
        // an accessibility client.
        connect(option, &QRadioButton::toggled, this, [this, index](bool checked) {
            keepSelectedOptionAsTabStop();
            if (checked)
                behaviour_.OptionClicked(index);
        });
        Option1.at(static_cast<std::size_t>(row.index)) = option;
        return option;
    }
    }
    return nullptr;
}

void MainForm::keepSelectedOptionAsTabStop()
{
    const bool anyChecked = std::any_of(Option1.begin(), Option1.end(), [](QRadioButton* o) { return o->isChecked(); });
    for (const ControlRow& row : kControls) {
        if (row.kind != ControlKind::OptionButton)
            continue;
        QRadioButton* option = Option1.at(static_cast<std::size_t>(row.index));
        option->setFocusPolicy(IsTabStop(row, option->isChecked(), anyChecked) ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

void MainForm::layOut()
{
    const qreal factor = zoom_->factor();
    const int dpi = zoom_->zoom().scaledDpi(kDesignDpi);
    // The error box, a window of its own, keeps the application's style.
    style_.useAtScale(this, zoom_->zoom().percent());
    setFixedSize(TwipsToPixels(kMainWindow.clientWidth, dpi), TwipsToPixels(kMainWindow.clientHeight, dpi));
    setFont(ToFont(kMainWindow.font, factor));
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        const ControlRow& row = kControls[i];
        QWidget* control = controls_.at(i);
        control->setGeometry(ToPixels(row, dpi));
        // Each control is given its font rather than taking the window's:
        // the buttons that a style sheet draws lost the window's font (for
        // the application's) once the zoom changed the window's style.
        control->setFont(ToFont(row.font ? *row.font : kMainWindow.font, factor));
        if (row.background && (row.settings & kGraphical))
            control->setStyleSheet(GraphicalButtonStyle(*row.background, factor));
    }
    // The room between the transcript box's border and its text.
    Text1[0]->document()->setDocumentMargin(transcriptMargin_ * factor);
}

inductive::Text MainForm::NumberText() const
{
    return Text2->text().toStdString();
}

void MainForm::SetNumberText(const inductive::Text& text)
{
    Text2->setText(QString::fromStdString(text));
}

void MainForm::SelectOption(int index)
{
    Option1.at(static_cast<std::size_t>(index))->setChecked(true);
}

BatchedBox& MainForm::Transcript()
{
    return *transcriptBox_;
}

void MainForm::ShowErrorBox(const ErrorBox& error)
{
    const QString caption = QString::fromStdString(error.caption);
    const QString message = QString::fromStdString(error.message);
    if (reportError_) {
        reportError_(this, caption, message);
        return;
    }
    // Modal to the window (open() makes it so), but without a nested event
    // loop: the event procedure has returned by the time the user dismisses
    // the box. The box stays a dialog: QMessageBox::setWindowModality would
    // make it a sheet.
    auto* box = new QMessageBox(QMessageBox::Critical, caption, message, QMessageBox::Ok, this);
    box->button(QMessageBox::Ok)->setText(QString::fromStdString(error.okCaption));
    box->setAttribute(Qt::WA_DeleteOnClose);
    // The message can be selected and copied, as on Windows.
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box->open();
}

void MainForm::AnnounceResult(const std::vector<inductive::Text>& lines)
{
    notice_->Announce(AnnouncementSentence(lines));
}

}  // namespace ui
