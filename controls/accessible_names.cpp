/*
 * Turns heading labels into accessible names: plainHeading reduces a label's text, rich or plain,
 * to the words a screen reader says, and nameControlsByHeadings names each label's buddy, then
 * copies names on to focus proxies. The second pass runs after the first, so a buddy named there
 * passes its new name on.
 */
#include "controls/accessible_names.h"

#include <QLabel>
#include <QTextDocumentFragment>

namespace kanameda {

namespace {

QString plainHeading(const QLabel &label)
{
    QString text = label.textFormat() == Qt::RichText || Qt::mightBeRichText(label.text())
                       ? QTextDocumentFragment::fromHtml(label.text()).toPlainText()
                       : label.text();
    // A mnemonic marker is not read out; "&&" stands for one "&".
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    // For example "A&&B &Open" is "A\x01B &Open" before this line, "A\x01B Open" after it, and
    // "A&B Open" after the next.
    text.remove(QLatin1Char('&'));
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return text.simplified();
}

} // namespace

void nameControlsByHeadings(QWidget *root)
{
    if (!root)
        return;
    const QList<QLabel *> labels = root->findChildren<QLabel *>();
    for (QLabel *label : labels) {
        QWidget *buddy = label->buddy();
        // A name set already, by hand or by an earlier label with the same buddy, is kept.
        if (buddy && buddy->accessibleName().isEmpty())
            buddy->setAccessibleName(plainHeading(*label));
    }
    const QList<QWidget *> widgets = root->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        QWidget *inner = widget->focusProxy();
        if (inner && !widget->accessibleName().isEmpty() &&
            inner->accessibleName() != widget->accessibleName())
            inner->setAccessibleName(widget->accessibleName());
    }
}

} // namespace kanameda
