#pragma once

#include "controls/dialogs.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QDialog;
class QInputDialog;
class QMessageBox;

namespace kanameda {

// The title a box shows when the caller names none: the program's short name.
inline const QString defaultDialogTitle = QStringLiteral("kanameda");

// A message box for text and style, set up but not shown: the buttons, icon and default button the
// style value asks for. Used by QtDialogs, and by tests to inspect a box without showing it.
std::unique_ptr<QMessageBox> makeMessageBox(const QString &text, Dialogs::Style style, const QString &title,
                                            QWidget *parent = nullptr);

// A box for text with details below it (Dialogs::messageBoxWithDetails), set up but not shown: the
// buttons, icon and default button of style, the details in a scrollable read-only text (object
// name "details") that holds any length of text. Its result is the button pressed.
std::unique_ptr<QDialog> makeDetailsBox(const QString &text, const QString &details, Dialogs::Style style,
                                        const QString &title, QWidget *parent = nullptr);

// The answer for the button the user pressed in a box made by makeMessageBox or makeDetailsBox.
Dialogs::Answer answerForButton(int standardButton);

// An input box, set up but not shown.
std::unique_ptr<QInputDialog> makeInputBox(const QString &prompt, const QString &title,
                                           const QString &defaultText, QWidget *parent = nullptr);

// The message and input boxes the user sees: modal over the main window.
class QtDialogs : public Dialogs
{
public:
    explicit QtDialogs(QWidget *parent = nullptr) : m_parent(parent) {}
    void setParentWidget(QWidget *parent) { m_parent = parent; }

    Answer messageBox(const QString &text, Style style, const QString &title = {}) override;
    Answer messageBoxWithDetails(const QString &text, const QString &details, Style style,
                                 const QString &title = {}) override;
    QString inputBox(const QString &prompt, const QString &title = {},
                     const QString &defaultText = {}) override;

private:
    QPointer<QWidget> m_parent;
};

} // namespace kanameda
