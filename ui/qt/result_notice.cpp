#include "result_notice.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace ui {

namespace {

// The label's accessible object: a notification whose name is its text.
class NoticeAccessible final : public QAccessibleWidget {
public:
    explicit NoticeAccessible(QWidget* label) : QAccessibleWidget(label, QAccessible::Notification) {}

    QString text(QAccessible::Text what) const override
    {
        if (what == QAccessible::Name)
            return static_cast<const QLabel*>(widget())->text();
        return QAccessibleWidget::text(what);
    }
};

QAccessibleInterface* NoticeFactory(const QString&, QObject* object)
{
    if (auto* notice = dynamic_cast<ResultNotice*>(object))
        return new NoticeAccessible(notice);
    return nullptr;
}

}  // namespace

ResultNotice::ResultNotice(QWidget* window) : QLabel(window)
{
    // Before any accessible object of the label is made: Qt keeps the first.
    static const bool installed = [] {
        QAccessible::installFactory(NoticeFactory);
        return true;
    }();
    static_cast<void>(installed);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Above the client area's top-left corner, where nothing of it shows.
    setGeometry(-1000, -1000, 10, 10);
    hide();
}

void ResultNotice::Announce(const inductive::Text& sentence)
{
    hide();
    setText(QString::fromStdString(sentence));
    show();
}

}  // namespace ui
