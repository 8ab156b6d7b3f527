#include "pages/reordering/index_rebuild.h"

#include "pages/reordering/source_file.h"

#include <QHash>

#include <optional>

namespace kanameda::reordering {

namespace mf = management_file;

namespace {

// Each text mapped to the first row that holds it.
QHash<QString, qsizetype> firstRows(const QStringList &rows)
{
    QHash<QString, qsizetype> first;
    first.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (!first.contains(rows.at(i)))
            first.insert(rows.at(i), i);
    }
    return first;
}

} // namespace

QString RebuildProblem::message() const
{
    switch (kind) {
    case Kind::None:
        return {};
    case Kind::EmptyTable:
        return emptyTableMessage;
    case Kind::NotInSources:
        return QStringLiteral("「%1」は対象Index-1・対象Index-2のどちらの一覧にもありません。\n"
                              "登録を中止しました。")
            .arg(row);
    case Kind::Unreadable:
        return QStringLiteral("「%1」の項目をインデックス・ファイルから読み込めません。\n"
                              "登録を中止して、一覧を読み込み直します。")
            .arg(row);
    case Kind::ChangedOnDisk:
        return QStringLiteral("インデックス・ファイルが読み込んだ後に変更されています（「%1」）。\n"
                              "登録を中止して、一覧を読み込み直します。")
            .arg(row);
    }
    return {};
}

QList<RowSource> findSources(const QStringList &table, const SourceList &first, const SourceList &second)
{
    const QHash<QString, qsizetype> inFirst = firstRows(first.rows);
    const QHash<QString, qsizetype> inSecond = firstRows(second.rows);
    QList<RowSource> sources;
    sources.reserve(table.size());
    for (const QString &text : table) {
        if (const auto it = inFirst.constFind(text); it != inFirst.cend())
            sources.append(RowSource{0, it.value()});
        else if (const auto it2 = inSecond.constFind(text); it2 != inSecond.cend())
            sources.append(RowSource{1, it2.value()});
        else
            sources.append(RowSource{});
    }
    return sources;
}

RebuildProblem checkTable(const QStringList &table, const SourceList &first, const SourceList &second)
{
    if (table.isEmpty())
        return {RebuildProblem::Kind::EmptyTable, {}};
    const QList<RowSource> sources = findSources(table, first, second);
    for (qsizetype i = 0; i < sources.size(); ++i) {
        if (sources.at(i).list < 0)
            return {RebuildProblem::Kind::NotInSources, table.at(i)};
    }
    return {};
}

Gathered gather(const QStringList &table, const SourceList &first, const SourceList &second)
{
    Gathered gathered;
    const QList<RowSource> sources = findSources(table, first, second);

    // Each folder's file is read at most once, however many rows come from it.
    QHash<QString, std::optional<SourceFile>> files;
    const SourceList *lists[] = {&first, &second};

    gathered.blocks.reserve(table.size());
    for (qsizetype i = 0; i < table.size(); ++i) {
        const QString &text = table.at(i);
        const RowSource source = sources.at(i);
        if (source.list < 0) {
            gathered.problem = {RebuildProblem::Kind::NotInSources, text};
            break;
        }
        const QString &folder = lists[source.list]->folder;
        auto file = files.find(folder);
        if (file == files.end())
            file = files.insert(folder, SourceFile::read(folder));
        if (!*file || source.row >= (*file)->linkCount()) {
            gathered.problem = {RebuildProblem::Kind::Unreadable, text};
            break;
        }
        mf::EntryBlock block = (*file)->blockOfLink(source.row);
        const mf::LinkParts parts = mf::parseLinkLine(block.linkLine.text());
        if (mf::displayString(parts.target, parts.summary) != text) {
            gathered.problem = {RebuildProblem::Kind::ChangedOnDisk, text};
            break;
        }
        gathered.blocks.append(std::move(block));
    }
    if (gathered.problem.any())
        gathered.blocks.clear();
    return gathered;
}

QString RebuildOutcome::message() const
{
    if (problem.any())
        return problem.message();
    return write.userMessage();
}

RebuildOutcome rebuild(const QString &targetFolder, const QStringList &table, const SourceList &first,
                       const SourceList &second)
{
    RebuildOutcome outcome;
    if (table.isEmpty()) {
        outcome.problem = {RebuildProblem::Kind::EmptyTable, {}};
        return outcome;
    }
    Gathered gathered = gather(table, first, second);
    if (gathered.problem.any()) {
        outcome.problem = gathered.problem;
        return outcome;
    }
    outcome.write = mf::rewrite(targetFolder, mf::HeaderForm::TwoLines, gathered.blocks);
    return outcome;
}

} // namespace kanameda::reordering
