#pragma once

#include "catalogue/outcome.h"
#include "catalogue/user_answers.h"

#include <QString>

// Changing the two memos of a .JWC document, the same on every page and on the command line.
namespace kanameda::memo_change {

// The two prompts and the question.
namespace messages {
inline const QString memo1Prompt = QStringLiteral("メモ１を入力して下さい。全角１６か半角３２以内");
inline const QString memo2Prompt = QStringLiteral("メモ２を入力して下さい。全角１６か半角３２以内");
inline const QString confirm = QStringLiteral("メモを変更します。");
inline const QString confirmTitle = QStringLiteral("メモ変更");
// Followed by one line per memo: the memo and what in it cannot be written.
inline const QString unwritablePrefix = QStringLiteral("次の文字は保存できません：");
inline const QString memo1Box = QStringLiteral("メモ１");
inline const QString memo2Box = QStringLiteral("メモ２");
} // namespace messages

// What a memo change came to.
struct MemoChange
{
    bool confirmed = false; // the user answered Yes, and the write was tried
    Outcome write;          // the refusal of unwritable memos, or the outcome of the write
};

// A file that cannot hold memos (document_memo::holdsMemos) is refused with NotADocument before
// anything is asked. Then asks for both memos (typed anew; a cancelled prompt is an empty memo),
// refuses memos that code
// page 932 cannot write, naming the memo that holds them (nobody is asked to confirm what cannot
// be done), then asks "メモを変更します。" and on Yes writes both fields (document_memo::write).
MemoChange changeMemos(const QString &documentPath, UserAnswers &answers);

} // namespace kanameda::memo_change
