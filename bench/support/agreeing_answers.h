#pragma once

#include "catalogue/user_answers.h"

namespace kanameda::bench {

// The user who answers Yes to every question: the benchmarks time the work, not the asking.
class AgreeingAnswers : public UserAnswers
{
public:
    bool agrees(const Question &) override { return true; }
    QString typed(const QString &, const QString &) override { return {}; }
};

} // namespace kanameda::bench
