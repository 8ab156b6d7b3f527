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
    // The picture beside the text.
    enum class Icon
    {
        None,
        Stop,
        Question,
        Exclamation
    };
    // The buttons, in the order they stand.
    enum class Buttons
    {
        Ok,
        OkCancel,
        YesNo
    };
    // Which of the buttons Enter presses.
    enum class Default
    {
        First,
        Second
    };

    // How a box looks: its buttons, icon and default button.
    struct Style
    {
        Buttons buttons = Buttons::Ok;
        Icon icon = Icon::None;
        Default defaultButton = Default::First;

        friend constexpr bool operator==(const Style &, const Style &) = default;

        // The styles the program shows, spelled out below. YesNoQuestionNo asks before every change
        // of a management file.
        static const Style Ok;
        static const Style OkStop;
        static const Style YesNoQuestion;
        static const Style OkCancelStop;
        static const Style YesNoQuestionNo;
        static const Style YesNoExclamationNo;
    };

    // The button the user pressed.
    enum class Answer
    {
        Ok,
        Cancel,
        Yes,
        No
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

    // An operation's question as a box: a question mark before a change (No unless chosen) or for
    // a plain step (Yes unless chosen), an exclamation mark before a step that cannot be taken
    // back, a stop sign with OK and Cancel before a destructive one; details below the text.
    bool agrees(const Question &question) override;
    // An input box.
    QString typed(const QString &prompt, const QString &title = {}) override;

    // Tells the user what did not happen and why: something still to be filled in or chosen as a
    // plain notice, anything else with a stop icon, under the outcome's own title when it has one
    // and with its details below. Nothing is shown for an outcome that is Ok or that the user
    // declined.
    void report(const Outcome &outcome, const QString &title = {});
    // As report(), with what the system said, when it said anything, on a line of its own below.
    void reportWithReason(const Outcome &outcome);
};

inline constexpr Dialogs::Style Dialogs::Style::Ok{Buttons::Ok, Icon::None, Default::First};
inline constexpr Dialogs::Style Dialogs::Style::OkStop{Buttons::Ok, Icon::Stop, Default::First};
inline constexpr Dialogs::Style Dialogs::Style::YesNoQuestion{Buttons::YesNo, Icon::Question, Default::First};
inline constexpr Dialogs::Style Dialogs::Style::OkCancelStop{Buttons::OkCancel, Icon::Stop, Default::Second};
inline constexpr Dialogs::Style Dialogs::Style::YesNoQuestionNo{Buttons::YesNo, Icon::Question,
                                                                Default::Second};
inline constexpr Dialogs::Style Dialogs::Style::YesNoExclamationNo{Buttons::YesNo, Icon::Exclamation,
                                                                   Default::Second};

} // namespace kanameda
