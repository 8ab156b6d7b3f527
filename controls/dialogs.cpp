/*
 * Maps the core's questions and outcomes onto the box styles Dialogs declares, leaving the boxes
 * themselves to whatever implements messageBox and inputBox. agrees picks a style by question kind
 * and counts only Yes or Ok as consent; report stays silent on success or a declined step;
 * reportWithReason folds the system's reason into the message before reporting.
 */
#include "controls/dialogs.h"

#include "catalogue/outcome.h"

namespace kanameda {

bool Dialogs::agrees(const Question &question)
{
    // BeforeChange keeps this style, so No is the default button before a change.
    Style style = Style::YesNoQuestionNo;
    switch (question.kind) {
    case Question::Kind::BeforeChange:
        break;
    case Question::Kind::GoAhead:
        style = Style::YesNoQuestion;
        break;
    case Question::Kind::Risky:
        style = Style::YesNoExclamationNo;
        break;
    case Question::Kind::Destructive:
        style = Style::OkCancelStop;
        break;
    }
    const Answer answer = question.details.isEmpty()
                              ? messageBox(question.text, style, question.title)
                              : messageBoxWithDetails(question.text, question.details, style, question.title);
    return answer == Answer::Yes || answer == Answer::Ok;
}

QString Dialogs::typed(const QString &prompt, const QString &title)
{
    return inputBox(prompt, title);
}

void Dialogs::report(const Outcome &outcome, const QString &title)
{
    if (outcome.ok() || outcome.status == Outcome::Status::Declined)
        return;
    // Incomplete gets a plain box with no icon; every other failing status gets the stop sign.
    const Style style = outcome.status == Outcome::Status::Incomplete ? Style::Ok : Style::OkStop;
    const QString &shownTitle = title.isEmpty() ? outcome.title : title;
    if (outcome.details.isEmpty())
        messageBox(outcome.message, style, shownTitle);
    else
        messageBoxWithDetails(outcome.message, outcome.details, style, shownTitle);
}

void Dialogs::reportWithReason(const Outcome &outcome)
{
    // With a message "Cannot write" and a detail "Access denied", the box shows the two on
    // separate lines.
    report(outcome.detail.isEmpty() ? outcome
                                    : outcome.toldAs(outcome.message + QLatin1Char('\n') + outcome.detail));
}

} // namespace kanameda
