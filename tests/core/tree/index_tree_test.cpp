#include "pages/tree/index_tree.h"

#include "catalogue/bytes_in_flight.h"
#include "catalogue/cp932.h"
#include "catalogue/file_replace.h"
#include "catalogue/link_line.h"
#include "catalogue/snapshot.h"
#include "fixtures/fixtures.h"
#include "fixtures/printers.h"
#include "fixtures/unreadable_files.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

using namespace kanameda;
using namespace kanameda::test;
using tree::IndexTree;
using tree::NodeKind;

namespace {

void expectSame(const IndexTree &a, const IndexTree &b)
{
    ASSERT_EQ(a.size(), b.size());
    for (qsizetype i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a.text(i), b.text(i));
        EXPECT_EQ(a.key(i), b.key(i));
        EXPECT_EQ(a.parent(i), b.parent(i));
        EXPECT_EQ(a.path(i), b.path(i));
        EXPECT_EQ(a.kind(i), b.kind(i));
    }
    EXPECT_EQ(a.visited(), b.visited());
}

// A catalogue on a scripted drive: the temporary folder plays the volume root, so links are
// written drive-less ("/idx/f_index.htm") as on a mounted stick.
class Catalogue
{
public:
    QString drive() const { return m_drive.path(); }
    QString folder(const QString &relative) const { return m_drive.makeFolder(relative); }

    // A management file as this program writes it: the five-line header, the blocks, the closing line.
    void index(const QString &relative, const QByteArray &blocks) const
    {
        const QString file = relative.isEmpty() ? QStringLiteral("f_index.htm") : relative + "/f_index.htm";
        m_drive.write(file, fiveLineHeader() + blocks + closingLine());
    }
    void raw(const QString &relative, const QByteArray &bytes) const { m_drive.write(relative, bytes); }

    // The tree built on the calling thread alone; built again with one and with several reading
    // threads, it must come out the same, node for node.
    IndexTree build(const QString &relative) const
    {
        const auto built = tree::buildIndexTree(folder(relative), drive(), {-1, nullptr});
        EXPECT_TRUE(built.ok());
        for (const int readers : {1, 3}) {
            const auto threaded = tree::buildIndexTree(folder(relative), drive(), {readers, nullptr});
            EXPECT_TRUE(threaded.ok());
            if (built.ok() && threaded.ok())
                expectSame(*built, *threaded);
        }
        return built.ok() ? *built : IndexTree();
    }

private:
    TempFolder m_drive;
};

QByteArray folderLink(const QByteArray &folder, const QByteArray &summary)
{
    return entryBlock(folder + "/f_index.htm", summary, "bunrui", "bikou");
}

QByteArray documentLink(const QByteArray &path, const QByteArray &summary)
{
    return entryBlock(path, summary);
}

// "parent key > key : text [image/expanded image]" per node, in creation order.
QStringList describe(const IndexTree &t)
{
    QStringList out;
    for (qsizetype i = 0; i < t.size(); ++i)
        out << QStringLiteral("%1 > %2 : %3 [%4/%5]")
                   .arg(t.parentKey(i), t.key(i), t.text(i), t.image(i), t.expandedImage(i));
    return out;
}

QStringList textsOf(const IndexTree &t)
{
    QStringList out;
    for (qsizetype i = 0; i < t.size(); ++i)
        out << t.text(i);
    return out;
}

// The children of node, as texts, through the child runs the model uses.
QStringList childTexts(const IndexTree &t, qsizetype node)
{
    QStringList out;
    for (qsizetype c = t.firstChild(node); c < t.firstChild(node) + t.childCount(node); ++c) {
        EXPECT_EQ(t.parent(c), node);
        EXPECT_EQ(t.row(c), c - t.firstChild(node));
        out << t.text(c);
    }
    return out;
}

} // namespace

TEST(IndexTree, NodesKeysTextsAndImagesInBreadthFirstCreationOrder)
{
    Catalogue c;
    c.index("idx", folderLink("/w/F1", "F1") + documentLink("/doc/D1.txt", "D1") + folderLink("/w/F2", "F2"));
    c.index("w/F1", documentLink("/w/F1/a.txt", "A") + folderLink("/w/F1/G", "G"));
    c.index("w/F2", documentLink("/w/F2/b.txt", "B"));
    c.index("w/F1/G", documentLink("/w/F1/G/c.txt", "C"));

    const IndexTree t = c.build("idx");
    const QString root = c.drive() + "/idx";
    EXPECT_EQ(describe(t), QStringList({
                               " > " + root + " : " + root + " [closed/open]",
                               root + " > AA : F1(/w/F1) [closed/open]",
                               root + " >  : D1(/doc/D1.txt) [leaf/]",
                               root + " > AB : F2(/w/F2) [closed/open]",
                               "AA >  : A(/w/F1/a.txt) [leaf/]",
                               "AA > AC : G(/w/F1/G) [closed/open]",
                               "AB >  : B(/w/F2/b.txt) [leaf/]",
                               "AC >  : C(/w/F1/G/c.txt) [leaf/]",
                           }));
    EXPECT_EQ(t.visited(), QStringList({"/idx/f_index.htm", "/w/F1/f_index.htm", "/w/F2/f_index.htm",
                                        "/w/F1/G/f_index.htm"}));
    EXPECT_EQ(childTexts(t, 0), QStringList({"F1(/w/F1)", "D1(/doc/D1.txt)", "F2(/w/F2)"}));
    EXPECT_EQ(childTexts(t, 1), QStringList({"A(/w/F1/a.txt)", "G(/w/F1/G)"}));
    EXPECT_EQ(t.path(0), root);
    EXPECT_EQ(t.path(1), "/w/F1");
    EXPECT_EQ(t.path(2), "/doc/D1.txt");
    EXPECT_EQ(t.kind(0), NodeKind::Root);
}

TEST(IndexTree, FolderWithoutManagementFileGivesNoTree)
{
    Catalogue c;
    c.folder("empty");
    c.folder("dir/f_index.htm"); // a folder of that name is no management file
    c.raw("upper/F_INDEX.HTM", fiveLineHeader());
    for (const QString folder : {"empty", "dir", "upper", "missing"})
        EXPECT_FALSE(tree::buildIndexTree(c.drive() + "/" + folder, c.drive()).ok()) << folder.toStdString();
}

TEST(IndexTree, EmptyOrHeaderOnlyFileGivesTheRootAlone)
{
    Catalogue c;
    c.raw("a/f_index.htm", QByteArray());
    c.index("b", QByteArray());
    for (const QString folder : {"a", "b"}) {
        const IndexTree t = c.build(folder);
        ASSERT_EQ(t.size(), 1);
        EXPECT_EQ(t.text(0), c.drive() + "/" + folder);
        EXPECT_EQ(t.childCount(0), 0);
    }
}

TEST(IndexTree, KeyCounterRunsOnAcrossFilesAndThe27thFolderLinkGetsBA)
{
    Catalogue c;
    QByteArray rootBlocks;
    for (int i = 0; i < 25; ++i)
        rootBlocks += folderLink("/f" + QByteArray::number(i), "f" + QByteArray::number(i));
    rootBlocks += folderLink("/sub", "sub"); // the 26th: AZ
    c.index("idx", rootBlocks);
    c.index("f0", folderLink("/g", "g") + documentLink("/g.txt", "doc"));
    c.index("sub", folderLink("/h", "h"));

    const IndexTree t = c.build("idx");
    QStringList keys;
    for (qsizetype i = 1; i < t.size(); ++i)
        keys << t.key(i);
    EXPECT_EQ(keys.size(), 29);
    EXPECT_EQ(keys.at(0), "AA");
    EXPECT_EQ(keys.at(25), "AZ");
    EXPECT_EQ(t.text(27), "g(/g)"); // the first folder link of f0's file
    EXPECT_EQ(keys.at(26), "BA");
    EXPECT_EQ(keys.at(27), "");
    EXPECT_EQ(keys.at(28), "BB"); // sub's file, read after f0's
    EXPECT_EQ(t.parentKey(29), "AZ");
}

TEST(IndexTree, FolderKeysAfterZZKeepRisingAndStayUnique)
{
    struct Case
    {
        qint64 n;
        QString key;
    };
    const Case cases[] = {
        {0, "AA"},   {1, "AB"},    {25, "AZ"},
        {26, "BA"},  {675, "ZZ"},  {676, "[A"},
        {677, "[B"}, {702, "\\A"}, {(0xD7FF - 65) * 26 + 25, QString(QChar(0xD7FF)) + "Z"},
    };
    for (const Case &k : cases)
        EXPECT_EQ(tree::folderKey(k.n), k.key) << k.n;

    // Around the surrogates and beyond the first plane, every counter value has its own key.
    QSet<QString> seen;
    for (qint64 base : {qint64(0), qint64(0xD700 - 65) * 26, qint64(0xFF00 - 65) * 26}) {
        for (qint64 n = base; n < base + 26 * 600; ++n) {
            const QString key = tree::folderKey(n);
            EXPECT_FALSE(seen.contains(key)) << n;
            EXPECT_FALSE(key.front().isLowSurrogate());
            seen.insert(key);
        }
    }
}

TEST(IndexTree, LinkBackToTheRootEndsTheWalk)
{
    Catalogue c;
    c.index("idx", folderLink("/sub", "sub") + documentLink("/r.txt", "r"));
    c.index("sub", folderLink("/idx", "back") + documentLink("/s.txt", "s"));

    const IndexTree t = c.build("idx");
    EXPECT_EQ(textsOf(t),
              QStringList({c.drive() + "/idx", "sub(/sub)", "r(/r.txt)", "back(/idx)", "s(/s.txt)"}));
    EXPECT_EQ(t.childCount(3), 0);
    EXPECT_EQ(t.visited(), QStringList({"/idx/f_index.htm", "/sub/f_index.htm"}));
}

TEST(IndexTree, TheRootFileUnderAnotherSpellingIsReadOnceMore)
{
    // Comparisons are exact: a second spelling of the root's management file (here a link to its
    // folder) is a file not yet read, so its entries appear again; their folder nodes stay
    // childless since their files were read already.
    Catalogue c;
    c.index("idx", folderLink("/sub", "sub"));
    c.index("sub", folderLink("/IDX", "back") + documentLink("/s.txt", "s"));
    ASSERT_TRUE(QFile::link(c.drive() + "/idx", c.drive() + "/IDX"));

    const IndexTree t = c.build("idx");
    EXPECT_EQ(describe(t).mid(1), QStringList({
                                      c.drive() + "/idx > AA : sub(/sub) [closed/open]",
                                      "AA > AB : back(/IDX) [closed/open]",
                                      "AA >  : s(/s.txt) [leaf/]",
                                      "AB > AC : sub(/sub) [closed/open]",
                                  }));
    EXPECT_EQ(t.childCount(4), 0);
    EXPECT_EQ(t.visited(), QStringList({"/idx/f_index.htm", "/sub/f_index.htm", "/IDX/f_index.htm"}));
}

TEST(IndexTree, OnlyTheFirstOfTwoLinksToOneFileGetsChildren)
{
    Catalogue c;
    c.index("idx", folderLink("/a", "a1") + folderLink("/b", "b"));
    c.index("b", folderLink("/a", "a2"));
    c.index("a", documentLink("/a/x.txt", "x"));

    const IndexTree t = c.build("idx");
    EXPECT_EQ(describe(t).mid(1), QStringList({
                                      c.drive() + "/idx > AA : a1(/a) [closed/open]",
                                      c.drive() + "/idx > AB : b(/b) [closed/open]",
                                      "AA >  : x(/a/x.txt) [leaf/]",
                                      "AB > AC : a2(/a) [closed/open]",
                                  }));
    EXPECT_EQ(t.childCount(4), 0);
}

TEST(IndexTree, LinkToADriveRootsFileGivesAnEmptyFolderPath)
{
    Catalogue c;
    c.index("", documentLink("/top.txt", "top"));
    c.index("idx", folderLink("", "drive"));

    const IndexTree t = c.build("idx");
    EXPECT_EQ(textsOf(t), QStringList({c.drive() + "/idx", "drive()", "top(/top.txt)"}));
    EXPECT_EQ(t.path(1), "");
    EXPECT_EQ(t.visited(), QStringList({"/idx/f_index.htm", "/f_index.htm"}));
}

TEST(IndexTree, TreeOfADriveRoot)
{
    Catalogue c;
    c.index("", documentLink("/top.txt", "top"));
    const auto t = tree::buildIndexTree(c.drive(), c.drive());
    ASSERT_TRUE(t.ok());
    EXPECT_EQ(t->key(0), c.drive());
    EXPECT_EQ(t->visited(), QStringList({"/f_index.htm"}));
    EXPECT_EQ(t->size(), 2);
}

TEST(IndexTree, PercentBangInATextCutsItAndItsTagDecidesTheNode)
{
    Catalogue c;
    c.index("idx", documentLink("/1.txt", "plain") +         // a document node
                       documentLink("/2.txt", "cut%!here") + // no node: the tag "h" is no tag
                       documentLink("/3.txt", "doc%!Mx") +   // a document node "doc"
                       folderLink("/f4", "fold%!Fx") +       // a folder node "fold" keeping its key
                       folderLink("/f5", "gone%!Mx") + // a document node: its file's nodes have no parent
                       documentLink("/6.txt", "keyed%!Fx") + // a keyed node "keyed" with the key "!M"
                       documentLink("/7.txt", "again%!Fx") + // refused: the key "!M" is taken
                       folderLink("/f8", "after"));
    c.index("f4", documentLink("/f4/in.txt", "in4"));
    c.index("f5", folderLink("/f9", "in5") + documentLink("/f5/in.txt", "doc5"));
    c.index("f9", documentLink("/f9/in.txt", "in9"));
    c.index("f8", documentLink("/f8/in.txt", "in8"));

    const IndexTree t = c.build("idx");
    EXPECT_EQ(describe(t).mid(1), QStringList({
                                      c.drive() + "/idx >  : plain(/1.txt) [leaf/]",
                                      c.drive() + "/idx >  : doc [leaf/]",
                                      c.drive() + "/idx > AA : fold [closed/open]",
                                      c.drive() + "/idx >  : gone [leaf/]",
                                      c.drive() + "/idx > !M : keyed [closed/open]",
                                      c.drive() + "/idx > AC : after(/f8) [closed/open]",
                                      "AA >  : in4(/f4/in.txt) [leaf/]",
                                      "AC >  : in8(/f8/in.txt) [leaf/]",
                                  }));
    // The file behind the lost node is still read, and its folder link still takes a key (AD).
    EXPECT_EQ(t.visited(), QStringList({"/idx/f_index.htm", "/f4/f_index.htm", "/f5/f_index.htm",
                                        "/f8/f_index.htm", "/f9/f_index.htm"}));
    // A cut text still opens its own item.
    EXPECT_EQ(t.path(2), "/3.txt");
    EXPECT_EQ(t.path(3), "/f4");
}

TEST(IndexTree, OnlyLinkLinesOpenedExactlyWithCapitalHrefCount)
{
    Catalogue c;
    c.raw("idx/f_index.htm", fiveLineHeader() +
                                 crlfLines({
                                     "<a href=/lower.txt>lower</a>",
                                     "<A href=/mixed.txt>mixed</A>",
                                     "<A  HREF=/spaced.txt>spaced</A>",
                                     "<A HREF=/upper.txt>upper</A>",
                                     "remarks mention HREF but are no link",
                                 }) +
                                 closingLine());
    EXPECT_EQ(textsOf(c.build("idx")).mid(1), QStringList({"upper(/upper.txt)"}));
}

TEST(IndexTree, DocumentWhoseSummaryHoldsTheManagementFileNameCountsAsAFolderLink)
{
    Catalogue c;
    c.index("idx", documentLink("/doc/a.htm", "see f_index.htm") + documentLink("/b.txt", "b"));
    c.raw("doc/a.htm", fiveLineHeader() + documentLink("/inside.txt", "inside") + closingLine());

    const IndexTree t = c.build("idx");
    EXPECT_EQ(describe(t).mid(1), QStringList({
                                      c.drive() + "/idx > AA : see f_index.htm(/doc/a.htm>see) [closed/open]",
                                      c.drive() + "/idx >  : b(/b.txt) [leaf/]",
                                      "AA >  : inside(/inside.txt) [leaf/]",
                                  }));
    // The pending target is cut after its first ".htm": the document itself is read as a file.
    EXPECT_EQ(t.visited(), QStringList({"/idx/f_index.htm", "/doc/a.htm"}));
}

TEST(IndexTree, MalformedLinkLinesGiveWhatTheyHoldAndTheBuildGoesOn)
{
    struct Case
    {
        QByteArray line;
        QString text;
    };
    const Case cases[] = {
        {"<A HREF=/no/close.txt", "(/no/close.txt)"},
        {"<A HREF=/no/end.txt>summary", "summary(/no/end.txt)"},
        {"<A HREF=/only/end.txt</A>", "(/only/end.txt</A)"}, // the first ">" closes the target
        {"<A HREF=f_index.htm>bare</A>", "bare()"},
        {"<A HREF=", "()"},
        {"<TR><TD><A HREF=/one/line.txt>oneline</A></TD>", "oneline(/one/line.txt)"},
        // Stray lead bytes of code page 932 keep their place and never swallow the line end.
        {"\x81<A HREF=/lead.txt>lead</A>", "lead(/lead.txt)"},
        {"<A HREF=/tail.txt>tail</A>\x81", "tail(/tail.txt)"},
        {"<A HREF=/mid.txt>a\x81</A>", QString("a") + QChar(0xDC81) + "(/mid.txt)"},
    };
    for (const Case &k : cases) {
        Catalogue c;
        c.raw("idx/f_index.htm", crlfLines({k.line, "<A HREF=/next.txt>next</A>"}));
        EXPECT_EQ(textsOf(c.build("idx")).mid(1), QStringList({k.text, "next(/next.txt)"}))
            << k.line.constData();
    }
}

TEST(IndexTree, MissingOrUnreadableLinkedFilesYieldNoRowsButCountAsVisited)
{
    Catalogue c;
    c.index("idx", folderLink("/gone", "gone") + folderLink("/dir", "dir") + folderLink("/ok", "ok"));
    c.folder("dir/f_index.htm"); // a folder where the file should be
    c.index("ok", documentLink("/ok/x.txt", "x"));

    const IndexTree t = c.build("idx");
    EXPECT_EQ(textsOf(t).mid(1), QStringList({"gone(/gone)", "dir(/dir)", "ok(/ok)", "x(/ok/x.txt)"}));
    EXPECT_EQ(t.visited(),
              QStringList({"/idx/f_index.htm", "/gone/f_index.htm", "/dir/f_index.htm", "/ok/f_index.htm"}));
}

TEST(IndexTree, NamesThatAreNoOrdinaryFileNeverHoldTheBuild)
{
    // A pipe would wait for a writer if it were opened for reading; a device or a link to one
    // may never end; a file past the size bound (sparse here) would take the memory. None of them
    // is read: their folder nodes stay childless.
    Catalogue c;
    c.index("idx", folderLink("/pipe", "pipe") + folderLink("/zero", "zero") +
                       folderLink("/dangling", "dangling") + folderLink("/huge", "huge") +
                       folderLink("/ok", "ok"));
    c.folder("huge");
    QFile huge(c.drive() + "/huge/f_index.htm");
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.resize(management_file::maxFileBytes + 1));
    huge.close();
    c.folder("pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(c.drive() + "/pipe/f_index.htm").constData(), 0644), 0);
    c.folder("zero");
    ASSERT_EQ(::symlink("/dev/zero", QFile::encodeName(c.drive() + "/zero/f_index.htm").constData()), 0);
    c.folder("dangling");
    ASSERT_EQ(::symlink("nowhere", QFile::encodeName(c.drive() + "/dangling/f_index.htm").constData()), 0);
    c.index("ok", documentLink("/ok/x.txt", "x"));

    const IndexTree t = c.build("idx");
    EXPECT_EQ(textsOf(t).mid(1), QStringList({"pipe(/pipe)", "zero(/zero)", "dangling(/dangling)",
                                              "huge(/huge)", "ok(/ok)", "x(/ok/x.txt)"}));
}

TEST(IndexTree, ARootFileThatCannotBeReadIsSaidSo)
{
    Catalogue c;
    c.index("idx", documentLink("/a.txt", "a"));
    UnreadableManagementFiles calls;
    const file_replace::ScopedSystemCalls seam(calls);
    const Outcome unreadable = tree::buildIndexTree(c.folder("idx"), c.drive()).outcome();
    EXPECT_EQ(unreadable.status, Outcome::Status::IoError);
    EXPECT_TRUE(unreadable.message.contains(QStringLiteral("/idx/f_index.htm")))
        << unreadable.message.toStdString();
}

TEST(IndexTree, ACancelledBuildGivesNoTreeWhenEverItIsCancelled)
{
    Catalogue c;
    QByteArray root;
    for (int i = 0; i < 40; ++i) {
        const QByteArray name = "/f" + QByteArray::number(i);
        root += folderLink(name, "f" + QByteArray::number(i));
        c.index(name.mid(1), documentLink(name + "/x.txt", "x") + folderLink("/idx", "back"));
    }
    c.index("idx", root);
    for (const int readers : {-1, 2}) {
        // Before it starts.
        web::WalkProgress atOnce;
        atOnce.cancel();
        EXPECT_FALSE(tree::buildIndexTree(c.folder("idx"), c.drive(), {readers, &atOnce}).ok());

        // Midway: cancelled as the sixth file is opened, on whichever thread reads it.
        web::WalkProgress midway;
        class CancelAtSixthOpen : public file_replace::SystemCalls
        {
        public:
            explicit CancelAtSixthOpen(web::WalkProgress &progress) : m_progress(progress) {}
            int open(const char *path, int flags, mode_t mode) override
            {
                if (++m_opens == 6)
                    m_progress.cancel();
                return SystemCalls::open(path, flags, mode);
            }

        private:
            web::WalkProgress &m_progress;
            std::atomic<int> m_opens{0};
        } calls(midway);
        {
            const file_replace::ScopedSystemCalls seam(calls);
            EXPECT_FALSE(tree::buildIndexTree(c.folder("idx"), c.drive(), {readers, &midway}).ok())
                << "a cancelled build hands over no partial tree";
        }

        // After the end: the tree stands, with what the progress said.
        web::WalkProgress afterwards;
        const auto whole = tree::buildIndexTree(c.folder("idx"), c.drive(), {readers, &afterwards});
        afterwards.cancel();
        ASSERT_TRUE(whole.ok());
        EXPECT_EQ(whole->size(), 1 + 40 * 3);
        EXPECT_EQ(afterwards.filesRead(), 41);
        EXPECT_EQ(afterwards.itemsFound(), whole->size());
    }
}

TEST(IndexTree, AFileThatDisappearsWhileTheLevelIsReadGivesNoChildren)
{
    // The files of one level are read ahead of the nodes made from them; one removed meanwhile
    // reads as missing, as it would have had it gone before the build.
    Catalogue c;
    QByteArray root;
    for (int i = 0; i < 30; ++i)
        root += folderLink("/g" + QByteArray::number(i), "g" + QByteArray::number(i));
    c.index("idx", root);
    for (int i = 0; i < 30; ++i)
        c.index("g" + QString::number(i), documentLink("/g" + QByteArray::number(i) + "/y.txt", "y"));
    web::WalkProgress progress;
    std::thread remover([&] {
        while (progress.filesRead() < 2)
            std::this_thread::yield();
        QFile::remove(c.drive() + "/g29/f_index.htm");
    });
    const auto built = tree::buildIndexTree(c.folder("idx"), c.drive(), {2, &progress});
    remover.join();
    ASSERT_TRUE(built.ok());
    // Every other folder got its child; g29 either read before its removal or childless.
    EXPECT_GE(built->size(), 1 + 30 + 29);
    EXPECT_LE(built->size(), 1 + 30 + 30);
}

TEST(IndexTree, CodePage932TextsAndLineEndings)
{
    using namespace kanameda::test::sjis;
    Catalogue c;
    // 表 ends in the byte of "\" and 設計 holds bytes that look like ASCII letters.
    const QByteArray folder = "/" + hyo + sekkei;
    c.raw("idx/f_index.htm", "<A HREF=" + folder + "/f_index.htm>" + sekkei + shiryo + "</A>\n" +
                                 "<A HREF=/" + hyo + ".txt>" + hyo + dai2han + "</A>"); // LF, no last ending
    c.raw(QString::fromUtf8("\xe8\xa1\xa8\xe8\xa8\xad\xe8\xa8\x88") + "/f_index.htm",
          crlfLines({"<A HREF=/x.txt>" + sekkeizu + "</A>"}));

    const IndexTree t = c.build("idx");
    EXPECT_EQ(textsOf(t).mid(1),
              QStringList({QString::fromUtf8("設計資料(/表設計)"), QString::fromUtf8("表第2版(/表.txt)"),
                           QString::fromUtf8("設計図(/x.txt)")}));
}

TEST(IndexTree, RootOnTheSystemDriveUsesAbsoluteLinks)
{
    TempFolder tmp;
    const QByteArray sub = QFile::encodeName(tmp.path() + "/sub");
    tmp.write("idx/f_index.htm", fiveLineHeader() + folderLink(sub, "sub") + closingLine());
    tmp.write("sub/f_index.htm", fiveLineHeader() + documentLink("/x.txt", "x") + closingLine());

    const auto t = tree::buildIndexTree(tmp.path() + "/idx", "/");
    ASSERT_TRUE(t.ok());
    EXPECT_EQ(t->visited(), QStringList({tmp.path() + "/idx/f_index.htm", tmp.path() + "/sub/f_index.htm"}));
    EXPECT_EQ(textsOf(*t).mid(1), QStringList({"sub(" + tmp.path() + "/sub)", "x(/x.txt)"}));
}

// The readers find a link line's parts among its bytes; the general reading decodes the whole line
// first. Each line here must give the node the general reading gives it: bytes that look like
// ASCII inside two-byte characters, bytes that form no character, and parts that are missing.
TEST(IndexTree, LinkLinesGiveTheNodesTheGeneralReadingGives)
{
    using namespace kanameda::test::sjis;
    const QByteArray lines[] = {
        "<A HREF=/w/" + hyo + "/" + sekkei + ".txt>" + sekkei + shiryo +
            "</A>",                                                  // "\" and letters as second bytes
        "<A HREF=/" + hyo + sekkei + "/f_index.htm>" + hyo + "</A>", // folder link
        "<A HREF=/" + sekkei + "f_index.htm>x</A>", // its name right after a two-byte character
        "<A HREF=/x\x83"
        "f_index.htm>x</A>",                               // "f" as the second byte of a character
        "<A HREF=f_index.htm>at once</A>",                 // nothing before the name
        "<A HREF=/d/a.txt>see f_index.htm</A>",            // the name in the summary
        "<A HREF=/d/b\x88>lead byte before \">\"\x88</A>", // lone lead bytes before ">" and "</A>"
        "<A HREF=/d/\x80\xa0\xfd.txt>\xb1\xb2\xb3</A>",    // bytes of no character, half-width kana
        "<A HREF=/d/c.txt>no closing",                     // no "</A>"
        "<A HREF=/d/no close at all",                      // no ">"
        "<A HREF=>empty target</A>",                       // no target
        "<TR><TD><A HREF=/d/e.txt>after cells</A><A HREF=/d/f.txt>twice</A>", // two openings
        "<A HREF=/d/a%20b.txt>per%cent</A>",                                  // "%" that cuts nothing
        "<A HREF=/d/g.txt>in\rside</A>",          // a carriage return inside the line
        "<A HREF=noslash.txt>no folder part</A>", // no "/"
    };
    Catalogue c;
    QByteArray bytes = fiveLineHeader();
    for (const QByteArray &line : lines)
        bytes += "<TR><TD>\r\n" + line + "\r\n</TD></TR>\r\n";
    bytes += "<A HREF=/d/last.txt>" + hyo + "\x88"; // the file's last line, without a line ending
    c.raw("idx/f_index.htm", bytes);

    const IndexTree t = c.build("idx");
    QList<QByteArray> all(std::begin(lines), std::end(lines));
    all.append("<A HREF=/d/last.txt>" + hyo + "\x88");
    ASSERT_EQ(t.size(), all.size() + 1);
    for (qsizetype i = 0; i < all.size(); ++i) {
        const QString line = cp932::decode(all.at(i));
        const LinkLine::TreeReading general = LinkLine::readForTree(line);
        const qsizetype node = i + 1;
        SCOPED_TRACE(line.toStdString());
        EXPECT_EQ(t.text(node), general.summary.toString() + "(" + general.path.toString() + ")");
        EXPECT_EQ(t.path(node), general.path.toString());
        EXPECT_EQ(t.kind(node), general.isFolder ? NodeKind::Folder : NodeKind::Document);
        EXPECT_EQ(t.parent(node), 0);
    }
    // The folder links are followed as the general reading gives their targets.
    QStringList followed = {"/idx/f_index.htm"};
    for (const QByteArray &line : all) {
        const QString text = cp932::decode(line);
        const LinkLine::TreeReading general = LinkLine::readForTree(text);
        const QString file = web::fileOfLink(general.pendingTarget.toString());
        if (general.isFolder && !followed.contains(file))
            followed << file;
    }
    EXPECT_EQ(t.visited(), followed);
}

// A file's texts go into the tree's store in one piece where a block has room for them, one by one
// where they are more than a block holds; many files fill block after block.
TEST(IndexTree, TextsOfFilesLargerThanABlockAndOfManyFiles)
{
    Catalogue c;
    QByteArray root;
    QStringList expected;
    for (int f = 0; f < 40; ++f) {
        const QByteArray folder = "/w/" + QByteArray::number(f);
        root += folderLink(folder, "folder " + QByteArray::number(f));
        QByteArray blocks;
        // The first file holds some 100,000 characters of texts, more than a block's 65,536.
        const int entries = f == 0 ? 1500 : 60;
        for (int e = 0; e < entries; ++e) {
            const QByteArray name = QByteArray::number(f) + "-" + QByteArray::number(e);
            const QByteArray summary = "summary of a document of some length " + name;
            blocks += documentLink(folder + "/" + name + ".txt", summary);
        }
        c.index(QString::fromLatin1(folder.mid(1)), blocks);
    }
    c.index("idx", root);
    for (int f = 0; f < 40; ++f)
        expected << QStringLiteral("folder %1(/w/%1)").arg(f);
    for (int f = 0; f < 40; ++f) {
        for (int e = 0; e < (f == 0 ? 1500 : 60); ++e)
            expected << QStringLiteral("summary of a document of some length %1-%2(/w/%1/%1-%2.txt)")
                            .arg(f)
                            .arg(e);
    }

    const IndexTree t = c.build("idx");
    EXPECT_EQ(textsOf(t).mid(1), expected);
    EXPECT_EQ(t.path(t.size() - 1), "/w/39/39-59.txt");
}

namespace {

// Real system calls that, at every read of a file, note what the readers of the walk hold.
class ReadsInFlight : public file_replace::SystemCalls
{
public:
    ssize_t read(int fd, void *data, size_t size) override
    {
        if (const web::BytesInFlight *budget = web::BytesInFlight::ofThisThread()) {
            const qint64 held = budget->held();
            const qint64 mine = web::BytesInFlight::heldByThisThread();
            qint64 most = m_most.load();
            while (held > most && !m_most.compare_exchange_weak(most, held)) {
            }
            if (held > budget->bound() && held != mine)
                ++m_overBound; // a file over the bound must be read alone
        }
        // Other readers get the processor meanwhile, as a slow disk would let them.
        for (int i = 0; i < 20; ++i)
            std::this_thread::yield();
        return SystemCalls::read(fd, data, size);
    }

    std::atomic<qint64> m_most{0};
    std::atomic<int> m_overBound{0};
};

} // namespace

// However many readers there are, the bytes of the files they hold stay under the bound; a file
// larger than the bound is still read, alone.
TEST(IndexTree, ReadersHoldNoMoreBytesThanTheBoundAndReadALargerFileAlone)
{
    Catalogue c;
    QByteArray root;
    const QByteArray remarks(400, 'r');
    for (int f = 0; f < 24; ++f) {
        const QByteArray folder = "/w/" + QByteArray::number(f);
        root += folderLink(folder, "folder");
        QByteArray blocks;
        // Files of some 40 KB, two of which hold more than the bound; the last one of some 200 KB.
        for (int e = 0; e < (f == 23 ? 500 : 90); ++e)
            blocks += entryBlock(folder + "/" + QByteArray::number(e) + ".txt", "doc", "c", remarks);
        c.index(QString::fromLatin1(folder.mid(1)), blocks);
    }
    c.index("idx", root);
    const qint64 bound = 64 * 1024;

    ReadsInFlight calls;
    const file_replace::ScopedSystemCalls scope(calls);
    web::WalkOptions options{4, nullptr};
    options.maxBytesInFlight = bound;
    const auto bounded = tree::buildIndexTree(c.folder("idx"), c.drive(), options);
    ASSERT_TRUE(bounded.ok());
    EXPECT_EQ(bounded->size(), 1 + 24 + 23 * 90 + 500);
    EXPECT_EQ(calls.m_overBound.load(), 0);
    EXPECT_GT(calls.m_most.load(), bound); // the large file was read
}

// A reader waits while what it asks for would lift the total over the bound, and goes on as soon
// as the others give back; what it asks beyond the bound it gets once it holds the budget alone.
TEST(BytesInFlight, AReaderWaitsForRoomUnlessNoOtherHoldsAny)
{
    web::BytesInFlight budget(100);
    budget.take(150); // nothing held: more than the bound is given at once
    EXPECT_EQ(budget.held(), 150);
    budget.giveBack();
    budget.take(60);

    std::atomic<bool> got{false};
    std::thread other([&] {
        budget.take(60);
        got = true;
        budget.giveBack();
    });
    while (budget.waiting() == 0 && !got)
        std::this_thread::yield();
    EXPECT_FALSE(got.load()) << "took 60 beside 60 under a bound of 100";
    budget.giveBack();
    other.join();
    EXPECT_TRUE(got.load());
    EXPECT_EQ(budget.held(), 0);
}
