#include "pages/reordering/index_rebuild.h"

#include <QHash>

namespace kanameda::reordering {

namespace mf = management_file;

namespace {

// The reading a rebuild of targetFolder rests on: the one its source list was made from, or none
// when no list shows that folder.
mf::Snapshot targetReading(const QString &targetFolder, const SourceList &first, const SourceList &second)
{
    // Source list 1 is tried first, so when both lists show the target folder, the write is
    // checked against list 1's reading.
    for (const SourceList *list : {&first, &second}) {
        if (list->folder() == targetFolder)
            return list->snapshot;
    }
    // With no list on that folder, the write is checked against a reading of nothing, so it stops
    // if a file has appeared there since.
    return mf::Snapshot::missing(targetFolder);
}

} // namespace

QString messages::notInSources(const QString &row)
{
    return QStringLiteral("「%1」は対象Index-1・対象Index-2のどちらの一覧にもありません。\n"
                          "登録を中止しました。")
        .arg(row);
}

QString messages::unreadableRow(const QString &row)
{
    return QStringLiteral("「%1」の項目をインデックス・ファイルから読み込めません。\n"
                          "登録を中止して、一覧を読み込み直します。")
        .arg(row);
}

// An empty row names nothing; rebuild passes one when only the target changed and the target's
// list gives no row.
QString messages::changedOnDisk(const QString &row)
{
    if (row.isEmpty())
        return QStringLiteral("インデックス・ファイルが読み込んだ後に変更されています。\n"
                              "登録を中止して、一覧を読み込み直します。");
    return QStringLiteral("インデックス・ファイルが読み込んだ後に変更されています（「%1」）。\n"
                          "登録を中止して、一覧を読み込み直します。")
        .arg(row);
}

// Each text is looked up in list 1's map before list 2's. A text in both lists is taken from list
// 1, at its first row there.
QList<RowSource> findSources(const QStringList &table, const SourceList &first, const SourceList &second)
{
    const QHash<QString, qsizetype> inFirst = first.firstRows();
    const QHash<QString, qsizetype> inSecond = second.firstRows();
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

Outcome checkTable(const QStringList &table, const SourceList &first, const SourceList &second)
{
    // An empty table never reaches the files; the message points to the deletion page instead.
    if (table.isEmpty())
        return Outcome::incomplete(messages::emptyTable);
    const QList<RowSource> sources = findSources(table, first, second);
    for (qsizetype i = 0; i < sources.size(); ++i) {
        if (sources.at(i).list < 0)
            return Outcome::refused(messages::notInSources(table.at(i)));
    }
    return Outcome::success();
}

namespace {

Gathered gatherFrom(const QStringList &table, const QList<RowSource> &sources, const SourceList &first,
                    const SourceList &second)
{
    Gathered gathered;
    const SourceList *lists[] = {&first, &second};

    mf::FileContent content(mf::HeaderForm::TwoLines);
    content.reserve(table.size() * 256);
    for (qsizetype i = 0; i < table.size(); ++i) {
        const RowSource source = sources.at(i);
        // Tested again because gather() can be called without checkTable() before it.
        if (source.list < 0) {
            gathered.outcome = Outcome::refused(messages::notInSources(table.at(i)));
            return gathered;
        }
        const mf::Snapshot &snapshot = lists[source.list]->snapshot;
        if (!snapshot.isRead() || source.row >= snapshot.rowCount()) {
            // The list no longer stands for a file: it is read again.
            gathered.outcome =
                Outcome::failure(Outcome::Status::ChangedOnDisk).toldAs(messages::unreadableRow(table.at(i)));
            return gathered;
        }
        // The entry is copied from the snapshot, not rebuilt from the shown text, so the bytes are
        // those the list was read from.
        content.add(snapshot, snapshot.tolerantEntryAt(source.row));
    }
    // When finish() fails, its outcome is passed on and content stays default-made.
    Result<mf::CheckedContent> finished = content.finish();
    if (!finished.ok())
        gathered.outcome = finished.outcome();
    else
        gathered.content = std::move(*finished);
    return gathered;
}

} // namespace

Gathered gather(const QStringList &table, const SourceList &first, const SourceList &second)
{
    return gatherFrom(table, findSources(table, first, second), first, second);
}

Outcome rebuild(const QString &targetFolder, const QStringList &table, const SourceList &first,
                const SourceList &second)
{
    if (table.isEmpty())
        return Outcome::incomplete(messages::emptyTable);
    const QList<RowSource> sources = findSources(table, first, second);
    // Gathering comes first, so a refused row or an unreadable list stops the rebuild before any
    // source is checked on disk.
    const Gathered gathered = gatherFrom(table, sources, first, second);
    if (!gathered.outcome.ok())
        return gathered.outcome;
    // Every source that gives a row must still hold what its list was read from. The target's
    // reading is checked by the write itself.
    const mf::Snapshot target = targetReading(targetFolder, first, second);
    // By now every source has list 0 or 1, because gatherFrom refused any row with list -1, so
    // this indexing stays in range.
    bool used[2] = {false, false};
    for (const RowSource &source : sources)
        used[source.list] = true;
    const SourceList *lists[] = {&first, &second};
    // A changed source is named by the first row it gives.
    const auto firstRowOf = [&](int list) {
        qsizetype row = 0;
        while (row < sources.size() && sources.at(row).list != list)
            ++row;
        return row < sources.size() ? table.at(row) : QString();
    };
    int targetList = -1;
    for (int list = 0; list < 2; ++list) {
        // A list is the target's when its reading has the target's file path and shares its bytes,
        // that is, it is the reading targetReading returned. Its currency is left to replace().
        const bool isTarget = lists[list]->snapshot.filePath() == target.filePath() &&
                              lists[list]->snapshot.bytes().isSharedWith(target.bytes());
        // The target's list is remembered only when it gives rows, so that one of its rows can
        // name a change.
        if (isTarget && targetList < 0 && used[list])
            targetList = list;
        // Any used list other than the target's whose file changed stops the rebuild before
        // anything is written.
        if (used[list] && !isTarget && !lists[list]->snapshot.isCurrent())
            return Outcome::failure(Outcome::Status::ChangedOnDisk)
                .toldAs(messages::changedOnDisk(firstRowOf(list)));
    }
    // replace() itself reports ChangedOnDisk when the target's file no longer holds what its
    // reading held. The message then names the target list's first row, or nothing.
    const Outcome written = target.replace(gathered.content);
    if (written.status == Outcome::Status::ChangedOnDisk)
        return written.toldAs(messages::changedOnDisk(targetList < 0 ? QString() : firstRowOf(targetList)));
    return written;
}

Outcome rebuildFromTable(const QString &targetFolder, const QStringList &table, const SourceList &first,
                         const SourceList &second, UserAnswers &answers)
{
    if (const Outcome checked = checkTable(table, first, second); !checked.ok())
        return checked;
    // The question comes only after the table passes its checks; No writes nothing.
    if (!answers.agrees({messages::confirmRebuild, messages::confirmRebuildTitle}))
        return Outcome::declined();
    return rebuild(targetFolder, table, first, second);
}

} // namespace kanameda::reordering
