/*
 * Tests the check's repairs on a test web of management files. Removal drops missing and repeated
 * entries, and registration adds unregistered names; the tests cover the question and preview
 * shown and the exact bytes written. They also cover refusals for broken blocks or files changed
 * after the check. The fixture checks the web once on construction, and each test picks problems
 * from that report by kind and target name. It builds a plan and applies it with applyRepair, or
 * through repairChosen, which asks a recorded answerer first.
 */
#include "fixtures/check_web.h"
#include "fixtures/recorded_answers.h"
#include "pages/check/repair.h"
#include "pages/check/web_check.h"

#include <QFile>
#include <QMap>

#include <gtest/gtest.h>

namespace kanameda::check {
// Lets gtest print a Refusal in failure messages as the file, a colon, then the reason.
void PrintTo(const Refusal &refusal, std::ostream *os)
{
    *os << refusal.file.toStdString() << ": " << refusal.reason.toStdString();
}
} // namespace kanameda::check

namespace kanameda::test {
namespace {

using check::Kind;

const QByteArray folderWord("\x83\x74\x83\x48\x83\x8b\x83\x5f"); // フォルダ
const QByteArray fileWord("\x83\x74\x83\x40\x83\x43\x83\x8b");   // ファイル

class Repair : public ::testing::Test
{
protected:
    // web is declared before report, so it is built first. The check's result is dereferenced, so
    // the fixture relies on checkWeb succeeding here.
    Repair() : report(*check::checkWeb(web.index, QStringLiteral("/"))) {}

    // The problems of a kind whose target names one of `names`.
    QList<qsizetype> chosen(Kind kind, std::initializer_list<const char *> names) const
    {
        QList<qsizetype> out;
        for (qsizetype i = 0; i < report.size(); ++i) {
            for (const char *name : names) {
                // Matching on a slash plus the name keeps gone.txt from matching w-gone.txt:
                // "/index/w-gone.txt" does not end with "/gone.txt". Indices come out in report
                // order.
                if (report.at(i).kind == kind && report.target(i).endsWith(u'/' + QString::fromUtf8(name)))
                    out.append(i);
            }
        }
        return out;
    }

    // Byte prefix of the absolute targets in the index folder, used to build the expected entry
    // blocks.
    QByteArray t() const { return QFile::encodeName(web.tmp.path()) + "/index"; }
    QString indexFile() const { return web.file("index/f_index.htm"); }
    QString workFile() const { return web.file("index/work/f_index.htm"); }

    // Applies the plan and expects exactly the planned files to hold exactly their planned bytes,
    // their scratch copies the same, and every other file to be as it was.
    void expectWrittenAsPlanned(const check::RepairPlan &plan)
    {
        // The expected tree starts as every file now present. Each planned file, and the scratch
        // copy in its folder, is then set to the planned bytes.
        QMap<QString, QByteArray> expected = filesBelow(web.tmp.path());
        for (const check::FileRepair &file : plan.files) {
            expected[file.snapshot.filePath()] = file.content.bytes();
            expected[management_file::scratchPath(file.snapshot.folder())] = file.content.bytes();
        }
        const check::RepairOutcome outcome = check::applyRepair(plan);
        EXPECT_EQ(outcome.message(), QString());
        // Comparing the whole map also catches a file written that the plan did not name.
        EXPECT_EQ(filesBelow(web.tmp.path()), expected);
    }

    CheckWeb web;
    check::Report report;
};

TEST_F(Repair, RemovalWritesExactlyThePreviewedBytes)
{
    // Both chosen problems lie in the index file, so they make one file repair and the question
    // counts two items in one file.
    const check::RepairPlan plan = check::planRemoval(report, chosen(Kind::MissingTarget, {"gone.txt"}) +
                                                                  chosen(Kind::Duplicate, {"plan.txt"}));
    ASSERT_TRUE(plan.refused.isEmpty());
    ASSERT_EQ(plan.files.size(), 1);
    EXPECT_EQ(check::repairQuestion(plan), u(u"2件の項目を1個の管理ファイルから削除します。"));
    // The preview also lists the old entry, whose lower-case link is rewritten into the standard
    // shape with upper-case tags.
    EXPECT_EQ(check::repairPreview(plan),
              web.expand(u"@/index/f_index.htm から削除する項目：\n"
                         u"【@/index/gone.txt】gone\n"
                         u"【@/index/plan.txt】表again\n"
                         u"リンクの書き方を標準の形（大文字のタグ）に揃える項目：\n"
                         u"【@/index/old/f_index.htm】old"));
    // The upper of the two plan.txt entries stays; the lower-case link comes back in the
    // standard shape, as the deletion page writes it.
    const QByteArray t = this->t();
    // Header, then the surviving blocks in their order, then the closing line. The gone.txt block
    // and the lower plan.txt block are absent.
    EXPECT_EQ(plan.files.at(0).content.bytes(),
              fiveLineHeader() +
                  entryBlock(t + "/work/f_index.htm", sjis::shiryo, sjis::bunrui, sjis::bikou) +
                  entryBlock(t + "/plan.txt", "plan", "txt") + entryBlock(t + "/bare/f_index.htm", "bare") +
                  entryBlock(t + "/locked/f_index.htm", "locked") +
                  entryBlock(t + "/old/f_index.htm", "old") + closingLine());
    expectWrittenAsPlanned(plan);
}

TEST_F(Repair, RemovingEveryEntryEmptiesTheFileAndThePreviewSaysSo)
{
    const QByteArray t = this->t();
    // The work file is rewritten to two entries for one absent target, then checked again. Every
    // problem in that file is chosen.
    web.tmp.write("index/work/f_index.htm", fiveLineHeader() + entryBlock(t + "/work/w-gone.txt", "w-gone") +
                                                entryBlock(t + "/work/w-gone.txt", "again") + closingLine());
    const check::Report fresh = *check::checkWeb(web.index, QStringLiteral("/"));
    QList<qsizetype> all;
    for (qsizetype i = 0; i < fresh.size(); ++i) {
        if (fresh.fileOf(i).path == workFile())
            all.append(i);
    }
    const check::RepairPlan plan = check::planRemoval(fresh, all);
    ASSERT_EQ(plan.files.size(), 1);
    EXPECT_EQ(plan.files.at(0).removed.size(), 2);
    EXPECT_TRUE(
        check::repairPreview(plan).endsWith(u(u"（項目が残らないため、この管理ファイルは空になります）")));
    // Removing every entry leaves the file with no bytes at all, not a header-only file, and that
    // empty file is what gets written.
    EXPECT_EQ(plan.files.at(0).content.bytes(), QByteArray());
    check::applyRepair(plan);
    EXPECT_EQ(readBytes(workFile()), QByteArray());
}

TEST_F(Repair, AFileWithABrokenBlockRefusesRemovalAndNothingIsWritten)
{
    const QMap<QString, QByteArray> before = filesBelow(web.tmp.path());
    // gone.txt lies in the index file and w-gone.txt in the work file, which has a broken block.
    // Refusing the work file stops the whole plan: the index file is not written either.
    const check::RepairPlan plan =
        check::planRemoval(report, chosen(Kind::MissingTarget, {"gone.txt", "w-gone.txt"}));
    EXPECT_EQ(plan.refused, (QList<check::Refusal>{{workFile(), check::hasBrokenBlocks}}));
    // The refusal message is a lead line, then each file with a full-width colon and its reason.
    EXPECT_EQ(check::refusalMessage(plan.refused),
              u(u"次の管理ファイルは書き換えられないため、何も書き換えません。\n") + workFile() + u(u"：") +
                  check::hasBrokenBlocks);
    const check::RepairOutcome outcome = check::applyRepair(plan);
    EXPECT_TRUE(outcome.written.isEmpty());
    EXPECT_EQ(filesBelow(web.tmp.path()), before);
}

TEST_F(Repair, AsksWithThePreviewOnlyWhatCanBeWrittenAndWritesOnYes)
{
    const QMap<QString, QByteArray> before = filesBelow(web.tmp.path());
    const check::RepairPlan removal = check::planRemoval(report, chosen(Kind::MissingTarget, {"gone.txt"}));
    const check::RepairPlan broken =
        check::planRemoval(report, chosen(Kind::MissingTarget, {"gone.txt", "w-gone.txt"}));
    struct Case
    {
        const char *name;
        check::RepairPlan plan;
        Outcome refusal; // before any question
    };
    // Each plan here must end before any question. Registration given only missing-target problems
    // has nothing to register, since it takes only the kinds it repairs.
    const Case refusals[] = {
        {"a file that cannot be rewritten", broken, Outcome::refused(check::refusalMessage(broken.refused))},
        {"nothing chosen to remove", check::planRemoval(report, {}),
         Outcome::incomplete(check::nothingChosenForRemoval)},
        {"nothing chosen to register",
         check::planRegistration(report, chosen(Kind::MissingTarget, {"gone.txt"})),
         Outcome::incomplete(check::nothingChosenForRegistration)},
    };
    for (const Case &c : refusals) {
        // An answerer built without an argument says yes; its empty record proves no question was
        // asked.
        RecordedAnswers yes;
        EXPECT_EQ(check::repairChosen(c.plan, yes).outcome(), c.refusal) << c.name;
        EXPECT_TRUE(yes.asked().isEmpty()) << c.name;
    }

    // Declining asks exactly once, with the question, the removal title, the before-change kind
    // and the preview as details, and changes no file.
    RecordedAnswers no(false);
    EXPECT_EQ(check::repairChosen(removal, no).outcome().status, Outcome::Status::Declined);
    ASSERT_EQ(no.asked().size(), 1);
    EXPECT_EQ(no.asked().front().text, check::repairQuestion(removal));
    EXPECT_EQ(no.asked().front().title, check::removalTitle);
    EXPECT_EQ(no.asked().front().kind, Question::Kind::BeforeChange);
    EXPECT_EQ(no.asked().front().details, check::repairPreview(removal));
    EXPECT_EQ(filesBelow(web.tmp.path()), before);

    RecordedAnswers yes;
    const Result<check::RepairOutcome> repaired = check::repairChosen(removal, yes);
    ASSERT_TRUE(repaired.ok());
    // Only the index file is written, since every chosen problem lies there.
    EXPECT_EQ(repaired->written, QStringList{indexFile()});
    EXPECT_TRUE(repaired->outcome().ok());
    EXPECT_NE(readBytes(indexFile()), before.value(indexFile()));
}

TEST_F(Repair, RegistrationWritesExactlyThePreviewedBytes)
{
    const check::RepairPlan plan =
        check::planRegistration(report, chosen(Kind::Unregistered, {"newdir", "stray.txt", "extra.txt"}));
    ASSERT_TRUE(plan.refused.isEmpty());
    ASSERT_EQ(plan.files.size(), 2);
    EXPECT_EQ(check::repairQuestion(plan), u(u"3件を2個の管理ファイルに登録します。"));
    EXPECT_EQ(check::repairPreview(plan),
              web.expand(u"@/index/f_index.htm に登録する項目：\n"
                         u"【@/index/newdir/f_index.htm】newdir　分類：フォルダ　備考：newdir\n"
                         u"【@/index/stray.txt】stray.txt　分類：txtファイル　備考：stray.txt\n"
                         u"管理ファイルのないフォルダ（登録画面で作成できます）：\n"
                         u"@/index/newdir\n"
                         u"\n"
                         u"@/index/work/f_index.htm に登録する項目：\n"
                         u"【@/index/work/extra.txt】extra.txt　分類：txtファイル　備考：extra.txt"));
    const QByteArray t = this->t();
    // New blocks go just before the closing line: the old bytes without that line, the blocks,
    // then the line again.
    EXPECT_EQ(plan.files.at(0).content.bytes(),
              web.indexBytes.chopped(closingLine().size()) +
                  entryBlock(t + "/newdir/f_index.htm", "newdir", folderWord, "newdir") +
                  entryBlock(t + "/stray.txt", "stray.txt", "txt" + fileWord, "stray.txt") + closingLine());
    expectWrittenAsPlanned(plan);

    // Checked again, the names are registered; the new folder link still lacks its management file.
    const check::Report again = *check::checkWeb(web.index, QStringLiteral("/"));
    QStringList kinds;
    for (qsizetype i = 0; i < again.size(); ++i) {
        if (again.at(i).kind == Kind::Unregistered || again.target(i).contains(QStringLiteral("/newdir")))
            kinds << check::kindName(again.at(i).kind) + QStringLiteral(" ") + again.target(i).toString();
    }
    EXPECT_EQ(kinds, QStringList{web.expand(u"missing-index @/index/newdir/f_index.htm")});
}

TEST_F(Repair, ANameThatCannotBeWrittenIsLeftOutAndListed)
{
    // The new name contains é, which registration cannot write. It is left out with é listed, and
    // the count stays at the three other names.
    web.tmp.write(QStringLiteral("index/caf") + QChar(0xE9) + QStringLiteral(".txt"), "x");
    const check::Report fresh = *check::checkWeb(web.index, QStringLiteral("/"));
    QList<qsizetype> all;
    for (qsizetype i = 0; i < fresh.size(); ++i)
        all.append(i);
    const check::RepairPlan plan = check::planRegistration(fresh, all);
    ASSERT_EQ(plan.files.size(), 2);
    EXPECT_EQ(plan.files.at(0).leftOut,
              (QList<bulk_entries::LeftOut>{{QStringLiteral("caf") + QChar(0xE9) + QStringLiteral(".txt"),
                                             QStringList{QString(QChar(0xE9))}}}));
    EXPECT_EQ(plan.entryCount(), 3);
    EXPECT_TRUE(check::repairPreview(plan).contains(
        web.expand(u"@/index/f_index.htm に書けない文字を含むため、登録しないもの：\n") +
        QStringLiteral("caf") + QChar(0xE9) + u(u".txt（é）")));
}

TEST_F(Repair, AFileChangedAfterTheCheckIsRefusedAndNothingIsWritten)
{
    // The same length, other bytes: only the contents tell.
    QByteArray edited = web.indexBytes;
    // Replacing gone with GONE keeps the length, so the refusal has to come from comparing
    // contents.
    edited.replace("gone", "GONE");
    web.tmp.write("index/f_index.htm", edited);
    const QMap<QString, QByteArray> before = filesBelow(web.tmp.path());

    const check::RepairPlan removal = check::planRemoval(report, chosen(Kind::MissingTarget, {"gone.txt"}));
    EXPECT_EQ(removal.refused, (QList<check::Refusal>{{indexFile(), check::changedSinceCheck}}));
    const check::RepairPlan registration =
        check::planRegistration(report, chosen(Kind::Unregistered, {"stray.txt", "extra.txt"}));
    // The registration is refused for the index file alone, yet applyRepair writes nothing, not
    // even the work file.
    EXPECT_EQ(registration.refused, (QList<check::Refusal>{{indexFile(), check::changedSinceCheck}}));
    EXPECT_TRUE(check::applyRepair(registration).written.isEmpty());
    EXPECT_EQ(filesBelow(web.tmp.path()), before);
}

TEST_F(Repair, AFileWrittenAgainWithTheSameBytesAfterTheCheckIsStillRepaired)
{
    // New times, the same content: what the check read is still there.
    web.tmp.write("index/f_index.htm", web.indexBytes);
    const check::RepairPlan plan = check::planRemoval(report, chosen(Kind::MissingTarget, {"gone.txt"}));
    EXPECT_TRUE(plan.refused.isEmpty());
    ASSERT_EQ(plan.files.size(), 1);
    expectWrittenAsPlanned(plan);
}

TEST_F(Repair, AFileChangedAfterThePreviewStopsTheWholeRepair)
{
    const check::RepairPlan plan =
        check::planRegistration(report, chosen(Kind::Unregistered, {"stray.txt", "extra.txt"}));
    ASSERT_EQ(plan.files.size(), 2);
    // The work file is changed after planning, so applyRepair itself finds the change. It writes
    // neither file and reports the refusal as its message.
    web.tmp.write("index/work/f_index.htm", web.workBytes + crlfLines({"<!-- edited -->"}));
    const QMap<QString, QByteArray> before = filesBelow(web.tmp.path());

    const check::RepairOutcome outcome = check::applyRepair(plan);
    EXPECT_TRUE(outcome.written.isEmpty());
    EXPECT_EQ(outcome.refused, (QList<check::Refusal>{{workFile(), check::changedSinceCheck}}));
    EXPECT_EQ(outcome.message(), check::refusalMessage(outcome.refused));
    EXPECT_EQ(filesBelow(web.tmp.path()), before);
}

TEST_F(Repair, EachRepairTakesOnlyTheKindsItRepairs)
{
    QList<qsizetype> all;
    for (qsizetype i = 0; i < report.size(); ++i)
        all.append(i);
    // Each repair ignores problems of the other's kinds, so these plans hold no file.
    EXPECT_EQ(check::planRemoval(report, chosen(Kind::Unregistered, {"stray.txt"})).files.size(), 0);
    EXPECT_EQ(check::planRegistration(report, chosen(Kind::MissingTarget, {"gone.txt"})).files.size(), 0);
    // Everything chosen: the removal takes the missing and repeated entries (and is refused for the
    // file with the broken block); the registration the three names.
    const check::RepairPlan removal = check::planRemoval(report, all);
    EXPECT_EQ(removal.refused.size(), 1);
    EXPECT_EQ(removal.entryCount(), 2);
    // Registration takes the three unregistered names, with none refused.
    EXPECT_EQ(check::planRegistration(report, all).entryCount(), 3);
}

} // namespace
} // namespace kanameda::test
