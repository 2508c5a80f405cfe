#include "transcript_box.h"

#include <QPlainTextEdit>
#include <QString>
#include <QTextCursor>

namespace ui {

namespace {

bool StartsWith(const inductive::Text& text, const inductive::Text& prefix)
{
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

TranscriptBox::TranscriptBox(QPlainTextEdit* widget) : widget_(widget) {}

QString TranscriptBox::DisplayForm(const inductive::Text& text)
{
    QString shown = QString::fromStdString(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

void TranscriptBox::show(const inductive::Text& text, const inductive::Text& shown)
{
    // A CR at the old end may pair with an LF at the start of the addition,
    // so only then is the whole text shown anew.
    const bool extends = !shown.empty() && shown.back() != '\r' && StartsWith(text, shown);
    if (extends) {
        QTextCursor cursor(widget_->document());
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(DisplayForm(text.substr(shown.size())));
    } else {
        widget_->setPlainText(DisplayForm(text));
    }
}

}  // namespace ui
