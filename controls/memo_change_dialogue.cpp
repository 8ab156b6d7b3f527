#include "controls/memo_change_dialogue.h"

#include "catalogue/document_memo.h"
#include "catalogue/typed_text.h"
#include "controls/dialogs.h"

namespace kanameda {

MemoChangeOutcome runMemoChangeDialogue(Dialogs &dialogs, const QString &documentPath)
{
    // The boxes start empty: the user types both memos anew, and a cancelled box is an empty memo.
    const QString memo1 = dialogs.inputBox(memo_change::messages::memo1Prompt);
    const QString memo2 = dialogs.inputBox(memo_change::messages::memo2Prompt);
    MemoChangeOutcome outcome;
    // Checked memo by memo, so the refusal says where each character was typed.
    QList<typed_text::Finding> findings;
    typed_text::note(findings, memo_change::messages::memo1Box, typed_text::unwritable(memo1));
    typed_text::note(findings, memo_change::messages::memo2Box, typed_text::unwritable(memo2));
    if (!findings.isEmpty()) {
        outcome.write = typed_text::unwritableRefusal(memo_change::messages::unwritablePrefix, findings);
        return outcome;
    }
    if (!dialogs.confirm(memo_change::messages::confirm, memo_change::messages::confirmTitle,
                         Dialogs::Style::YesNoQuestion))
        return outcome;
    outcome.confirmed = true;
    outcome.write = document_memo::write(documentPath, memo1, memo2);
    return outcome;
}

} // namespace kanameda
