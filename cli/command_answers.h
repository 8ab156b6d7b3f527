#pragma once

#include "catalogue/user_answers.h"

#include <QSet>
#include <QString>

namespace kanameda::cli {

// How a command answers the questions of the operations it runs: the command line itself is the
// user's request, so a question is agreed to unless the command declines it (an offer the command
// has no option to accept). Nothing is ever typed.
class CommandAnswers : public UserAnswers
{
public:
    // Declines the question with this text.
    CommandAnswers &decline(const QString &questionText)
    {
        m_declined.insert(questionText);
        return *this;
    }

    bool agrees(const Question &question) override { return !m_declined.contains(question.text); }
    QString typed(const QString &, const QString &) override { return {}; }

private:
    QSet<QString> m_declined;
};

} // namespace kanameda::cli
