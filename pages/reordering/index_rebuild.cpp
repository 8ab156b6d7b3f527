#include "pages/reordering/index_rebuild.h"

#include <QHash>

#include <optional>

namespace kanameda::reordering {

namespace mf = management_file;

namespace {

const QString separatorLine = QStringLiteral("</TD><TD>");
const QString blockEndLine = QStringLiteral("</TD></TR>");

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

// One source management file, read once: its lines and where its link lines stand.
struct SourceFile
{
    bool readable = false;
    QList<TextLine> lines;
    QList<qsizetype> links;
};

SourceFile readSource(const QString &folder)
{
    SourceFile source;
    std::optional<QList<TextLine>> lines = mf::readLines(folder);
    if (!lines)
        return source;
    source.readable = true;
    source.lines = std::move(*lines);
    source.links = linkLinePositions(source.lines);
    return source;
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

QList<qsizetype> linkLinePositions(const QList<TextLine> &lines)
{
    QList<qsizetype> positions;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (mf::isLinkLine(lines.at(i).text()))
            positions.append(i);
    }
    return positions;
}

mf::EntryBlock blockAt(const QList<TextLine> &lines, qsizetype linkLine)
{
    mf::EntryBlock block;
    block.linkLine = lines.at(linkLine);
    // linkLine + 1 is the separator after the link line.
    qsizetype next = linkLine + 2;
    if (next < lines.size() && lines.at(next).text() != separatorLine) {
        block.classification = lines.at(next);
        next += 2; // past the classification and the separator behind it
    } else {
        next += 1; // that line was the separator: the classification is empty
    }
    if (next < lines.size() && lines.at(next).text() != blockEndLine)
        block.remarks = lines.at(next);
    return block;
}

Gathered gather(const QStringList &table, const SourceList &first, const SourceList &second)
{
    Gathered gathered;
    const QList<RowSource> sources = findSources(table, first, second);

    // Each folder's file is read at most once, however many rows come from it.
    QHash<QString, SourceFile> files;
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
            file = files.insert(folder, readSource(folder));
        if (!file->readable || source.row >= file->links.size()) {
            gathered.problem = {RebuildProblem::Kind::Unreadable, text};
            break;
        }
        mf::EntryBlock block = blockAt(file->lines, file->links.at(source.row));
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
