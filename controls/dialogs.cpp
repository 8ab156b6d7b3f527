#include "controls/dialogs.h"

#include "catalogue/outcome.h"

namespace kanameda {

bool Dialogs::confirm(const QString &text, const QString &title, Style style)
{
    const Answer answer = messageBox(text, style, title);
    return answer == Answer::Yes || answer == Answer::Ok;
}

void Dialogs::report(const Outcome &outcome, const QString &title)
{
    if (outcome.ok())
        return;
    messageBox(outcome.message, outcome.status == Outcome::Status::Incomplete ? Style::Ok : Style::OkStop,
               title);
}

void Dialogs::reportWithReason(const Outcome &outcome)
{
    report(outcome.detail.isEmpty() ? outcome
                                    : outcome.toldAs(outcome.message + QLatin1Char('\n') + outcome.detail));
}

} // namespace kanameda
