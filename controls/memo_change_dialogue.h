#pragma once

#include "catalogue/write_result.h"

#include <QString>

namespace kanameda {

class Dialogs;

// The memo change dialogue on one .JWC document: two input boxes (starting empty; Cancel gives an
// empty memo), the confirmation "メモを変更します。" (style 36), and on Yes the writing of both
// fields. Returns whether the user confirmed, and the outcome of the write.
struct MemoChangeOutcome
{
    bool confirmed = false;
    WriteResult write;
};

MemoChangeOutcome runMemoChangeDialogue(Dialogs &dialogs, const QString &documentPath);

} // namespace kanameda
