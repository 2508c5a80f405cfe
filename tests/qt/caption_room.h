#pragma once

// Where a control paints its caption: the room that its style gives the
// text, in the control's coordinates, for the tests that check that every
// caption fits whole and sits where it should.

#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>

namespace window_tests {

// The style option a widget paints itself with; Qt keeps initStyleOption
// protected, and a member pointer taken through a subclass reaches it.
template <typename Widget, typename Option>
Option StyleOptionOf(const Widget* widget)
{
    struct Access : Widget {
        using Widget::initStyleOption;
    };
    Option option;
    (widget->*(&Access::initStyleOption))(&option);
    return option;
}

// A caption and the room its control has for it.
struct CaptionRoom {
    QString text;
    QRect room;
};

inline CaptionRoom CaptionRoomOf(const QWidget* control)
{
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        const int margin = label->margin();
        return {label->text(), label->contentsRect().adjusted(margin, margin, -margin, -margin)};
    }
    if (const auto* button = qobject_cast<const QPushButton*>(control)) {
        const auto option = StyleOptionOf<QPushButton, QStyleOptionButton>(button);
        return {button->text(), button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button)};
    }
    if (const auto* radio = qobject_cast<const QRadioButton*>(control)) {
        // What is right of the indicator.
        const auto option = StyleOptionOf<QRadioButton, QStyleOptionButton>(radio);
        return {radio->text(), radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio)};
    }
    if (const auto* box = qobject_cast<const QCheckBox*>(control)) {
        const auto option = StyleOptionOf<QCheckBox, QStyleOptionButton>(box);
        return {box->text(), box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box)};
    }
    if (const auto* frame = qobject_cast<const QGroupBox*>(control)) {
        // Where the style puts the title, as far as it lies inside the frame
        // and above the controls in it, which would paint over it.
        const auto option = StyleOptionOf<QGroupBox, QStyleOptionGroupBox>(frame);
        QRect room = frame->rect();
        for (const QWidget* child : frame->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            room.setBottom(qMin(room.bottom(), child->geometry().top() - 1));
        const QRect title =
            frame->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, frame);
        return {frame->title(), title & room};
    }
    if (const auto* edit = qobject_cast<const QLineEdit*>(control)) {
        const auto option = StyleOptionOf<QLineEdit, QStyleOptionFrame>(edit);
        const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
        return {edit->text(), contents.marginsRemoved(edit->textMargins())};
    }
    return {};
}

// Whether the caption fits whole in its room, in the control's own font;
// what it needs and has, when not.
inline bool CaptionFits(const QWidget* control, QString& failure)
{
    const CaptionRoom caption = CaptionRoomOf(control);
    const QFontMetrics metrics(control->font(), control);
    const QSize needed(metrics.horizontalAdvance(caption.text), metrics.height());
    if (!caption.text.isEmpty() && needed.width() <= caption.room.width() && needed.height() <= caption.room.height())
        return true;
    failure = QStringLiteral("%1: \"%2\" needs %3x%4, has %5x%6")
                  .arg(control->objectName(), caption.text)
                  .arg(needed.width())
                  .arg(needed.height())
                  .arg(caption.room.width())
                  .arg(caption.room.height());
    return false;
}

}  // namespace window_tests
