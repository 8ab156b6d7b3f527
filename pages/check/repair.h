#pragma once

#include "catalogue/bulk_entries.h"
#include "catalogue/result.h"
#include "catalogue/snapshot.h"
#include "catalogue/user_answers.h"
#include "pages/check/check_report.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

// Repairs of what a check found, planned from the problems the user chose and written only when
// every management file they touch still holds what the check read: entries that point nowhere or
// repeat an entry above them are removed as the deletion page removes entries, files and folders
// nobody registered are registered as the registration page registers in bulk. One write per
// management file.
namespace kanameda::check {

enum class RepairKind
{
    Removal,      // the chosen missing-target and duplicate entries
    Registration, // the chosen unregistered files and folders
};

// What a repair will write into one management file.
struct FileRepair
{
    management_file::Snapshot snapshot;      // the reading the write rests on
    management_file::CheckedContent content; // the whole file as it will be afterwards
    // Removal: the file's fixed reading and the entries taken out of it.
    QList<management_file::EntryLines> entries;
    QSet<int> removed;
    // Registration: the entries appended.
    QList<management_file::EntryBlock> blocks;
    // What the preview lists: the entries removed, or those added (display string, classification,
    // remarks), in file order.
    QStringList shownEntries;
    // Removal: the kept entries whose link line is written again in the standard shape (its tags in
    // capitals), so that the preview names every line that changes.
    QStringList reshapedEntries;
    // Registration: names left out, and the folders registered that hold no management file yet.
    QList<bulk_entries::LeftOut> leftOut;
    QStringList foldersWithoutIndex;
};

// A management file a repair will not write, and why.
struct Refusal
{
    QString file;
    QString reason;
    friend bool operator==(const Refusal &, const Refusal &) = default;
};

struct RepairPlan
{
    RepairKind kind = RepairKind::Removal;
    QList<FileRepair> files;
    // Files that cannot be repaired as planned: when there is any, nothing is written at all.
    QList<Refusal> refused;

    qsizetype entryCount() const;
};

// Reasons and messages.
inline const QString changedSinceCheck = QStringLiteral("点検の後に変更されています");
inline const QString hasBrokenBlocks =
    QStringLiteral("崩れた項目があるため、書き直すと項目の一部が失われます（補助画面で直して下さい）");
inline const QString nothingChosenForRemoval =
    QStringLiteral("削除する項目（リンク先なし・重複）が選択されていません。");
inline const QString nothingChosenForRegistration =
    QStringLiteral("登録するファイル・フォルダ（未登録）が選択されていません。");
inline const QString nothingToWrite = QStringLiteral("書き込めるものがありません。");
inline const QString removalTitle = QStringLiteral("データ削除");
inline const QString registrationTitle = QStringLiteral("データ登録");

// Plans the removal of the chosen problems' entries (only missing-target and duplicate problems
// count): each file is read again and refused when it no longer holds what the check read, or when
// one of its blocks is broken (rewriting it from the fixed reading would lose lines of that block).
RepairPlan planRemoval(const Report &report, const QList<qsizetype> &chosen);

// Plans the registration of the chosen unregistered names into their folders' management files, as
// a bulk registration makes entries (a folder's entry links to its management file); names the
// file already registers are passed over, names with characters that cannot be written are left
// out and listed. Each file is read again and refused when it no longer holds what the check read.
RepairPlan planRegistration(const Report &report, const QList<qsizetype> &chosen);

// The question before a repair, and its preview: every management file and exactly what goes into
// it (the entries removed, or the entries added with their classification and remarks).
QString repairQuestion(const RepairPlan &plan);
QString repairPreview(const RepairPlan &plan);
// Why nothing will be written: every refused file by name with its reason.
QString refusalMessage(const QList<Refusal> &refused);

struct RepairOutcome
{
    QStringList written;    // the files written
    QList<Refusal> refused; // files refused before writing (changed since planning): then nothing
                            // was written
    QList<Refusal> failed;  // files whose write failed: each is as it was
    // The message to show afterwards; empty when every file was written.
    QString message() const;
    // The same as an outcome: Ok when every file was written.
    Outcome outcome() const;
};

// Writes the plan: first makes sure every file still holds what the plan rests on (when one does
// not, nothing is written and the changed files are named), then writes each through its
// snapshot, which replaces it durably. A write that fails leaves that file as it was.
RepairOutcome applyRepair(const RepairPlan &plan);

// The repair as the page asks it. A plan that refuses files is refused (refusalMessage) before
// anything is asked; nothing chosen is Incomplete (nothingChosenForRemoval or
// nothingChosenForRegistration); a plan that would write nothing is Incomplete (nothingToWrite)
// with its preview as details; otherwise the question (repairQuestion, with the preview as
// details, under removalTitle or registrationTitle) is asked before a change, No is Declined, and
// on Yes the plan is applied (applyRepair).
Result<RepairOutcome> repairChosen(const RepairPlan &plan, UserAnswers &answers);

} // namespace kanameda::check
