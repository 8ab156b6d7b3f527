#pragma once

#include "catalogue/result.h"
#include "catalogue/snapshot.h"
#include "catalogue/web_walk.h"
#include "pages/search/byte_pattern.h"
#include "pages/search/char_codes.h"
#include "pages/search/query.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

// The search page's operations: every entry of every management file reachable from one folder,
// found by any words of its texts.
namespace kanameda::search {

namespace messages {
inline const QString noManagementFile = QStringLiteral("インデックスファイルがありません。");
inline const QString nothingFound = QStringLiteral("該当する項目がありません。");
} // namespace messages

// Whether folder can be searched: Incomplete (messages::noManagementFile) when it holds no
// management file.
Outcome checkRoot(const QString &folder);

// An entry found: which management file of the index (by its place in the walk) and which entry
// of that file (by its place among the entries, in file order).
struct Hit
{
    qint32 file = -1;
    qint32 entry = -1;
    friend bool operator==(const Hit &, const Hit &) = default;
};

// An entry's texts as its management file holds them.
struct EntryTexts
{
    QString target;
    QString summary;
    QString classification;
    QString remarks;
    friend bool operator==(const EntryTexts &, const EntryTexts &) = default;
};

// Where an entry stands, as the results show it: its management file, then the target it links to.
inline QString placeText(const QString &managementFile, const QString &target)
{
    return managementFile + QStringLiteral(" → ") + target;
}

class MemoCache;

// What was read of the web of management files reachable from one folder: the files the index
// tree reads, in the same order (a breadth-first walk through the folder links), and every entry
// of each (the tolerant reading). An entry's texts are kept folded, in the compact code of
// CharCodes, which is all the search looks at; a text that folding changed is kept as written
// besides, for showing. The memos of the .JWC documents the entries link to are read once each.
class CatalogueIndex
{
public:
    // Reads the web of folder's management file; its links are resolved on driveRoot. Fails as
    // checkRoot() when the folder holds no management file, with IoError saying why when that file
    // cannot be read, and Declined when the reading was cancelled through its progress (whose
    // items are the entries read). A file that a link leads to but that cannot be read adds no
    // entries. The memos are read only when `searched`, the fields later searches look in, holds
    // them.
    static Result<CatalogueIndex> read(const QString &folder, const QString &driveRoot,
                                       const web::WalkOptions &options = {}, Fields searched = Fields::all());

    CatalogueIndex(CatalogueIndex &&) noexcept;
    CatalogueIndex &operator=(CatalogueIndex &&) noexcept;
    ~CatalogueIndex();

    const QString &folder() const { return m_folder; }
    const QString &driveRoot() const { return m_driveRoot; }
    qsizetype fileCount() const { return qsizetype(m_files.size()); }
    qsizetype entryCount() const;
    // A management file, drive-less, as the link that led to it writes it (the root's: its path on
    // the drive).
    const QString &fileLink(qsizetype file) const { return m_files[size_t(file)].link; }
    qsizetype entryCount(qsizetype file) const { return qsizetype(m_files[size_t(file)].starts.size()) - 1; }

    EntryTexts texts(Hit hit) const;
    // The memos of the .JWC document an entry links to as the search read them, memo 1, a space,
    // memo 2; empty when the entry links to no document or the memos were not read.
    QString memos(const EntryTexts &texts) const;

    // Every entry whose chosen fields together hold every word of the query, in walk order and file
    // order, as read (see SearchRun for a search that looks at the files again).
    std::vector<Hit> search(const Query &query, Fields fields) const;

    // Whether the management file still holds what was read; when it does not, it is read again
    // (its entries replaced, the links it holds now not followed). False when it was read again.
    bool keepCurrent(qsizetype file);
    // keepCurrent() for every file: entries added since the reading become searchable (a search
    // run checks only the files with hits). Returns how many files were read again.
    qsizetype readChangedFiles();

    // The bytes the index holds for its texts and their places (for measuring).
    qsizetype textBytes() const;

    // A query ready to run: its words coded, the one to look for first in front.
    struct Prepared;

private:
    friend class SearchRun;

    // One management file: its entries' folded texts, each entry's fields separated by 0x01 and
    // ended by 0x00; and, for the entries that folding changed, their four texts as written in the
    // same layout, where a text that folding kept is the byte 0x02 alone.
    struct File
    {
        QString link;
        management_file::FileStamp stamp;
        QByteArray folded;
        std::vector<quint32> starts; // where each entry begins in folded, and its end
        QByteArray written;
        std::vector<std::pair<quint32, quint32>> writtenAt; // entry, where it begins in written
    };
    struct Reading;
    class Reader;

    CatalogueIndex(QString folder, QString driveRoot, bool readsMemos);
    std::optional<Prepared> prepare(const Query &query, Fields fields) const;
    void searchFile(qsizetype file, const Prepared &prepared, std::vector<Hit> &hits) const;
    // The files from first up to last, on as many threads as the processor has cores. With
    // `vouched`, each thread also looks whether the system vouches for each of its files with hits
    // (FileStamp::isVouchedFor()), and says so at the file's place from first.
    void searchFiles(qsizetype first, qsizetype last, const Prepared &prepared, std::vector<Hit> &hits,
                     std::vector<quint8> *vouched = nullptr) const;
    void store(File &file, Reading &&reading);

    QString m_folder;
    QString m_driveRoot;
    std::vector<File> m_files;
    std::unique_ptr<CharCodes> m_codes; // shared by the reader threads
    ByteCounts m_byteCounts{};
    std::unique_ptr<MemoCache> m_memos; // null when memos are not read
};

// A search over an index run a few files at a time, so that a window can show the hits as they
// come and stay responsive. Before the hits of a file are given, the file is checked for a change
// on disk since it was read (keepCurrent()), so the hits given are those of what the files hold.
// Checking only the files with hits keeps each search fast; readChangedFiles() finds what was
// added elsewhere.
// The index must outlive the run and not be used otherwise while it runs.
class SearchRun
{
public:
    SearchRun(CatalogueIndex &index, const Query &query, Fields fields);
    SearchRun(SearchRun &&) noexcept;
    ~SearchRun();

    // Searches further files, for about `budgetMs` milliseconds (at least one file), appending their
    // hits; true once every file is searched. A budget of 0 or less runs to the end.
    bool run(qint64 budgetMs);
    bool isFinished() const;
    const std::vector<Hit> &hits() const { return m_hits; }

private:
    CatalogueIndex &m_index;
    std::unique_ptr<CatalogueIndex::Prepared> m_prepared; // null: nothing can match
    qsizetype m_nextFile = 0;
    std::vector<Hit> m_hits;
};

} // namespace kanameda::search
