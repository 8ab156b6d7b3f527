#include "catalogue/file_replace.h"
#include "catalogue/management_file.h"
#include "fixtures/fixtures.h"
#include "fixtures/printers.h"
#include "fixtures/readings.h"

#include <QFile>
#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace kanameda {
namespace {

using namespace kanameda::test;
namespace mf = management_file;

// A file as a careless hand or a broken tool might leave it: block lines missing or doubled,
// malformed link lines, "href" in texts, stray bytes, mixed line endings, no ending at the end.
QByteArray randomFile(QRandomGenerator &random)
{
    const QByteArray pieces[] = {
        "<TR><TD>",
        "</TD><TD>",
        "</TD></TR>",
        "<A HREF=/a.txt>a</A>",
        "<a href=/" + sjis::hyo + ">x</a>",
        "<A Href=/b",
        "HREF",
        "x>y href=",
        sjis::bunrui,
        sjis::bikou + "\x81",
        "\x80\xfd text",
        "",
        "<HTML>",
        "</TABLE></HTML>",
        sjis::ibmDuplicate,
    };
    QByteArray bytes;
    const int lines = random.bounded(0, 40);
    for (int i = 0; i < lines; ++i) {
        bytes += pieces[random.bounded(int(std::size(pieces)))];
        bytes += random.bounded(5) == 0 ? "\n" : "\r\n";
    }
    if (random.bounded(3) == 0)
        bytes += pieces[random.bounded(int(std::size(pieces)))];
    return bytes;
}

QStringList texts(const QList<mf::EntryBlock> &entries)
{
    QStringList out;
    for (const mf::EntryBlock &e : entries)
        out << e.linkLine().text() << e.classification().text() << e.remarks().text();
    return out;
}

// Durability is not what these runs are about: skipping fsync keeps them quick.
class NoSync : public file_replace::SystemCalls
{
public:
    int fsync(int) override { return 0; }
};

TEST(ManagementFileRandom, ReadingsAgreeAndARewriteReadsBackTheSame)
{
    NoSync noSync;
    file_replace::ScopedSystemCalls seam(noSync);
    QRandomGenerator random(2026);
    TempFolder temp;
    const QString folder = temp.path();
    for (int run = 0; run < 150; ++run) {
        // Removed rather than emptied: emptying a file that was just replaced waits for the disk.
        const QByteArray bytes = randomFile(random);
        QFile::remove(folder + "/f_index.htm");
        writeBytes(folder + "/f_index.htm", bytes);
        const std::string shown = bytes.toHex(' ').toStdString();

        const auto displays = readDisplayStrings(folder);
        const auto fixed = readFixedEntries(folder);
        const auto tolerant = readTolerantEntries(folder);
        ASSERT_TRUE(displays && fixed && tolerant) << shown;
        ASSERT_EQ(fixed->classifications.size(), fixed->displayStrings.size()) << shown;
        ASSERT_EQ(fixed->remarks.size(), fixed->displayStrings.size()) << shown;
        ASSERT_GE(displays->size(), fixed->displayStrings.size()) << shown;
        ASSERT_GE(displays->size(), tolerant->size()) << shown;

        // Written back as complete blocks, the tolerant reading gives the same entries.
        ASSERT_TRUE(rewrite(folder, mf::HeaderForm::FiveLines, *tolerant).ok()) << shown;
        const auto again = readTolerantEntries(folder);
        ASSERT_TRUE(again) << shown;
        ASSERT_EQ(texts(*again), texts(*tolerant)) << shown;
        for (qsizetype i = 0; i < again->size(); ++i)
            ASSERT_EQ((*again)[i].linkLine().sourceBytes(), (*tolerant)[i].linkLine().sourceBytes()) << shown;
        const auto fixedAgain = readFixedEntries(folder);
        ASSERT_EQ(fixedAgain->displayStrings.size(), tolerant->size()) << shown;
    }
}

} // namespace
} // namespace kanameda
