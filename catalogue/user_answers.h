#pragma once

#include <QString>

#include <utility>

namespace kanameda {

// A question an operation asks before it goes on.
struct Question
{
    // How much the answer weighs, which decides how it is asked and what a plain Enter answers.
    enum class Kind
    {
        BeforeChange, // before every change of a management file: Yes or No, No unless chosen
        GoAhead,      // a plain Yes or No, Yes unless chosen
        Risky,        // a step that cannot be taken back: Yes or No with a warning, No unless chosen
        Destructive,  // OK or Cancel with a stop sign, Cancel unless chosen
    };

    Question(QString text, QString title, Kind kind = Kind::BeforeChange, QString details = {})
        : text(std::move(text)), title(std::move(title)), kind(kind), details(std::move(details))
    {
    }

    QString text;
    QString title;
    Kind kind;
    // What the change will write, to read before answering (however long); may be empty.
    QString details;
};

// How the operations of the core ask the user: the window answers through its boxes, the command
// line from its options. An operation asks only what it needs, in the order the user meets it, and
// never asks again after it has written anything.
class UserAnswers
{
public:
    virtual ~UserAnswers() = default;

    // Whether the user agrees (Yes, or OK).
    virtual bool agrees(const Question &question) = 0;

    // A line of text the user types; empty when nothing was typed or the question was cancelled.
    virtual QString typed(const QString &prompt, const QString &title = {}) = 0;
};

} // namespace kanameda
