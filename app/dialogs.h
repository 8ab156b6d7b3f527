#pragma once

#include <QString>

namespace kanameda {

// Every modal message box and input box of the program goes through this interface, so tests can
// script the answers.
class Dialogs
{
public:
    // Style values: buttons + icon + default button, combined as the program has always used them.
    enum Style
    {
        Ok = 0,             // OK, no icon
        OkStop = 16,        // OK, stop icon
        YesNoQuestion = 36, // Yes/No, question icon, Yes default
        OkCancelStop = 273, // OK/Cancel, stop icon, Cancel default
        YesNoQuestionNo =
            292, // Yes/No, question icon, No default: asked before every change of a management file
        YesNoExclamationNo = 308 // Yes/No, exclamation icon, No default
    };
    // Answers.
    enum Answer
    {
        AnswerOk = 1,
        AnswerCancel = 2,
        AnswerYes = 6,
        AnswerNo = 7
    };

    virtual ~Dialogs() = default;

    // Shows text with the buttons, icon and default button of style; returns the answer. With no
    // title the box shows "kanameda".
    virtual int messageBox(const QString &text, int style, const QString &title = {}) = 0;

    // Shows text and, below it, details to read before answering (a preview of what a change will
    // write, however long), with the buttons, icon and default button of style; returns the answer.
    // Where details cannot be shown apart, they follow the text after an empty line.
    virtual int messageBoxWithDetails(const QString &text, const QString &details, int style,
                                      const QString &title = {})
    {
        return messageBox(details.isEmpty() ? text : text + QStringLiteral("\n\n") + details, style, title);
    }

    // Asks for a line of text; returns what was typed, or an empty text when cancelled.
    virtual QString inputBox(const QString &prompt, const QString &title = {},
                             const QString &defaultText = {}) = 0;
};

} // namespace kanameda
