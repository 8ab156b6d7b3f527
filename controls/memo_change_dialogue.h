#pragma once

#include "catalogue/outcome.h"

#include <QString>

namespace kanameda {

class Dialogs;

// The two prompts and the confirmation of the memo change dialogue.
namespace memo_change::messages {
inline const QString memo1Prompt = QStringLiteral("メモ１を入力して下さい。全角１６か半角３２以内");
inline const QString memo2Prompt = QStringLiteral("メモ２を入力して下さい。全角１６か半角３２以内");
inline const QString confirm = QStringLiteral("メモを変更します。");
inline const QString confirmTitle = QStringLiteral("メモ変更");
} // namespace memo_change::messages

// The memo change dialogue on one .JWC document, the same on every page: two input boxes (starting
// empty; Cancel gives an empty memo), then the confirmation "メモを変更します。" (style 36), and on
// Yes the writing of both fields. Memos that code page 932 cannot write are refused before the
// confirmation: nobody is asked to confirm what cannot be done. The dialogue shows no message of
// its own; the caller reports `write` when it is not Ok.
struct MemoChangeOutcome
{
    bool confirmed = false; // the user answered Yes, and the write was tried
    Outcome write;          // the refusal of unwritable memos, or the outcome of the write
};

MemoChangeOutcome runMemoChangeDialogue(Dialogs &dialogs, const QString &documentPath);

} // namespace kanameda
