#include "cli/find_command.h"

#include "catalogue/drives.h"
#include "cli/arguments.h"
#include "pages/search/catalogue_index.h"

#include <array>
#include <optional>

namespace kanameda::cli {

namespace {

const QString fieldsOption = QStringLiteral("--fields");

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

} // namespace

ExitStatus findEntries(const Invocation &call, const Streams &streams)
{
    const std::optional<search::Fields> fields = fieldsOf(call, streams);
    if (!fields)
        return ExitStatus::Unusable;
    const search::Query query(call.operands.sliced(1).join(u' '));
    if (query.isEmpty()) {
        streams.tell(QStringLiteral("検索する語がありません。"));
        return ExitStatus::Unusable;
    }
    const QString folder = absolutePath(call.operands.at(0));
    if (!isFolder(folder, streams))
        return ExitStatus::Unusable;
    Result<search::CatalogueIndex> index =
        search::CatalogueIndex::read(folder, Drives().driveOf(folder), {}, *fields);
    if (!index.ok()) {
        streams.tell(index.outcome().message);
        return ExitStatus::Unusable;
    }

    RecordWriter records(streams.out, formatOf(call),
                         {"file", "target", "summary", "classification", "remarks"});
    for (const search::Hit &hit : index->search(query, *fields)) {
        const search::EntryTexts texts = index->texts(hit);
        records.add(
            {index->fileLink(hit.file), texts.target, texts.summary, texts.classification, texts.remarks});
    }
    records.finish();
    if (records.count() > 0)
        return ExitStatus::Done;
    streams.tell(search::messages::nothingFound);
    return ExitStatus::Refused;
}

} // namespace kanameda::cli
