// Each form a link line takes in files written by hand or by other programs, run through every
// operation that reads or rewrites it: what the entry lists show, what deleting another entry
// writes, what the index tree reads, and what correcting another entry writes. Nothing the user did
// not change may change.

#include "catalogue/cp932.h"
#include "catalogue/snapshot.h"
#include "fixtures/fixtures.h"
#include "fixtures/recorded_answers.h"
#include "pages/auxiliary/entry_correction.h"
#include "pages/deletion/entry_deletion.h"
#include "pages/registration/registration.h"
#include "pages/reordering/composition_tables.h"
#include "pages/tree/index_tree.h"

#include <gtest/gtest.h>

namespace kanameda {
namespace {

using namespace test;

// Joins seven lines with CRLF into one entry's table row and places the link line verbatim, so a
// test can put into the file a link line that no writer of this program would make; the defaults
// "c" and "r" are what the other tests expect to come back unchanged.
QByteArray block(const QByteArray &linkLine, const QByteArray &classification = "c",
                 const QByteArray &remarks = "r")
{
    return crlfLines({"<TR><TD>", linkLine, "</TD><TD>", classification, "</TD><TD>", remarks, "</TD></TR>"});
}

// One row of the table below: a link line as it sits in the file, and what each operation must
// make of it.
struct Form
{
    const char *name;
    // Raw code page 932 bytes, written into the file as they stand; the tests that compare texts
    // turn them into a QString with cp932::decode.
    QByteArray line;
    QString shown;          // the display string every entry list shows
    // Differs from line only for the lower case form, which a deletion of another entry writes
    // back in upper case; every other form must come back byte for byte.
    QByteArray afterDelete; // the line a deletion of another entry writes
    QString treeText;       // the node the tree makes of it; empty: the tree passes it over
};

// Worked examples from the rows: the "<" row shows only "x" in the entry lists, but the tree keeps
// "x<y"; the no "=" row shows an empty target between the brackets; the no ">" row shows the
// target with an empty summary. The "】" row builds its target from sjis::closeBracket bytes, so
// the target itself holds the bracket that the display string also uses.
const Form forms[] = {
    {"standard", "<A HREF=/d/a.txt>a</A>", u(u"【/d/a.txt】a"), "<A HREF=/d/a.txt>a</A>", "a(/d/a.txt)"},
    {"lower case", "<a href=/d/b.txt>b</a>", u(u"【/d/b.txt】b"), "<A HREF=/d/b.txt>b</A>", ""},
    {"hand-edited with leading cells", "<TR><TD><A HREF=/d/8.txt>eight</A>", u(u"【/d/8.txt】eight"),
     "<TR><TD><A HREF=/d/8.txt>eight</A>", "eight(/d/8.txt)"},
    {"\">\" in the target", "<A HREF=/src/a>b.txt>a>b.txt</A>", u(u"【/src/a】b.txt>a>b.txt"),
     "<A HREF=/src/a>b.txt>a>b.txt</A>", "b.txt>a>b.txt(/src/a)"},
    {"\"】\" in the target", "<A HREF=/a" + sjis::closeBracket + "b.txt>s</A>", u(u"【/a】b.txt】s"),
     "<A HREF=/a" + sjis::closeBracket + "b.txt>s</A>", u(u"s(/a】b.txt)")},
    {"\"<\" in the summary", "<A HREF=/c.txt>x<y</A>", u(u"【/c.txt】x"), "<A HREF=/c.txt>x<y</A>",
     "x<y(/c.txt)"},
    {"no \"=\"", "<A HREF /n.txt>n</A>", u(u"【】n"), "<A HREF /n.txt>n</A>", ""},
    {"no \">\"", "<A HREF=/g.txt", u(u"【/g.txt】"), "<A HREF=/g.txt", "(/g.txt)"},
};

// Each test gets a fresh TempFolder and must call write() before it reads folder(), because the
// management file exists only after that call.
class LinkLineForms : public ::testing::TestWithParam<Form>
{
protected:
    // The form's entry between two standard ones, in a folder of its own on the test's drive.
    QByteArray file() const
    {
        // Entry indices in this file are 0 for first, 1 for the form's entry and 2 for last; the
        // deletion and correction tests pick entries by these numbers.
        return fiveLineHeader() + entryBlock("/first.txt", "first") + block(GetParam().line) +
               entryBlock("/last.txt", "last") + closingLine();
    }
    QString folder() const { return drive.file("idx"); }
    QString write() const { return drive.write("idx/f_index.htm", file()); }

    // Its path() also serves as the drive root that buildIndexTree is given.
    TempFolder drive;
};

// Four separate readers load the same file, and none of them may show a different string for the
// form's entry.
TEST_P(LinkLineForms, EveryEntryListShowsTheSameDisplayString)
{
    write();
    const QStringList expected = {u(u"【/first.txt】first"), GetParam().shown, u(u"【/last.txt】last")};
    EXPECT_EQ(deletion::loadEntries(folder())->displayStrings(), expected);
    EXPECT_EQ(auxiliary::loadEntryList(folder())->displayStrings(), expected);
    EXPECT_EQ(reordering::loadSourceList(folder()).rows, expected);
    EXPECT_EQ(management_file::Snapshot::read(folder()).displayStrings(), expected);
}

// Deletes entry 0 and expects the form's block to be the first entry left, written as afterDelete,
// with the last entry and the closing line unchanged.
TEST_P(LinkLineForms, DeletingAnotherEntryKeepsTheLineWhole)
{
    const QString path = write();
    RecordedAnswers yes;
    // The default-constructed answers are named yes and agree to the deletion question.
    const Outcome outcome = deletion::deleteEntries(*deletion::loadEntries(folder()), {0}, yes).outcome();
    ASSERT_EQ(outcome.status, Outcome::Status::Ok);
    EXPECT_EQ(readBytes(path), fiveLineHeader() + block(GetParam().afterDelete) +
                                   entryBlock("/last.txt", "last") + closingLine());
}

// Corrects entry 2 to a new summary with empty classification and remarks; the form's block, which
// the user did not touch, must still hold its original bytes.
TEST_P(LinkLineForms, CorrectingAnotherEntryWritesTheLineByteForByte)
{
    const QString path = write();
    const management_file::EntryList list = *auxiliary::loadEntryList(folder());
    const auxiliary::CorrectionPlan plan =
        auxiliary::planCorrection(list, 2, {QStringLiteral("<A HREF=/last.txt>LAST</A>"), {}, {}});
    ASSERT_EQ(plan.outcome.status, Outcome::Status::Ok);
    ASSERT_TRUE(auxiliary::writeCorrection(list, plan).ok());
    EXPECT_EQ(readBytes(path), fiveLineHeader() + entryBlock("/first.txt", "first") + block(GetParam().line) +
                                   entryBlock("/last.txt", "LAST") + closingLine());
}

// entryToEdit must hand back the whole decoded line for entry 1, not one rebuilt from its target
// and summary; resubmitting that text with only the remarks changed must then write the original
// bytes again.
TEST_P(LinkLineForms, CorrectingTheEntryItselfShowsAndKeepsItsWholeLine)
{
    const QString path = write();
    const management_file::EntryList list = *auxiliary::loadEntryList(folder());
    const Result<auxiliary::EntryTexts> shown = auxiliary::entryToEdit(list, 1);
    ASSERT_TRUE(shown.ok());
    EXPECT_EQ(shown->linkLine, cp932::decode(GetParam().line));
    // Only the remarks are edited: the link line keeps its bytes.
    const auxiliary::CorrectionPlan plan =
        auxiliary::planCorrection(list, 1, {shown->linkLine, shown->classification, QStringLiteral("R")});
    ASSERT_TRUE(auxiliary::writeCorrection(list, plan).ok());
    EXPECT_EQ(readBytes(path), fiveLineHeader() + entryBlock("/first.txt", "first") +
                                   block(GetParam().line, "c", "R") + entryBlock("/last.txt", "last") +
                                   closingLine());
}

// Node 0 is left out; the nodes from 1 on must be exactly first, the form's node if treeText is
// not empty, and last, in file order.
TEST_P(LinkLineForms, TheTreeReadsOnlyWhatBeginsWithTheExactOpening)
{
    write();
    const Result<tree::IndexTree> built = tree::buildIndexTree(folder(), drive.path());
    ASSERT_TRUE(built.ok());
    QStringList texts;
    // qsizetype matches the type that size() is compared against here.
    for (qsizetype node = 1; node < built->size(); ++node)
        texts.append(built->text(node));
    QStringList expected = {QStringLiteral("first(/first.txt)")};
    if (!GetParam().treeText.isEmpty())
        expected.append(GetParam().treeText);
    expected.append(QStringLiteral("last(/last.txt)"));
    EXPECT_EQ(texts, expected);
}

// The duplicate check of bulk registration must read the form's target exactly as LinkLine::read
// does, so both readers agree on what counts as already registered.
TEST_P(LinkLineForms, BulkRegistrationComparesTheWholeTarget)
{
    write();
    const QStringList targets = registration::registeredTargets(management_file::Snapshot::read(folder()));
    ASSERT_EQ(targets.size(), 3);
    EXPECT_EQ(targets.at(1), LinkLine::read(cp932::decode(GetParam().line)).target());
}

// The instances are named by index because the rows' names hold spaces and quotes, which a
// googletest parameter name may not contain.
INSTANTIATE_TEST_SUITE_P(Forms, LinkLineForms, ::testing::ValuesIn(forms),
                         [](const ::testing::TestParamInfo<Form> &info) {
                             return std::to_string(info.index);
                         });

} // namespace
} // namespace kanameda
