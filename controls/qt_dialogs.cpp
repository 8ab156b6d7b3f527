/*
 * Builds the Qt boxes behind the Dialogs interface and runs them. Each make function turns a
 * Dialogs::Style into standard buttons, an icon, a default button and an escape button, and
 * returns the box set up but hidden. The QtDialogs methods open one modally over m_parent with
 * exec and turn the standard button it returns into an Answer through answerForButton. The
 * unique_ptr then deletes the box.
 */
#include "controls/qt_dialogs.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

#include <optional>

namespace kanameda {

namespace {

QList<QMessageBox::StandardButton> buttonsOf(Dialogs::Buttons buttons)
{
    switch (buttons) {
    case Dialogs::Buttons::Ok:
        break;
    case Dialogs::Buttons::OkCancel:
        return {QMessageBox::Ok, QMessageBox::Cancel};
    case Dialogs::Buttons::YesNo:
        return {QMessageBox::Yes, QMessageBox::No};
    }
    // Buttons::Ok, and any value the switch does not name, gives a lone Ok button.
    return {QMessageBox::Ok};
}

QMessageBox::Icon iconOf(Dialogs::Icon icon)
{
    switch (icon) {
    case Dialogs::Icon::None:
        break;
    case Dialogs::Icon::Stop:
        return QMessageBox::Critical;
    case Dialogs::Icon::Question:
        return QMessageBox::Question;
    case Dialogs::Icon::Exclamation:
        return QMessageBox::Warning;
    }
    // Icon::None, and any value not named above, shows no icon.
    return QMessageBox::NoIcon;
}

// The button Enter presses, among buttons (the last one when the style names a button past them).
QMessageBox::StandardButton defaultOf(Dialogs::Default defaultButton,
                                      const QList<QMessageBox::StandardButton> &buttons)
{
    switch (defaultButton) {
    case Dialogs::Default::First:
        break;
    case Dialogs::Default::Second:
        // With Buttons::Ok the list has one entry, so index 1 is missing and Second falls back to
        // the last entry, which is Ok itself; with YesNo, Second gives No.
        return buttons.value(1, buttons.constLast());
    }
    return buttons.constFirst();
}

// The style's picture of an icon, for boxes that are not QMessageBoxes.
std::optional<QStyle::StandardPixmap> pixmapOf(Dialogs::Icon icon)
{
    switch (icon) {
    case Dialogs::Icon::None:
        break;
    case Dialogs::Icon::Stop:
        return QStyle::SP_MessageBoxCritical;
    case Dialogs::Icon::Question:
        return QStyle::SP_MessageBoxQuestion;
    case Dialogs::Icon::Exclamation:
        return QStyle::SP_MessageBoxWarning;
    }
    return std::nullopt;
}

// The button that closing the box (Escape, the title bar) stands for: the one that changes nothing.
QMessageBox::StandardButton escapeOf(Dialogs::Buttons buttons)
{
    switch (buttons) {
    case Dialogs::Buttons::Ok:
        break;
    case Dialogs::Buttons::OkCancel:
        return QMessageBox::Cancel;
    case Dialogs::Buttons::YesNo:
        return QMessageBox::No;
    }
    // A lone Ok box closes with Ok, the only answer it has.
    return QMessageBox::Ok;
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
    // Plain text, so characters in a file name that look like markup show as typed instead of
    // being read as rich text.
    box->setTextFormat(Qt::PlainText);
    box->setIcon(iconOf(style.icon));
    box->setWindowModality(Qt::ApplicationModal);

    const QList<QMessageBox::StandardButton> buttons = buttonsOf(style.buttons);
    for (QMessageBox::StandardButton b : buttons)
        box->addButton(b);
    // Both buttons are among those just added: defaultOf picks from the same list, and escapeOf
    // returns that list's Cancel, No or Ok.
    box->setDefaultButton(defaultOf(style.defaultButton, buttons));
    box->setEscapeButton(escapeOf(style.buttons));
    return box;
}

std::unique_ptr<QDialog> makeDetailsBox(const QString &text, const QString &details, Dialogs::Style style,
                                        const QString &title, QWidget *parent)
{
    auto box = std::make_unique<QDialog>(parent);
    box->setObjectName(QStringLiteral("detailsBox"));
    box->setWindowTitle(titleOr(title));
    box->setWindowModality(Qt::ApplicationModal);

    // The label is added even for Icon::None and left empty, so the text keeps its place in column
    // 1.
    auto *icon = new QLabel(box.get());
    if (const auto pixmap = pixmapOf(style.icon)) {
        // The picture is drawn at the style's message-box icon size, the size a QMessageBox would
        // give it.
        const int extent = box->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, box.get());
        icon->setPixmap(box->style()->standardIcon(*pixmap, nullptr, box.get()).pixmap(extent, extent));
    }
    auto *label = new QLabel(text, box.get());
    label->setObjectName(QStringLiteral("text"));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    auto *view = new QPlainTextEdit(box.get());
    view->setObjectName(QStringLiteral("details"));
    view->setReadOnly(true);
    view->setLineWrapMode(QPlainTextEdit::NoWrap);
    view->setPlainText(details);
    view->setAccessibleName(QStringLiteral("詳細"));

    auto *buttons = new QDialogButtonBox(box.get());
    const QList<QMessageBox::StandardButton> standard = buttonsOf(style.buttons);
    // QDialogButtonBox's standard buttons share QMessageBox's enum values, so the cast names the
    // same button.
    for (QMessageBox::StandardButton b : standard)
        buttons->addButton(QDialogButtonBox::StandardButton(b));
    QPushButton *defaultButton =
        buttons->button(QDialogButtonBox::StandardButton(defaultOf(style.defaultButton, standard)));
    // button() finds this button because defaultOf only returns an entry of standard, the list
    // just added.
    defaultButton->setDefault(true);
    defaultButton->setFocus();
    QDialog *dialog = box.get();
    QObject::connect(buttons, &QDialogButtonBox::clicked, dialog, [dialog, buttons](QAbstractButton *b) {
        // The dialog ends with the clicked button's standard value as its result, which exec
        // returns and answerForButton reads, as for a QMessageBox.
        dialog->done(int(buttons->standardButton(b)));
    });
    // Escape and the title bar's close stand for the button that changes nothing.
    const int escape = int(escapeOf(style.buttons));
    // Rejecting leaves the result 0. This handler runs inside that rejection, before exec reads
    // the result, and replaces it with the escape button's value. For YesNo, exec then gives No
    // instead of 0, which answerForButton would read as Cancel.
    QObject::connect(dialog, &QDialog::rejected, dialog, [dialog, escape] { dialog->setResult(escape); });

    auto *layout = new QGridLayout(dialog);
    layout->addWidget(icon, 0, 0, Qt::AlignTop);
    layout->addWidget(label, 0, 1);
    layout->addWidget(view, 1, 0, 1, 2);
    layout->addWidget(buttons, 2, 0, 1, 2);
    // Row 1 and column 1 take the spare room, so resizing the box grows the details view and the
    // text, not the icon or the buttons.
    layout->setRowStretch(1, 1);
    layout->setColumnStretch(1, 1);
    dialog->resize(640, 420);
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
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    // Any other value, such as 0 (NoButton), counts as Cancel.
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
    // m_parent is a QPointer, so a parent widget that has been deleted is passed as null and the
    // box opens without a parent.
    const std::unique_ptr<QMessageBox> box = makeMessageBox(text, style, title, m_parent);
    const int pressed = box->exec();
    return answerForButton(pressed);
}

Dialogs::Answer QtDialogs::messageBoxWithDetails(const QString &text, const QString &details, Style style,
                                                 const QString &title)
{
    const std::unique_ptr<QDialog> box = makeDetailsBox(text, details, style, title, m_parent);
    return answerForButton(box->exec());
}

QString QtDialogs::inputBox(const QString &prompt, const QString &title, const QString &defaultText)
{
    const std::unique_ptr<QInputDialog> box = makeInputBox(prompt, title, defaultText, m_parent);
    // Cancel, Escape or closing the box gives an empty string; the text is read before the box is
    // deleted on return.
    if (box->exec() != QDialog::Accepted)
        return {};
    return box->textValue();
}

} // namespace kanameda
