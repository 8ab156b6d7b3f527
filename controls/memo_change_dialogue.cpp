#include "controls/memo_change_dialogue.h"

#include "catalogue/cp932.h"
#include "catalogue/document_memo.h"
#include "controls/dialogs.h"

namespace kanameda {

MemoChangeOutcome runMemoChangeDialogue(Dialogs &dialogs, const QString &documentPath)
{
    // The boxes start empty: the user types both memos anew, and a cancelled box is an empty memo.
    const QString memo1 = dialogs.inputBox(memo_change::messages::memo1Prompt);
    const QString memo2 = dialogs.inputBox(memo_change::messages::memo2Prompt);
    MemoChangeOutcome outcome;
    // Checked as two lines, as the write checks them: neither memo can join the other.
    if (const QString unencodable = cp932::unencodableCharacters(memo1 + QLatin1Char('\n') + memo2);
        !unencodable.isEmpty()) {
        outcome.write = Outcome::cannotEncode(unencodable);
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
