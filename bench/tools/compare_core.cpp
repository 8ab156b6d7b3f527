// One operation of the core on given files, then exit: what bench/compare.py runs as a whole
// process, in turn with its baseline. Every operation ends by writing one line
//   operation WALL_MS CPU_MS
// with the wall and CPU time (every thread) of the operation alone, without the reading of what a
// page would already hold before it (the source lists of a rebuild, the entry list of a bulk run).
//
//   compare_core tree ROOT                the Tree page's build
//   compare_core search-read ROOT         the Search page's first reading
//   compare_core search-latency ROOT      searches after the first reading, as the page runs them:
//                                         per query, "query LABEL MIN_MS MEDIAN_MS RUNS"
//   compare_core rebuild-setup DIR SOURCES ROWS
//   compare_core rebuild DIR              index 1 rebuilt from a table of ROWS rows taken from two
//                                         management files of SOURCES entries
//   compare_core bulk-setup DIR FILES ENTRIES
//   compare_core bulk DIR                 FILES files registered into ENTRIES entries
//   compare_core plain-rewrite FOLDER two|five
//                                         the folder's management file written from its blocks
//                                         already in hand (the writing baseline)
//
// The webs are read with "/" as their drive: make_tree_web --on-system-drive writes links that
// name their folders from there, as kanameda-cli reads them.

#include "catalogue/snapshot.h"
#include "pages/registration/registration.h"
#include "pages/reordering/composition_tables.h"
#include "pages/reordering/index_rebuild.h"
#include "pages/search/catalogue_index.h"
#include "pages/tree/index_tree.h"
#include "support/measuring.h"
#include "support/plain_rewrite.h"
#include "support/synthetic_catalogue.h"
#include "support/timing.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTextStream>

#include <chrono>
#include <cstdio>
#include <functional>
#include <iterator>

namespace {

using namespace kanameda;
namespace mf = management_file;

const QString systemDrive = QStringLiteral("/");

// Runs work once and writes its times; the exit status.
int timed(const std::function<bool()> &work)
{
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = bench::cpuMilliseconds();
    const bool done = work();
    const double cpu = bench::cpuMilliseconds() - cpuStart;
    const double wall =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!done) {
        std::fprintf(stderr, "the operation failed\n");
        return 1;
    }
    std::printf("operation %.3f %.3f\n", wall, cpu);
    return 0;
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return file.readAll();
}

// Searches after the first reading: the query shapes the Search page is used with. 会, 会議,
// 議事録 … are words of the generated summaries, classifications and remarks; "-" stands in every
// summary and 録録 in none.
struct QueryCase
{
    const char *text;
    search::Fields fields = search::Fields::all();
};
const QueryCase queries[] = {
    {"会"},
    {"会議"},
    {"議事録会"},
    {"録録"},
    {"-"},
    {"会議 資料"},
    {"設計 資料 会議 予算"},
    {"- /"},
    {"会議", search::Fields().set(search::Field::Summary)},
};

int searchLatency(const QString &root)
{
    Result<search::CatalogueIndex> index = search::CatalogueIndex::read(root, systemDrive);
    if (!index.ok())
        return 1;
    constexpr int runs = 7;
    for (const QueryCase &query : queries) {
        const search::Query words{QString::fromUtf8(query.text)};
        std::vector<double> times;
        for (int run = 0; run <= runs; ++run) {
            const auto start = std::chrono::steady_clock::now();
            search::SearchRun searching(*index, words, query.fields);
            searching.run(0);
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            if (run > 0) // the first is a warm-up
                times.push_back(ms);
        }
        std::printf("query %s%s %.3f %.3f %d\n", QByteArray(query.text).replace(' ', '_').constData(),
                    query.fields.isAll() ? "" : "_(summary)", bench::minimum(times), bench::median(times),
                    runs);
    }
    return 0;
}

// The rebuild's files: index 1 and index 2 of `sources` entries each, the table of `rows` rows
// taken from both (one line each, UTF-8), index 1 as it was (one.orig) and the file the rebuild
// leaves there (result/), for the plain rewrite.
int rebuildSetup(const QString &dir, int sources, int rows)
{
    const QString one = dir + QStringLiteral("/one");
    const QString two = dir + QStringLiteral("/two");
    for (const QString &folder : {one, two})
        QDir().mkpath(folder);
    bench::writeSyntheticManagementFile(one, sources, 1);
    bench::writeSyntheticManagementFile(two, sources, 2);
    const reordering::SourceList first = reordering::loadSourceList(one);
    const reordering::SourceList second = reordering::loadSourceList(two);
    // Half the rows from each list, from all over the files, in a shuffled order.
    QStringList table;
    QRandomGenerator random(7);
    for (int i = 0; table.size() < rows; ++i) {
        const QStringList &list = i % 2 == 0 ? first.rows : second.rows;
        const QString &text = list.at(random.bounded(int(list.size())));
        if (reordering::acceptsRow(table, text))
            table.append(text);
    }
    writeBytes(dir + QStringLiteral("/table.txt"), table.join(QLatin1Char('\n')).toUtf8());
    writeBytes(dir + QStringLiteral("/one.orig"), first.snapshot.bytes());
    if (!reordering::rebuild(one, table, first, second).ok())
        return 1;
    writeBytes(dir + QStringLiteral("/result/f_index.htm"), readBytes(mf::path(one)));
    writeBytes(mf::path(one), first.snapshot.bytes());
    return 0;
}

int rebuild(const QString &dir)
{
    const QString one = dir + QStringLiteral("/one");
    // What the page holds before the click: both source lists and the table.
    const reordering::SourceList first = reordering::loadSourceList(one);
    const reordering::SourceList second = reordering::loadSourceList(dir + QStringLiteral("/two"));
    const QStringList table =
        QString::fromUtf8(readBytes(dir + QStringLiteral("/table.txt"))).split(QLatin1Char('\n'));
    return timed([&] { return reordering::rebuild(one, table, first, second).ok(); });
}

// A management file as another machine left it: `entries` registered files, code page 932, CR LF.
QByteArray registeredFiles(int entries)
{
    const QByteArray sekkeiShiryo = "\x90\xdd\x8c\x76\x8e\x91\x97\xbf"; // 設計資料
    const QByteArray fileWord = "\x83\x74\x83\x40\x83\x43\x83\x8b";     // ファイル
    QByteArray bytes = "<!--\r\nritsuboe\r\n-->\r\n<HTML>\r\n<TABLE BORDER>\r\n";
    bytes.reserve(entries * 140 + 64);
    for (int i = 0; i < entries; ++i) {
        const QByteArray name = "report" + QByteArray::number(i) + ".txt";
        bytes += "<TR><TD>\r\n<A HREF=/archive/2019/" + name + ">" + sekkeiShiryo + QByteArray::number(i) +
                 "</A>\r\n</TD><TD>\r\ntxt" + fileWord + "\r\n</TD><TD>\r\n" + name + "\r\n</TD></TR>\r\n";
    }
    return bytes + "</TABLE></HTML>\r\n";
}

// A .JWC document with both memos set.
QByteArray document()
{
    QByteArray bytes(40, 'H');
    bytes += QByteArray("\x90\xdd\x8c\x76\x8e\x91\x97\xbf").leftJustified(32, '\0'); // 設計資料
    bytes += QByteArray("\x91\xe6\x32\x94\xc5").leftJustified(32, '\0');             // 第2版
    return bytes + QByteArray(256, 'B');
}

// The files of a bulk run as the file list shows them, in name order.
QStringList incomingNames(const QString &dir)
{
    return QDir(dir + QStringLiteral("/incoming")).entryList(QDir::Files, QDir::Name);
}

struct BulkRun
{
    const QString managed;
    const QString source;
    const QStringList names;
    const mf::Snapshot reading; // what the entry list on screen was read from before the click

    explicit BulkRun(const QString &dir)
        : managed(dir + QStringLiteral("/index")), source(dir + QStringLiteral("/incoming")),
          names(incomingNames(dir)), reading(mf::Snapshot::read(managed))
    {
    }

    // The click: the new entries planned and appended, the entry list read back.
    bool run() const
    {
        const registration::BulkPlan plan =
            registration::planBulk(source, names, registration::registeredTargets(reading), "/");
        if (plan.blocks.size() != names.size() || !reading.append(plan.blocks).ok())
            return false;
        return !mf::Snapshot::read(managed).displayStrings().isEmpty();
    }
};

// The bulk run's files: index/ of `entries` entries, incoming/ of `files` files (one in a hundred
// a .JWC document), index.orig and the file the run leaves (result/), for the plain rewrite.
int bulkSetup(const QString &dir, int files, int entries)
{
    const QByteArray original = registeredFiles(entries);
    writeBytes(dir + QStringLiteral("/index/f_index.htm"), original);
    writeBytes(dir + QStringLiteral("/index.orig"), original);
    const QByteArray jwc = document();
    for (int i = 0; i < files; ++i) {
        const bool isDocument = i % 100 == 0;
        writeBytes(dir + QStringLiteral("/incoming/file%1.%2")
                             .arg(i, 6, 10, QLatin1Char('0'))
                             .arg(QLatin1String(isDocument ? "JWC" : "txt")),
                   isDocument ? jwc : QByteArray("x"));
    }
    if (!BulkRun(dir).run())
        return 1;
    writeBytes(dir + QStringLiteral("/result/f_index.htm"),
               readBytes(dir + QStringLiteral("/index/f_index.htm")));
    writeBytes(dir + QStringLiteral("/index/f_index.htm"), original);
    return 0;
}

int plainRewrite(const QString &folder, const QString &form)
{
    const QList<mf::EntryBlock> blocks = bench::blocksOf(folder);
    const mf::HeaderForm header =
        form == QStringLiteral("two") ? mf::HeaderForm::TwoLines : mf::HeaderForm::FiveLines;
    return timed([&] { return !blocks.isEmpty() && bench::plainRewrite(folder, header, blocks).ok(); });
}

int usage()
{
    std::fprintf(stderr, "usage: compare_core tree|search-read|search-latency ROOT\n"
                         "       compare_core rebuild-setup DIR SOURCES ROWS | rebuild DIR\n"
                         "       compare_core bulk-setup DIR FILES ENTRIES | bulk DIR\n"
                         "       compare_core plain-rewrite FOLDER two|five\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return usage();
    const QString what = args.at(1);
    const QString path = QDir(args.at(2)).absolutePath();
    const auto number = [&](int i) { return args.size() > i ? args.at(i).toInt() : 0; };
    if (what == QStringLiteral("tree"))
        return timed([&] { return tree::buildIndexTree(path, systemDrive).ok(); });
    if (what == QStringLiteral("search-read"))
        return timed([&] { return search::CatalogueIndex::read(path, systemDrive).ok(); });
    if (what == QStringLiteral("search-latency"))
        return searchLatency(path);
    if (what == QStringLiteral("rebuild-setup") && number(3) > 0 && number(4) > 0)
        return rebuildSetup(path, number(3), number(4));
    if (what == QStringLiteral("rebuild"))
        return rebuild(path);
    if (what == QStringLiteral("bulk-setup") && number(3) > 0 && number(4) >= 0)
        return bulkSetup(path, number(3), number(4));
    if (what == QStringLiteral("bulk")) {
        const BulkRun bulk(path);
        return timed([&] { return bulk.run(); });
    }
    if (what == QStringLiteral("plain-rewrite") && args.size() == 4)
        return plainRewrite(path, args.at(3));
    return usage();
}
