/*
 * Builds the picture window's widgets from a table and joins them to the behaviour object that
 * decides what they show. Widget signals go to behaviour_, which answers through the
 * PictureControls overrides; these find the widget by its item and set its text, visibility or
 * chart. A number chosen here goes back to the main window, which this form observes. Zoom changes
 * run the layout again over the same widgets. The widgets must exist before the layout or the
 * behaviour uses them, so the constructor's order matters.
 */
#include "picture_form.h"

#include "chart_view.h"
#include "main_form.h"
#include "program_zoom.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace ui {

namespace {

QString FromText(const inductive::Text& text)
{
    // The length is passed along, so the text needs no terminating null and one inside it is kept.
    return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

}  // namespace

PictureForm::PictureForm(MainForm& main, ProgramZoom& zoom, QWidget* parent)
    : QWidget(parent, Qt::Window), main_(main), zoom_(zoom)
{
    setWindowTitle(QString::fromUtf8(kPictureWindow.caption));
    setWindowIcon(main.windowIcon());
    FillBackground(this, kPictureWindow.background);
    // Closing the main window ends the program, this one open or not; and
    // closing this one only hides it, for the main window to bring back.
    setAttribute(Qt::WA_QuitOnClose, false);
    // It opens beside the main window, whose focus stays where it is.
    setAttribute(Qt::WA_ShowWithoutActivating);

    createItems();
    layOut();
    // follow() only lets the keys and wheel in this window move the zoom; laying out again needs
    // the connection below. The zoom may already be away from 100 %, hence the direct layOut()
    // before.
    zoom_.follow(this);
    connect(&zoom_, &ProgramZoom::changed, this, &PictureForm::layOut);
    behaviour_.Start();
    main_.setObserver(&behaviour_);
}

PictureForm::~PictureForm()
{
    // The observer is a member of this form, so the main window must let go of it before it is
    // destroyed.
    main_.setObserver(nullptr);
}

ChartView* PictureForm::chart(PictureItem item) const
{
    // The parameter hides the member function, hence this->. Null for an item that is not a chart.
    return qobject_cast<ChartView*>(this->item(item));
}

QString PictureForm::itemText(PictureItem item) const
{
    QWidget* widget = this->item(item);
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text();
    // Covers the check box as well as the push buttons.
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return button->text();
    if (auto* box = qobject_cast<QPlainTextEdit*>(widget))
        return box->toPlainText();
    return QString();
}

void PictureForm::createItems()
{
    // The table's order decides only the creation order; each widget is stored under its item's
    // enum value.
    for (const PictureRow& row : kPictureItems) {
        QWidget* widget = createItem(row);
        widget->setObjectName(QString::fromUtf8(row.name));
        if (row.accessibleName)
            widget->setAccessibleName(QString::fromUtf8(row.accessibleName));
        // Created in the table's order, which is their tab order.
        items_.at(static_cast<std::size_t>(row.item)) = widget;
    }
}

QWidget* PictureForm::createItem(const PictureRow& row)
{
    const PictureItem item = row.item;
    switch (row.kind) {
    case PictureKind::Label: {
        auto* label = new QLabel(this);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->setTextFormat(Qt::PlainText);
        return label;
    }
    case PictureKind::CheckBox: {
        auto* box = new QCheckBox(this);
        connect(box, &QCheckBox::toggled, this, [this](bool checked) { behaviour_.LogScaleChanged(checked); });
        return box;
    }
    case PictureKind::CommandButton: {
        auto* button = new QPushButton(this);
        button->setAutoDefault(false);
        // The item is captured by value. The rule is read from the main window at the click, so it
        // is the one selected then.
        connect(button, &QPushButton::clicked, this, [this, item] {
            if (item == PictureItem::IntervalButton)
                behaviour_.IntervalClicked(main_.ruleIndex());
            else
                behaviour_.RecordClicked(item);
        });
        return button;
    }
    case PictureKind::Text: {
        auto* box = new QPlainTextEdit(this);
        box->setReadOnly(true);
        // Must follow setReadOnly(), which sets interaction flags of its own and would drop
        // selection by keyboard.
        box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        box->setTabChangesFocus(true);
        box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        inductionMargin_ = box->document()->documentMargin();
        return box;
    }
    case PictureKind::Chart: {
        auto* chart = new ChartView(this);
        chart->setFocusPolicy(Qt::NoFocus);
        if (item == PictureItem::IntervalChart) {
            chart->setPointable(true);
            // A negative index means that no point is under the pointer, and becomes an empty
            // optional.
            connect(chart, &ChartView::pointHovered, this, [this](int index) {
                behaviour_.PointHovered(index < 0 ? std::nullopt
                                                  : std::optional<std::size_t>(static_cast<std::size_t>(index)));
            });
            connect(chart, &ChartView::pointChosen, this,
                    [this](int index) { behaviour_.PointChosen(static_cast<std::size_t>(index)); });
        }
        return chart;
    }
    }
    // Reached only by a kind without a case above; createItems() uses the result unchecked, so a
    // new kind needs its case.
    return nullptr;
}

void PictureForm::layOut()
{
    const qreal factor = zoom_.factor();
    const int dpi = zoom_.zoom().scaledDpi(kDesignDpi);
    style_.useAtScale(this, zoom_.zoom().percent());
    setFixedSize(TwipsToPixels(kPictureWindow.clientWidth, dpi), TwipsToPixels(kPictureWindow.clientHeight, dpi));
    const QFont font = ToFont(kPictureWindow.font, factor);
    setFont(font);
    for (const PictureRow& row : kPictureItems) {
        QWidget* widget = item(row.item);
        const PixelBox box = PictureBox(row, dpi);
        widget->setGeometry(box.left, box.top, box.width, box.height);
        widget->setFont(font);
        if (auto* chart = qobject_cast<ChartView*>(widget))
            chart->setScale(factor);
    }
    // Scaled from the margin kept at creation, not from the current one, so repeated zooming does
    // not compound: 4 becomes 6 at 150 % and 4 again at 100 %.
    static_cast<QPlainTextEdit*>(item(PictureItem::Induction))
        ->document()
        ->setDocumentMargin(inductionMargin_ * factor);
}

// A chart item matches none of the casts and is left as it is.
void PictureForm::SetText(PictureItem item, const inductive::Text& text)
{
    const QString shown = FromText(text);
    QWidget* widget = this->item(item);
    if (auto* label = qobject_cast<QLabel*>(widget))
        label->setText(shown);
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->setText(shown);
    else if (auto* box = qobject_cast<QPlainTextEdit*>(widget))
        box->setPlainText(shown);
}

void PictureForm::SetShown(PictureItem item, bool shown)
{
    this->item(item)->setVisible(shown);
}

// The item must be of the chart kind, as chart() gives null for others.
void PictureForm::DrawChart(PictureItem item, const PictureChart& chart)
{
    this->chart(item)->draw(chart);
}

void PictureForm::ClearChart(PictureItem item)
{
    this->chart(item)->clear();
}

// Each call queues one slice. With this form as the timer's context, a slice still waiting is
// dropped if the form is destroyed.
void PictureForm::ScheduleSlice()
{
    // From the event loop, so that both windows answer between slices.
    QTimer::singleShot(0, this, [this] { behaviour_.RunSlice(); });
}

void PictureForm::LoadNumber(inductive::Long number, inductive::RuleIndex rule)
{
    main_.loadNumber(number, rule);
}

}  // namespace ui
