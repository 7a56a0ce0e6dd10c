#include "PlainText.h"

#include <QLabel>
#include <QTextDocument>

namespace orvanta {

QLabel *makePlainLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(parent);
    // Before the text, so markup in it is never parsed.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

QString plainToolTip(const QString &text)
{
    // A tooltip has no plain format of its own: text it would take for
    // markup goes in as markup that spells the text out, spaces and line
    // breaks kept. Escaping every tooltip instead would show "&amp;" in text
    // that never looked like markup.
    if (!Qt::mightBeRichText(text))
        return text;
    return QStringLiteral("<p style=\"white-space:pre-wrap\">") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

} // namespace orvanta
