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

inductive::Text TranscriptBox::ReadText() const
{
    return text_;
}

void TranscriptBox::ReplaceText(const inductive::Text& text)
{
    text_ = text;
    if (openBatches_ == 0)
        showText();
}

void TranscriptBox::showText()
{
    if (text_ == shown_)
        return;
    // A CR at the old end may pair with an LF at the start of the addition,
    // so only then is the whole text shown anew.
    const bool extends = !shown_.empty() && shown_.back() != '\r' && StartsWith(text_, shown_);
    if (extends) {
        QTextCursor cursor(widget_->document());
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(DisplayForm(text_.substr(shown_.size())));
    } else {
        widget_->setPlainText(DisplayForm(text_));
    }
    shown_ = text_;
}

TranscriptBox::Batch::Batch(TranscriptBox& box) : box_(box)
{
    ++box_.openBatches_;
}

TranscriptBox::Batch::~Batch()
{
    if (--box_.openBatches_ == 0)
        box_.showText();
}

}  // namespace ui
