#include "controls/qt_dialogs.h"

#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace kanameda {

namespace {

// The parts of a style value (see Dialogs::Style).
constexpr int buttonGroupMask = 0x7;
constexpr int iconMask = 0x70;
constexpr int defaultMask = 0x300;

QList<QMessageBox::StandardButton> buttonsOf(Dialogs::Style style)
{
    switch (int(style) & buttonGroupMask) {
    case 1:
        return {QMessageBox::Ok, QMessageBox::Cancel};
    case 2:
        return {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore};
    case 3:
        return {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
    case 4:
        return {QMessageBox::Yes, QMessageBox::No};
    case 5:
        return {QMessageBox::Retry, QMessageBox::Cancel};
    default:
        return {QMessageBox::Ok};
    }
}

QMessageBox::Icon iconOf(Dialogs::Style style)
{
    switch (int(style) & iconMask) {
    case 16:
        return QMessageBox::Critical;
    case 32:
        return QMessageBox::Question;
    case 48:
        return QMessageBox::Warning;
    case 64:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// The button that closing the box (Escape, the title bar) stands for.
QMessageBox::StandardButton escapeOf(const QList<QMessageBox::StandardButton> &buttons)
{
    if (buttons.contains(QMessageBox::Cancel))
        return QMessageBox::Cancel;
    if (buttons.contains(QMessageBox::No))
        return QMessageBox::No;
    if (buttons.contains(QMessageBox::Ignore))
        return QMessageBox::Ignore;
    return buttons.constLast();
}

QString titleOr(const QString &title)
{
    return title.isEmpty() ? defaultDialogTitle : title;
}

} // namespace

std::unique_ptr<QMessageBox> makeMessageBox(const QString &text, Dialogs::Style style, const QString &title,
                                            QWidget *parent)
{
    auto box = std::make_unique<QMessageBox>(parent);
    box->setObjectName(QStringLiteral("messageBox"));
    box->setWindowTitle(titleOr(title));
    box->setText(text);
    box->setTextFormat(Qt::PlainText);
    box->setIcon(iconOf(style));
    box->setWindowModality(Qt::ApplicationModal);

    const QList<QMessageBox::StandardButton> buttons = buttonsOf(style);
    for (QMessageBox::StandardButton b : buttons)
        box->addButton(b);
    const int defaultIndex = std::min<int>((int(style) & defaultMask) >> 8, buttons.size() - 1);
    box->setDefaultButton(buttons.at(defaultIndex));
    box->setEscapeButton(escapeOf(buttons));
    return box;
}

Dialogs::Answer answerForButton(int standardButton)
{
    using Answer = Dialogs::Answer;
    switch (standardButton) {
    case QMessageBox::Ok:
        return Answer::Ok;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    case QMessageBox::Abort:
        return Answer::Abort;
    case QMessageBox::Retry:
        return Answer::Retry;
    case QMessageBox::Ignore:
        return Answer::Ignore;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}

std::unique_ptr<QInputDialog> makeInputBox(const QString &prompt, const QString &title,
                                           const QString &defaultText, QWidget *parent)
{
    auto box = std::make_unique<QInputDialog>(parent);
    box->setObjectName(QStringLiteral("inputBox"));
    box->setWindowTitle(titleOr(title));
    box->setInputMode(QInputDialog::TextInput);
    box->setLabelText(prompt);
    box->setTextValue(defaultText);
    box->setWindowModality(Qt::ApplicationModal);
    return box;
}

Dialogs::Answer QtDialogs::messageBox(const QString &text, Style style, const QString &title)
{
    const std::unique_ptr<QMessageBox> box = makeMessageBox(text, style, title, m_parent);
    const int pressed = box->exec();
    return answerForButton(pressed);
}

QString QtDialogs::inputBox(const QString &prompt, const QString &title, const QString &defaultText)
{
    const std::unique_ptr<QInputDialog> box = makeInputBox(prompt, title, defaultText, m_parent);
    if (box->exec() != QDialog::Accepted)
        return {};
    return box->textValue();
}

} // namespace kanameda
