/*
 * Runs a memo change as a fixed series of steps: check that the document can hold memos, take both
 * memos from the answers, check each one with typed_text::unwritable and
 * typed_text::readBackAsAscii, ask for confirmation, then write. Each earlier step returns early
 * with confirmed still false, so only a write attempt sets it.
 */
#include "catalogue/memo_change.h"

#include "catalogue/document_memo.h"
#include "catalogue/typed_text.h"

namespace kanameda::memo_change {

MemoChange changeMemos(const QString &documentPath, UserAnswers &answers)
{
    if (!document_memo::holdsMemos(documentPath))
        return {false, Outcome::failure(Outcome::Status::NotADocument)};
    const QString memo1 = answers.typed(messages::memo1Prompt);
    const QString memo2 = answers.typed(messages::memo2Prompt);
    MemoChange change;
    // Checked memo by memo, so the refusal says where each character was typed.
    QList<typed_text::Finding> findings;
    typed_text::note(findings, messages::memo1Box,
                     typed_text::unwritable(memo1) + typed_text::readBackAsAscii(memo1));
    typed_text::note(findings, messages::memo2Box,
                     typed_text::unwritable(memo2) + typed_text::readBackAsAscii(memo2));
    // Any finding stops here, before the confirmation question, so the user is never asked to
    // approve a write that would be refused.
    if (!findings.isEmpty()) {
        change.write = typed_text::unwritableRefusal(messages::unwritablePrefix, findings);
        return change;
    }
    if (!answers.agrees({messages::confirm, messages::confirmTitle, Question::Kind::GoAhead})) {
        change.write = Outcome::declined();
        return change;
    }
    change.confirmed = true;
    change.write = document_memo::write(documentPath, memo1, memo2);
    return change;
}

} // namespace kanameda::memo_change
