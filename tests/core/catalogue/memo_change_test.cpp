// The memo change as every page and the command line make it: both memos typed, a refusal of what
// cannot be written before anything is asked, then the question, and the write on Yes only.
#include "catalogue/memo_change.h"

#include "fixtures/fixtures.h"
#include "fixtures/printers.h"
#include "fixtures/recorded_answers.h"

#include <gtest/gtest.h>

namespace kanameda {
namespace {

using namespace kanameda::test;
namespace messages = memo_change::messages;

const QByteArray before = jwcDocument(sjis::sekkeizu, sjis::shiryo);

QStringList bothPrompts()
{
    return {messages::memo1Prompt, messages::memo2Prompt};
}

TEST(MemoChange, AsksForBothMemosThenWhetherToGoAheadAndWritesOnYesOnly)
{
    struct Case
    {
        const char *name;
        QStringList typed; // a cancelled prompt gives nothing
        bool agree;
        QByteArray after;
    };
    const Case cases[] = {
        {"Yes", {u(u"第2版"), "memo two"}, true, jwcDocument(sjis::dai2han, "memo two")},
        {"Yes to prompts left empty clears both memos", {}, true, jwcDocument({}, {})},
        {"No", {u(u"第2版"), "memo two"}, false, before},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        const QString path = dir.write("plan.JWC", before);
        RecordedAnswers answers(c.agree, c.typed);

        const memo_change::MemoChange change = memo_change::changeMemos(path, answers);

        EXPECT_EQ(answers.prompts(), bothPrompts());
        EXPECT_TRUE(
            askedExactly(answers, {{messages::confirm, messages::confirmTitle, Question::Kind::GoAhead}}));
        EXPECT_EQ(change.confirmed, c.agree);
        EXPECT_EQ(change.write.status, c.agree ? Outcome::Status::Ok : Outcome::Status::Declined);
        EXPECT_EQ(readBytes(path), c.after);
    }
}

TEST(MemoChange, UnwritableMemosAreRefusedNamingTheMemoBeforeAnythingIsAsked)
{
    struct Case
    {
        QStringList typed;
        QString refusal; // the lines after the heading
    };
    const Case cases[] = {
        {{u(u"café"), "ok"}, u(u"メモ１：é")},
        {{u(u"設計"), u(u"a\U0001F600b")}, u(u"メモ２：\U0001F600")},
        {{u(u"é"), u(u"one\ntwo")}, u(u"メモ１：é\nメモ２：改行")},
        // They would read back as "\" and "~": the full-width forms are offered instead.
        {{u(u"\u00A5100"), u(u"a\u203E")},
         u(u"メモ１：\u00A5\nメモ２：\u203E\n「¥」は「￥」、「‾」は「￣」（全角）で入力して下さい。")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.refusal.toStdString());
        TempFolder dir;
        const QString path = dir.write("plan.JWC", before);
        RecordedAnswers answers(true, c.typed);

        const memo_change::MemoChange change = memo_change::changeMemos(path, answers);

        EXPECT_EQ(answers.prompts(), bothPrompts());
        EXPECT_TRUE(answers.asked().isEmpty());
        EXPECT_FALSE(change.confirmed);
        EXPECT_EQ(change.write.status, Outcome::Status::Unencodable);
        EXPECT_EQ(change.write.message, messages::unwritablePrefix + "\n" + c.refusal);
        EXPECT_EQ(readBytes(path), before);
    }
}

} // namespace
} // namespace kanameda
