#include "transcript_box.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QString>
#include <QTextCursor>

namespace ui {

namespace {

// The widget keeps one paragraph per line; CR LF becomes a line break.
QString ForDisplay(const inductive::Text& text)
{
    QString shown = QString::fromStdString(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

bool StartsWith(const inductive::Text& text, const inductive::Text& prefix)
{
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

TranscriptBox::TranscriptBox(QPlainTextEdit* widget) : widget_(widget) {}

inductive::Text TranscriptBox::ReadText() const
{
    return text_;
}

void TranscriptBox::ReplaceText(const inductive::Text& text)
{
    // A CR at the old end may pair with an LF at the start of the addition,
    // so only then is the whole text shown anew.
    const bool extends = !text_.empty() && text_.back() != '\r' && StartsWith(text, text_);
    if (extends) {
        QTextCursor cursor(widget_->document());
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(ForDisplay(text.substr(text_.size())));
    } else {
        widget_->setPlainText(ForDisplay(text));
    }
    text_ = text;
}

}  // namespace ui
