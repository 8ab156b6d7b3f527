#pragma once

#include "catalogue/user_answers.h"

#include <QString>

namespace kanameda {

struct Outcome;

// Every modal message box and input box of the program goes through this interface, so tests can
// script the answers. It answers the questions of the core's operations with its boxes.
class Dialogs : public UserAnswers
{
public:
    // Buttons + icon + default button, as one value: the sum of a button group (0-5), an icon (16,
    // 32, 48, 64) and the number of the default button (0, 256, 512), the values the program has
    // always used.
    enum class Style
    {
        Ok = 0,                // OK, no icon
        OkStop = 16,           // OK, stop icon
        YesNoQuestion = 36,    // Yes/No, question icon, Yes default
        OkCancelStop = 273,    // OK/Cancel, stop icon, Cancel default
        YesNoQuestionNo = 292, // Yes/No, question icon, No default: before every change of a management file
        YesNoExclamationNo = 308 // Yes/No, exclamation icon, No default
    };
    // The button the user pressed.
    enum class Answer
    {
        Ok = 1,
        Cancel = 2,
        Abort = 3,
        Retry = 4,
        Ignore = 5,
        Yes = 6,
        No = 7
    };

    ~Dialogs() override = default;

    // Shows text with the buttons, icon and default button of style; returns the answer. With no
    // title the box shows "kanameda".
    virtual Answer messageBox(const QString &text, Style style, const QString &title = {}) = 0;

    // Shows text and, below it, details to read before answering (a preview of what a change will
    // write, however long), with the buttons, icon and default button of style; returns the answer.
    // Where details cannot be shown apart, they follow the text after an empty line.
    virtual Answer messageBoxWithDetails(const QString &text, const QString &details, Style style,
                                         const QString &title = {})
    {
        return messageBox(details.isEmpty() ? text : text + QStringLiteral("\n\n") + details, style, title);
    }

    // Asks for a line of text; returns what was typed, or an empty text when cancelled.
    virtual QString inputBox(const QString &prompt, const QString &title = {},
                             const QString &defaultText = {}) = 0;

    // Asks text under title, by default with the question asked before every change of a management
    // file; true when the user answered Yes (or OK, for an OK/Cancel style).
    bool confirm(const QString &text, const QString &title, Style style = Style::YesNoQuestionNo);

    // An operation's question as a box: a question mark before a change (No unless chosen) or for
    // a plain step (Yes unless chosen), an exclamation mark before a step that cannot be taken
    // back, a stop sign with OK and Cancel before a destructive one; details below the text.
    bool agrees(const Question &question) override;
    // An input box.
    QString typed(const QString &prompt, const QString &title = {}) override;

    // Tells the user what did not happen and why: something still to be filled in or chosen as a
    // plain notice, anything else with a stop icon, under the outcome's own title when it has one.
    // Nothing is shown for an outcome that is Ok or that the user declined.
    void report(const Outcome &outcome, const QString &title = {});
    // As report(), with what the system said, when it said anything, on a line of its own below.
    void reportWithReason(const Outcome &outcome);
};

} // namespace kanameda
