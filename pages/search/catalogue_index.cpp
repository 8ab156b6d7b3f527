#include "pages/search/catalogue_index.h"

#include "catalogue/document_memo.h"
#include "catalogue/link_line.h"
#include "catalogue/management_file.h"
#include "catalogue/paths.h"
#include "pages/search/folding.h"

#include <QElapsedTimer>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>

#include <algorithm>
#include <array>
#include <cstring>
#include <mutex>
#include <thread>

namespace kanameda::search {

namespace {

constexpr char fieldEnd = '\x01';
constexpr char entryEnd = '\0';
constexpr char keptAsFolded = '\x02';
constexpr int writtenFieldCount = 4; // the memos as written are kept once per document

} // namespace

// The memos of the .JWC documents that entries link to, as written and folded, each document read
// the first time an entry links to it. Files are read side by side, so the cache is shared between
// readers.
class MemoCache
{
public:
    QString foldedMemos(const QString &documentPath) { return readSlot(documentPath, true)->folded; }

    // The memos as written of a document read before; empty for any other.
    QString writtenMemos(const QString &documentPath)
    {
        const std::shared_ptr<Slot> slot = readSlot(documentPath, false);
        return slot ? slot->written : QString();
    }

private:
    struct Slot
    {
        std::once_flag once;
        QString written;
        QString folded;
    };

    std::shared_ptr<Slot> readSlot(const QString &documentPath, bool adding)
    {
        std::shared_ptr<Slot> slot;
        {
            const QMutexLocker lock(&m_mutex);
            if (!adding && !m_slots.contains(documentPath))
                return nullptr;
            std::shared_ptr<Slot> &found = m_slots[documentPath];
            if (!found)
                found = std::make_shared<Slot>();
            slot = found;
        }
        std::call_once(slot->once, [&] {
            const document_memo::Memos memos = document_memo::read(documentPath);
            // A space between them: a word never spans the two fields.
            slot->written = memos.memo1 + u' ' + memos.memo2;
            slot->folded = fold(memos.memo1) + u' ' + fold(memos.memo2);
        });
        return slot;
    }

    QMutex m_mutex;
    QHash<QString, std::shared_ptr<Slot>> m_slots;
};

// One management file as read on a reader thread: the folder links to follow, and every entry's
// texts coded as the index keeps them (see File), with the count of each byte of the folded ones.
struct CatalogueIndex::Reading
{
    management_file::FileStamp stamp;
    bool isRead = false;
    QString unreadable; // why, when the file could not be read
    QStringList follow;
    File texts;
    ByteCounts byteCounts{};
};

class CatalogueIndex::Reader
{
public:
    Reader(QString driveRoot, CharCodes &codes, MemoCache *memos)
        : m_driveRoot(std::move(driveRoot)), m_codes(codes), m_memos(memos)
    {
    }

    Reading operator()(const QString &path) const
    {
        Reading reading;
        const management_file::Snapshot file = management_file::Snapshot::readFile(path);
        reading.stamp = file.stamp();
        reading.isRead = file.isRead();
        if (!reading.isRead) {
            reading.unreadable = management_file::unreadableMessage(file);
            return reading;
        }
        addFolderLinks(file, reading);
        const QList<management_file::EntryLines> entries = file.tolerantEntries();
        File &texts = reading.texts;
        // The texts take fewer bytes coded than the lines that hold them.
        texts.folded.reserve(file.bytes().size() + BytePattern::padding);
        texts.starts.reserve(size_t(entries.size()) + 1);
        QString buffer; // the fold of a text that folding changes
        for (qsizetype e = 0; e < entries.size(); ++e) {
            const management_file::EntryLines &lines = entries.at(e);
            const LinkLine link = file.link(lines.row);
            const std::array<QString, writtenFieldCount> written = {
                link.summary(), file.lineText(lines.classification), file.lineText(lines.remarks),
                link.target()};
            texts.starts.push_back(quint32(texts.folded.size()));
            quint32 changed = 0; // a bit for each text that folding changed
            for (int f = 0; f < writtenFieldCount; ++f) {
                const QString &text = written[size_t(f)];
                const QStringView folded = fold(text, buffer);
                // Control characters are kept as spaces (see CharCodes): the text as written tells them.
                if ((folded.data() != text.data() && folded != text) || hasControlCharacter(text))
                    changed |= 1u << f;
                m_codes.encode(folded, texts.folded);
                texts.folded.append(fieldEnd);
            }
            m_codes.encode(memosOf(link.target()), texts.folded);
            texts.folded.append(entryEnd);
            if (changed != 0)
                addWritten(written, changed, quint32(e), texts);
        }
        texts.starts.push_back(quint32(texts.folded.size()));
        for (const char byte : std::as_const(texts.folded))
            ++reading.byteCounts[static_cast<unsigned char>(byte)];
        texts.folded.append(BytePattern::padding, '\0');
        texts.folded.squeeze();
        texts.written.squeeze();
        texts.writtenAt.shrink_to_fit();
        return reading;
    }

private:
    // The links the index tree follows: lines holding "<A HREF=" exactly whose target holds
    // "f_index.htm".
    static void addFolderLinks(const management_file::Snapshot &file, Reading &reading)
    {
        LinkLine::forEachTreeReading(file.treeLinkLines(), [&](const LinkLine::TreeReading &link) {
            if (link.isFolder)
                reading.follow.append(link.pendingTarget.toString());
        });
    }

    static bool hasControlCharacter(QStringView text)
    {
        return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < u' '; });
    }

    // The texts of an entry that folding changed, as written; the others as keptAsFolded.
    void addWritten(const std::array<QString, writtenFieldCount> &written, quint32 changed, quint32 entry,
                    File &texts) const
    {
        texts.writtenAt.emplace_back(entry, quint32(texts.written.size()));
        for (int f = 0; f < writtenFieldCount; ++f) {
            if (changed & (1u << f))
                m_codes.encode(written[size_t(f)], texts.written, CharCodes::Controls::Kept);
            else
                texts.written.append(keptAsFolded);
            texts.written.append(f + 1 < writtenFieldCount ? fieldEnd : entryEnd);
        }
    }

    QString memosOf(const QString &target) const
    {
        if (!m_memos || !document_memo::hasJwcEnding(target))
            return {};
        return m_memos->foldedMemos(paths::resolveOnDrive(m_driveRoot, target));
    }

    QString m_driveRoot;
    CharCodes &m_codes;
    MemoCache *m_memos; // null: memos are not read
};

CatalogueIndex::CatalogueIndex(QString folder, QString driveRoot, bool readsMemos)
    : m_folder(std::move(folder)), m_driveRoot(std::move(driveRoot)), m_codes(std::make_unique<CharCodes>()),
      m_memos(readsMemos ? std::make_unique<MemoCache>() : nullptr)
{
}

CatalogueIndex::CatalogueIndex(CatalogueIndex &&) noexcept = default;
CatalogueIndex &CatalogueIndex::operator=(CatalogueIndex &&) noexcept = default;
CatalogueIndex::~CatalogueIndex() = default;

Outcome checkRoot(const QString &folder)
{
    return management_file::exists(folder) ? Outcome::success()
                                           : Outcome::incomplete(messages::noManagementFile);
}

Result<CatalogueIndex> CatalogueIndex::read(const QString &folder, const QString &driveRoot,
                                            const web::WalkOptions &options, Fields searched)
{
    if (const Outcome root = checkRoot(folder); !root.ok())
        return root;
    CatalogueIndex index(folder, driveRoot, searched.has(Field::Memo));
    const Reader reader(driveRoot, *index.m_codes, index.m_memos.get());
    const QString rootFile = paths::join(folder, management_file::fileName);
    qint64 entries = 0;
    bool atRoot = true;
    std::optional<QString> rootUnreadable; // set when the root file cannot be read
    const bool whole =
        web::walk(rootFile, driveRoot, options, reader,
                  [&](const QString &link, qint64, Reading &reading, std::vector<web::Link> &follow) {
                      if (std::exchange(atRoot, false) && !reading.isRead) {
                          rootUnreadable = reading.unreadable;
                          return;
                      }
                      File &file = index.m_files.emplace_back();
                      file.link = link;
                      for (const QString &target : std::as_const(reading.follow))
                          follow.push_back({target, 0});
                      index.store(file, std::move(reading));
                      entries += qint64(file.starts.size()) - 1;
                      if (options.progress)
                          options.progress->setItemsFound(entries);
                  });
    if (rootUnreadable)
        return Outcome::failed(*rootUnreadable);
    if (!whole)
        return Outcome::declined();
    return index;
}

void CatalogueIndex::store(File &file, Reading &&reading)
{
    file.stamp = reading.stamp;
    file.folded = std::move(reading.texts.folded);
    file.starts = std::move(reading.texts.starts);
    file.written = std::move(reading.texts.written);
    file.writtenAt = std::move(reading.texts.writtenAt);
    if (file.starts.empty()) { // nothing read: no entry
        file.starts.push_back(0);
        file.folded.fill('\0', BytePattern::padding);
    }
    for (size_t byte = 0; byte < m_byteCounts.size(); ++byte)
        m_byteCounts[byte] += reading.byteCounts[byte];
}

qsizetype CatalogueIndex::readChangedFiles()
{
    qsizetype readAgain = 0;
    for (qsizetype file = 0; file < fileCount(); ++file)
        readAgain += keepCurrent(file) ? 0 : 1;
    return readAgain;
}

bool CatalogueIndex::keepCurrent(qsizetype fileIndex)
{
    File &file = m_files[size_t(fileIndex)];
    if (file.stamp.isCurrent())
        return true;
    const Reader reader(m_driveRoot, *m_codes, m_memos.get());
    store(file, reader(file.stamp.filePath()));
    return false;
}

qsizetype CatalogueIndex::entryCount() const
{
    qsizetype entries = 0;
    for (const File &file : m_files)
        entries += qsizetype(file.starts.size()) - 1;
    return entries;
}

qsizetype CatalogueIndex::textBytes() const
{
    qsizetype bytes = 0;
    for (const File &file : m_files)
        bytes += file.folded.capacity() + qsizetype(file.starts.capacity() * sizeof(quint32)) +
                 file.written.capacity() + qsizetype(file.writtenAt.capacity() * sizeof(file.writtenAt[0]));
    return bytes;
}

namespace {

// The fields of one entry's coded texts (as laid out by CatalogueIndex::File), found on first use.
class EntryFields
{
public:
    EntryFields(const char *begin, const char *end) : m_begin(begin), m_end(end) {}

    const char *begin() const { return m_begin; }
    const char *end() const { return m_end; }

    QByteArrayView field(int f) const
    {
        if (m_found == 0) {
            const char *at = m_begin;
            for (int i = 0; i < fieldCount - 1 && at; ++i) {
                at = static_cast<const char *>(std::memchr(at, fieldEnd, size_t(m_end - at)));
                m_fieldEnds[size_t(i)] = at ? at : m_end;
                at = at ? at + 1 : nullptr;
            }
            m_fieldEnds[fieldCount - 1] = m_end;
            m_found = 1;
        }
        const char *start = f == 0 ? m_begin : std::min(m_fieldEnds[size_t(f - 1)] + 1, m_end);
        return QByteArrayView(start, m_fieldEnds[size_t(f)]);
    }

private:
    const char *m_begin;
    const char *m_end; // the entry's end byte
    mutable std::array<const char *, fieldCount> m_fieldEnds{};
    mutable int m_found = 0;
};

// Whether the entry holds the word in one of the chosen fields.
bool holds(const EntryFields &entry, const BytePattern &word, Fields fields)
{
    if (fields.isAll())
        return word.find(entry.begin(), entry.end()) != entry.end();
    for (int f = 0; f < fieldCount; ++f) {
        if (!fields.has(Field(f)))
            continue;
        const QByteArrayView field = entry.field(f);
        if (word.find(field.begin(), field.end()) != field.end())
            return true;
    }
    return false;
}

} // namespace

EntryTexts CatalogueIndex::texts(Hit hit) const
{
    const File &file = m_files[size_t(hit.file)];
    const char *folded = file.folded.constData();
    const EntryFields foldedFields(folded + file.starts[size_t(hit.entry)],
                                   folded + file.starts[size_t(hit.entry) + 1] - 1);
    const auto written = std::lower_bound(file.writtenAt.begin(), file.writtenAt.end(),
                                          std::pair<quint32, quint32>(quint32(hit.entry), 0));
    const bool hasWritten = written != file.writtenAt.end() && written->first == quint32(hit.entry);
    const char *writtenStart = hasWritten ? file.written.constData() + written->second : nullptr;
    const EntryFields writtenFields(
        writtenStart,
        hasWritten ? static_cast<const char *>(
                         std::memchr(writtenStart, entryEnd, size_t(file.written.constEnd() - writtenStart)))
                   : nullptr);

    std::array<QString, writtenFieldCount> texts;
    for (int f = 0; f < writtenFieldCount; ++f) {
        const QByteArrayView own = hasWritten ? writtenFields.field(f) : QByteArrayView();
        const bool kept = !hasWritten || (own.size() == 1 && own[0] == keptAsFolded);
        m_codes->decode(kept ? foldedFields.field(f) : own, texts[size_t(f)]);
    }
    return {texts[size_t(Field::Target)], texts[size_t(Field::Summary)], texts[size_t(Field::Classification)],
            texts[size_t(Field::Remarks)]};
}

QString CatalogueIndex::memos(const EntryTexts &texts) const
{
    if (!m_memos || !document_memo::hasJwcEnding(texts.target))
        return {};
    return m_memos->writtenMemos(paths::resolveOnDrive(m_driveRoot, texts.target));
}

// A query ready to run: its words coded, the one to look for first in front.
struct CatalogueIndex::Prepared
{
    std::vector<BytePattern> words;
    Fields fields;
};

std::optional<CatalogueIndex::Prepared> CatalogueIndex::prepare(const Query &query, Fields fields) const
{
    if (query.isEmpty() || fields.isEmpty())
        return std::nullopt;
    Prepared prepared;
    prepared.fields = fields;
    for (const QString &word : query.words()) {
        QByteArray coded;
        if (!m_codes->encodeKnown(word, coded))
            return std::nullopt; // a character no text holds
        prepared.words.emplace_back(coded, &m_byteCounts);
    }
    // The word likely to stand in the fewest places first: the others are looked for only in the
    // entries that hold it.
    std::stable_sort(prepared.words.begin(), prepared.words.end(),
                     [](const BytePattern &a, const BytePattern &b) {
                         return a.rarity() != b.rarity() ? a.rarity() < b.rarity() : a.size() > b.size();
                     });
    return prepared;
}

void CatalogueIndex::searchFile(qsizetype fileIndex, const Prepared &prepared, std::vector<Hit> &hits) const
{
    const File &file = m_files[size_t(fileIndex)];
    const std::vector<quint32> &starts = file.starts;
    const char *const base = file.folded.constData();
    const char *const end = base + starts.back();
    const BytePattern &first = prepared.words.front();
    const bool anyField = prepared.fields.isAll();
    size_t entry = 0;
    const char *from = base;
    while (true) {
        const char *at = first.find(from, end);
        if (at == end)
            return;
        // The entry holding the place: mostly this one or the next few.
        const quint32 offset = quint32(at - base);
        for (int step = 0; step < 4 && starts[entry + 1] <= offset; ++step)
            ++entry;
        if (starts[entry + 1] <= offset)
            entry = size_t(std::upper_bound(starts.begin() + qsizetype(entry), starts.end(), offset) -
                           starts.begin()) -
                    1;
        const EntryFields fields(base + starts[entry], base + starts[entry + 1] - 1);
        const bool hit =
            (anyField || holds(fields, first, prepared.fields)) &&
            std::all_of(prepared.words.begin() + 1, prepared.words.end(),
                        [&](const BytePattern &word) { return holds(fields, word, prepared.fields); });
        if (hit)
            hits.push_back({qint32(fileIndex), qint32(entry)});
        ++entry;
        from = base + starts[entry];
    }
}

void CatalogueIndex::searchFiles(qsizetype first, qsizetype last, const Prepared &prepared,
                                 std::vector<Hit> &hits, std::vector<quint8> *vouched) const
{
    if (vouched)
        vouched->assign(size_t(last - first), 0);
    // The files are shared among threads in runs of about equal numbers of entries; each run's
    // hits are put together in file order afterwards.
    constexpr qsizetype entriesPerThread = 20000;
    qsizetype entries = 0;
    for (qsizetype file = first; file < last; ++file)
        entries += entryCount(file);
    const qsizetype threads =
        std::clamp<qsizetype>(entries / entriesPerThread, 1, std::max(1, QThread::idealThreadCount()));
    std::vector<qsizetype> bounds = {first};
    qsizetype counted = 0;
    for (qsizetype file = first; file < last && qsizetype(bounds.size()) < threads; ++file) {
        counted += entryCount(file);
        if (counted * threads >= entries * qsizetype(bounds.size()))
            bounds.push_back(file + 1);
    }
    bounds.push_back(last);
    // Each thread writes only its own files' places in `vouched`.
    const auto searchRun = [&](size_t run, std::vector<Hit> &out) {
        for (qsizetype file = bounds[run]; file < bounds[run + 1]; ++file) {
            const size_t hitsBefore = out.size();
            searchFile(file, prepared, out);
            if (vouched && out.size() > hitsBefore)
                (*vouched)[size_t(file - first)] = m_files[size_t(file)].stamp.isVouchedFor();
        }
    };
    std::vector<std::vector<Hit>> runHits(bounds.size() - 2);
    std::vector<std::thread> helpers;
    for (size_t run = 1; run + 1 < bounds.size(); ++run)
        helpers.emplace_back([&, run] { searchRun(run, runHits[run - 1]); });
    searchRun(0, hits);
    for (size_t run = 0; run < helpers.size(); ++run) {
        helpers[run].join();
        hits.insert(hits.end(), runHits[run].begin(), runHits[run].end());
    }
}

std::vector<Hit> CatalogueIndex::search(const Query &query, Fields fields) const
{
    std::vector<Hit> hits;
    if (const std::optional<Prepared> prepared = prepare(query, fields))
        searchFiles(0, fileCount(), *prepared, hits);
    return hits;
}

SearchRun::SearchRun(CatalogueIndex &index, const Query &query, Fields fields) : m_index(index)
{
    if (std::optional<CatalogueIndex::Prepared> prepared = index.prepare(query, fields))
        m_prepared = std::make_unique<CatalogueIndex::Prepared>(std::move(*prepared));
}

SearchRun::SearchRun(SearchRun &&) noexcept = default;
SearchRun::~SearchRun() = default;

bool SearchRun::isFinished() const
{
    return !m_prepared || m_nextFile >= m_index.fileCount();
}

bool SearchRun::run(qint64 budgetMs)
{
    // Files are searched a batch at a time, the search threads looking at each file with hits on
    // disk as they go; then each file with hits that the system did not vouch for is checked, in
    // order, and searched again when it had to be read again.
    constexpr qsizetype entriesPerBatch = 100000;
    QElapsedTimer clock;
    clock.start();
    std::vector<Hit> batch;
    std::vector<quint8> vouched;
    while (!isFinished()) {
        const qsizetype first = m_nextFile;
        qsizetype entries = 0;
        while (m_nextFile < m_index.fileCount() && entries < entriesPerBatch)
            entries += m_index.entryCount(m_nextFile++);
        batch.clear();
        m_index.searchFiles(first, m_nextFile, *m_prepared, batch, &vouched);
        for (auto group = batch.begin(); group != batch.end();) {
            const qint32 file = group->file;
            const auto groupEnd =
                std::find_if(group, batch.end(), [file](const Hit &hit) { return hit.file != file; });
            // Reading adds characters to the codes but never renumbers one: the words stay as coded.
            if (vouched[size_t(file - first)] || m_index.keepCurrent(file))
                m_hits.insert(m_hits.end(), group, groupEnd);
            else
                m_index.searchFile(file, *m_prepared, m_hits);
            group = groupEnd;
        }
        if (budgetMs > 0 && clock.elapsed() >= budgetMs)
            break;
    }
    return isFinished();
}

} // namespace kanameda::search
