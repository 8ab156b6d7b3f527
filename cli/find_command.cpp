#include "cli/find_command.h"

#include "catalogue/document_memo.h"
#include "catalogue/drives.h"
#include "catalogue/link_line.h"
#include "catalogue/paths.h"
#include "catalogue/snapshot.h"
#include "catalogue/web_walk.h"
#include "cli/arguments.h"
#include "pages/search/catalogue_index.h"
#include "pages/search/folding.h"

#include <array>
#include <optional>
#include <vector>

namespace kanameda::cli {

namespace {

const QString fieldsOption = QStringLiteral("--fields");
const QString queryOption = QStringLiteral("--query");

// The names --fields takes, in the order of search::Field.
const std::array<QLatin1StringView, search::fieldCount> fieldNames = {
    QLatin1StringView("summary"), QLatin1StringView("classification"), QLatin1StringView("remarks"),
    QLatin1StringView("target"), QLatin1StringView("memo")};

// The fields named by --fields (every field without it); nullopt, said on standard error, for a
// name that is none.
std::optional<search::Fields> fieldsOf(const Invocation &call, const Streams &streams)
{
    if (!call.values.contains(fieldsOption))
        return search::Fields::all();
    search::Fields fields;
    for (const QString &name : call.value(fieldsOption).split(u',', Qt::SkipEmptyParts)) {
        const auto known = std::find(fieldNames.begin(), fieldNames.end(), name.trimmed());
        if (known == fieldNames.end()) {
            streams.tell(QStringLiteral("知らない欄です：") + name);
            return std::nullopt;
        }
        fields.set(search::Field(known - fieldNames.begin()));
    }
    if (fields.isEmpty()) {
        streams.tell(QStringLiteral("--fields に欄がありません。"));
        return std::nullopt;
    }
    return fields;
}

// What one management file gives the search: the entries that hold every word, and the folder
// links to follow (those the index tree follows).
struct FileHits
{
    bool isRead = false;
    QString unreadable;
    std::vector<search::EntryTexts> hits;
    QStringList follow;
};

// Reads a management file and finds its entries as the Search page finds them: an entry is a hit
// when every word of the query lies in one of its chosen fields, each folded (search::fold()); the
// memo field is the two memos of the .JWC document the entry links to. Runs on the walk's reader
// threads: it holds nothing that changes.
class HitReader
{
public:
    HitReader(const search::Query &query, search::Fields fields, QString driveRoot)
        : m_query(query), m_fields(fields), m_driveRoot(std::move(driveRoot))
    {
    }

    FileHits operator()(const QString &path) const
    {
        FileHits result;
        const management_file::Snapshot file = management_file::Snapshot::readFile(path);
        result.isRead = file.isRead();
        if (!result.isRead) {
            result.unreadable = management_file::unreadableMessage(file);
            return result;
        }
        LinkLine::forEachTreeReading(file.treeLinkLines(), [&](const LinkLine::TreeReading &link) {
            if (link.isFolder)
                result.follow.append(link.pendingTarget.toString());
        });
        for (const management_file::EntryLines &lines : file.tolerantEntries()) {
            const LinkLine link = file.link(lines.row);
            search::EntryTexts texts{link.target(), link.summary(), file.lineText(lines.classification),
                                     file.lineText(lines.remarks)};
            if (holdsEveryWord(texts))
                result.hits.push_back(std::move(texts));
        }
        return result;
    }

private:
    bool holdsEveryWord(const search::EntryTexts &texts) const
    {
        std::array<QString, search::fieldCount> folded;
        const std::array<const QString *, 4> written = {&texts.summary, &texts.classification, &texts.remarks,
                                                        &texts.target};
        for (int f = 0; f < search::fieldCount; ++f) {
            if (!m_fields.has(search::Field(f)))
                continue;
            if (search::Field(f) == search::Field::Memo) {
                if (document_memo::hasJwcEnding(texts.target)) {
                    const document_memo::Memos memos =
                        document_memo::read(paths::resolveOnDrive(m_driveRoot, texts.target));
                    folded[size_t(f)] = search::fold(memos.memo1) + u' ' + search::fold(memos.memo2);
                }
            } else {
                folded[size_t(f)] = search::fold(*written[size_t(f)]);
            }
        }
        for (const QString &word : m_query.words()) {
            if (std::none_of(folded.begin(), folded.end(),
                             [&](const QString &text) { return text.contains(word); }))
                return false;
        }
        return true;
    }

    const search::Query &m_query;
    search::Fields m_fields;
    QString m_driveRoot;
};

// The hits of the web of one folder, written as each management file is read and flushed after
// it, so that a reader of the output sees them while the walk goes on.
ExitStatus findInFolder(const QString &folder, const search::Query &query, search::Fields fields,
                        RecordWriter &records, const Streams &streams)
{
    if (!isFolder(folder, streams))
        return ExitStatus::Failed;
    if (const Outcome root = search::checkRoot(folder); !root.ok()) {
        streams.tell(root.message);
        return ExitStatus::Failed;
    }
    const QString driveRoot = Drives().driveOf(folder);
    const HitReader reader(query, fields, driveRoot);
    const qsizetype before = records.count();
    bool atRoot = true;
    std::optional<QString> rootUnreadable;
    web::walk(paths::join(folder, management_file::fileName), driveRoot, {}, reader,
              [&](const QString &link, qint64, const FileHits &file, std::vector<web::Link> &follow) {
                  if (std::exchange(atRoot, false) && !file.isRead) {
                      rootUnreadable = file.unreadable;
                      return;
                  }
                  for (const search::EntryTexts &texts : file.hits)
                      records.add({link, texts.target, texts.summary, texts.classification, texts.remarks});
                  if (!file.hits.empty())
                      streams.out.flush();
                  for (const QString &target : file.follow)
                      follow.push_back({target, 0});
              });
    if (rootUnreadable) {
        streams.tell(*rootUnreadable);
        return ExitStatus::Failed;
    }
    return records.count() > before ? ExitStatus::Done : ExitStatus::NoneFound;
}

} // namespace

ExitStatus findEntries(const Invocation &call, const Streams &streams)
{
    const std::optional<search::Fields> fields = fieldsOf(call, streams);
    if (!fields)
        return ExitStatus::Failed;
    const search::Query query(call.values.contains(queryOption) ? call.value(queryOption)
                                                                : call.operands.sliced(1).join(u' '));
    if (query.isEmpty()) {
        streams.tell(QStringLiteral("検索する語がありません。"));
        return ExitStatus::Failed;
    }
    const std::optional<QStringList> folders = folderOperands(call, streams);
    if (!folders)
        return ExitStatus::Failed;

    RecordWriter records(streams.out, formatOf(call),
                         {"file", "target", "summary", "classification", "remarks"}, 1);
    Tally tally;
    for (const QString &folder : *folders)
        tally.add(findInFolder(folder, query, *fields, records, streams));
    if (tally.closesArray())
        records.finish();
    if (tally.status() == ExitStatus::NoneFound)
        streams.tell(search::messages::nothingFound);
    return tally.status();
}

} // namespace kanameda::cli
