/*
 * Tests the tree page's search and path helpers, first on plain text lists and then on trees built
 * from f_index.htm files in a temporary folder. searchDown and searchUp step through node texts in
 * creation order. pathOfNodeText and pathOfResult turn a text into an ItemPath, findEntryNode
 * finds the node of one file's entry, and resolveItemPath places an ItemPath on the current drive.
 */
#include "pages/tree/tree_search.h"

#include "catalogue/drives.h"
#include "catalogue/program_location.h"
#include "fixtures/fixtures.h"
#include "fixtures/printers.h"
#include "pages/tree/index_tree.h"

#include <gtest/gtest.h>

using namespace kanameda;
using namespace kanameda::test;

namespace {

// Creation order of a root whose file lists folder F1, document D1 and folder F2, then the
// children of F1 and of F2.
const QStringList texts = {
    "/data/idx",                 // 0 root
    "Folder one(/w/F1)",         // 1
    "Document one(/doc/D1.txt)", // 2
    "Folder two(/w/F2)",         // 3
    "in one(/w/F1/a.txt)",       // 4
    "in two(/w/F2/b.txt)",       // 5
};

// A selected index of -1 means no selection, and -1 in down or up means no match.
struct SearchCase
{
    const char *name;
    qsizetype selected;
    QString needle;
    qsizetype down;
    qsizetype up;
};

} // namespace

TEST(TreeSearch, StepsInCreationOrderAndNeverTestsTheSelectedNode)
{
    // A search stops at either end without wrapping: going up from F1 (1), only the root is left
    // and it lacks "one", so the result is -1. An empty needle matches any node, so it returns the
    // neighbour, or the first or last node when nothing is selected.
    const SearchCase cases[] = {
        {"no selection starts at the ends", -1, "one", 1, 4},
        {"down from F1 meets D1 before F1's children", 1, "one", 2, -1},
        {"down from D1 goes on to F1's child", 2, "one", 4, 1},
        {"path part matches", -1, "/w/F2", 3, 5},
        {"only the selected node matches", 5, "in two", -1, -1},
        {"letter case counts", -1, "folder", -1, -1},
        {"full and half width differ", -1, QString::fromUtf8("ｆｏｌｄｅｒ"), -1, -1},
        {"empty text: the next node", 2, "", 3, 1},
        {"empty text from no selection", -1, "", 0, 5},
        {"empty text past the ends", 5, "", -1, 4},
        {"empty text before the first", 0, "", 1, -1},
        {"root text", 3, "/data", -1, 0},
    };
    for (const SearchCase &c : cases) {
        EXPECT_EQ(tree::searchDown(texts, c.selected, c.needle), c.down) << c.name;
        EXPECT_EQ(tree::searchUp(texts, c.selected, c.needle), c.up) << c.name;
    }
}

TEST(TreeSearch, EmptyTreeFindsNothing)
{
    for (const QString needle : {"", "x"}) {
        EXPECT_EQ(tree::searchDown(QStringList(), -1, needle), -1);
        EXPECT_EQ(tree::searchUp(QStringList(), -1, needle), -1);
    }
}

TEST(TreeSearch, PathOfANodeTextByTheTextAlone)
{
    struct Case
    {
        QString text;
        tree::ItemPath path;
    };
    // A text without "(" is a path as written, with the flag false. A text with "(" yields the
    // part inside the parentheses, with the flag true.
    const Case cases[] = {
        {"/data/idx", {"/data/idx", false}},
        {"/", {"/", false}},
        {"summary(/w/F1)", {"/w/F1", true}},
        {"drive()", {"", true}},
        {"(/a.txt)", {"/a.txt", true}},
        // Texts with more than one "(" lose their path this way; the tree's own nodes avoid it.
        {"a (b)(/x.txt)", {"/x.tx", true}},
        {"s(/dir (2)/x.txt)", {"2)/x.tx", true}},
        {"unclosed(", {"", true}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(tree::pathOfNodeText(c.text), c.path) << c.text.toStdString();
}

TEST(TreeSearch, AResultTakenFromTheTreeOpensItsNodesOwnPath)
{
    TempFolder drive;
    drive.write("idx/f_index.htm",
                fiveLineHeader() + entryBlock("/dir (2)/x.txt", "s") + entryBlock("/w/f_index.htm", "a (b)") +
                    entryBlock("/f_index.htm", "top") + entryBlock("/c.txt", "cut%!Mrest") + closingLine());
    const auto t = tree::buildIndexTree(drive.path() + "/idx", drive.path());
    ASSERT_TRUE(t.ok());

    struct Case
    {
        QString text;
        tree::ItemPath path;
    };
    // A text found in the tree takes its node's own path: the "a (b)" folder entry opens as "/w",
    // and "cut" keeps /c.txt even though its text lost everything from "%!M". A text not in the
    // tree is read by the text alone.
    const Case cases[] = {
        {drive.path() + "/idx", {drive.path() + "/idx", false}},
        {"s(/dir (2)/x.txt)", {"/dir (2)/x.txt", true}},
        {"a (b)(/w)", {"/w", true}},
        {"top()", {"", true}},
        {"cut", {"/c.txt", true}},
        {"typed(/elsewhere.txt)", {"/elsewhere.txt", true}},
        {"/typed/folder", {"/typed/folder", false}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(tree::pathOfResult(*t, c.text), c.path) << c.text.toStdString();

    // The search walks the built tree's own texts: the cut text "cut" holds no "(" any more.
    EXPECT_EQ(tree::searchDown(t->texts(), -1, "top"), 3);
    EXPECT_EQ(tree::searchUp(t->texts(), -1, "(/"), 2);
    EXPECT_EQ(tree::searchDown(t->texts(), 3, "/"), -1);
}

TEST(TreeSearch, AnEntryOfAManagementFileIsFoundUnderTheNodeOfThatFile)
{
    // One document linked from the root and from two folders: each file's entry has its own node.
    TempFolder drive;
    drive.write("idx/f_index.htm", fiveLineHeader() + entryBlock("/w/f_index.htm", "w") +
                                       entryBlock("/v/f_index.htm", "v") + entryBlock("/d.txt", "d") +
                                       closingLine());
    drive.write("w/f_index.htm", fiveLineHeader() + entryBlock("/d.txt", "d in w") + closingLine());
    drive.write("v/f_index.htm", fiveLineHeader() + entryBlock("/e.txt", "e") +
                                     entryBlock("/d.txt", "d in v") + closingLine());
    const auto t = tree::buildIndexTree(drive.path() + "/idx", drive.path());
    ASSERT_TRUE(t.ok());
    // The first visited file is the root's own, which stands for the root file in the cases.
    const QString root = t->visited().value(0);

    struct Case
    {
        QString file;
        QString target;
        QString text; // of the node found; empty for none
    };
    // A node matches on both file and target, so /d.txt gives three different nodes. An unread
    // file falls back to the first node with that target, and an unknown target gives -1.
    const Case cases[] = {
        {root, "/d.txt", "d(/d.txt)"},
        {"/w/f_index.htm", "/d.txt", "d in w(/d.txt)"},
        {"/v/f_index.htm", "/d.txt", "d in v(/d.txt)"},
        {root, "/v/f_index.htm", "v(/v)"},
        {"/gone/f_index.htm", "/e.txt", "e(/e.txt)"}, // a file the tree did not read: the first node
        {root, "/nowhere.txt", ""},
    };
    for (const Case &c : cases) {
        const qsizetype node = tree::findEntryNode(*t, c.file, c.target);
        EXPECT_EQ(node < 0 ? QString() : t->text(node), c.text)
            << c.file.toStdString() << " " << c.target.toStdString();
    }
}

namespace {

// Two fixed mounts, "/" and a vfat stick, so the drives are the same wherever the test runs.
class FixedVolumes : public VolumeSource
{
public:
    QList<Volume> mountedVolumes() const override
    {
        Volume root;
        root.root = "/";
        Volume stick;
        stick.root = "/media/u/STICK";
        stick.device = "/dev/sdb1";
        stick.fileSystemType = "vfat";
        return {root, stick};
    }
};

} // namespace

TEST(TreeSearch, DrivelessPathsOpenOnTheCurrentDrive)
{
    Drives drives(std::make_unique<FixedVolumes>());
    ProgramLocation location(drives, "/nonexistent-start");

    struct Case
    {
        QString drive;
        tree::ItemPath item;
        QString opened;
    };
    // With the flag true, the path goes under the current drive, with no doubled slash on "/", and
    // an empty path opens the drive itself. With the flag false, the path is left as it is, and a
    // backslash stays as written.
    const Case cases[] = {
        {"/", {"/doc/a.txt", true}, "/doc/a.txt"},
        {"/media/u/STICK", {"/doc/a.txt", true}, "/media/u/STICK/doc/a.txt"},
        {"/media/u/STICK", {"", true}, "/media/u/STICK"},
        {"/", {"", true}, "/"},
        {"/media/u/STICK", {"/media/u/STICK/idx", false}, "/media/u/STICK/idx"},
        {"/", {"/odd\\name.txt", true}, "/odd\\name.txt"},
    };
    for (const Case &c : cases) {
        location.setCurrent(c.drive, c.drive + "/nonexistent-folder");
        EXPECT_EQ(tree::resolveItemPath(c.item, location), c.opened) << c.item.path.toStdString();
    }
}
