#pragma once

#include "catalogue/folder_listing.h"
#include "catalogue/link_line.h"
#include "catalogue/management_file.h"
#include "catalogue/snapshot.h"
#include "catalogue/typed_text.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <utility>
#include <vector>

// The entries made for files and folders found on disk, as a bulk registration makes them, and
// what keeps an entry from being written as it stands.
namespace kanameda::bulk_entries {

// The classification of a registered file: the last three characters of its path or link target,
// then "ファイル" (a.txt gives "txtファイル", a.js ".jsファイル").
QString fileClassification(const QString &path);
// The classification of a folder registered in bulk.
inline const QString folderClassification = QStringLiteral("フォルダ");

// The four boxes of an entry, as findings name them.
namespace boxes {
inline const QString path = QStringLiteral("登録フォルダ（ファイル）");
inline const QString summary = QStringLiteral("概要");
inline const QString classification = QStringLiteral("分類");
inline const QString remarks = QStringLiteral("備考");
} // namespace boxes

// What keeps each box of an entry from being written as it stands (see typed_text): in the link
// target, characters that would not read back as the path on disk; in the summary, "<"; in the
// classification and remarks, the link marks; in any box, characters no line can hold.
QList<typed_text::Finding> findingsFor(const LinkLine &link, const QString &classification,
                                       const QString &remarks);

// The link targets of the rows of a managed folder's entry list, as the duplicate test of a bulk
// registration compares them.
QStringList registeredTargets(const management_file::Snapshot &managed);

// The same targets as a set to test a few names against: each row's target is decoded once into
// one buffer and kept only as a hash (with its row), and decoded again only to confirm a match, so
// a file of many entries costs no text per row.
class RegisteredTargets
{
public:
    // No target registered.
    RegisteredTargets() = default;
    explicit RegisteredTargets(management_file::Snapshot managed);
    // Targets given as text (as registeredTargets() lists them).
    RegisteredTargets(QStringList targets);
    RegisteredTargets(std::initializer_list<QString> targets) : RegisteredTargets(QStringList(targets)) {}

    bool contains(const QString &target) const;
    qsizetype size() const { return qsizetype(m_hashes.size()); }

private:
    // The target of a row (decoded into `line`) or the target given at index.
    QStringView targetAt(qsizetype index, QString &line) const;

    bool m_fromReading = false;
    management_file::Snapshot m_managed;
    QStringList m_targets;
    std::vector<std::pair<size_t, qsizetype>> m_hashes; // sorted: hash, then row or index
};

// A file or folder that a bulk registration leaves out, and what keeps it out (characters, link
// marks).
struct LeftOut
{
    QString name;
    QStringList items;
    friend bool operator==(const LeftOut &, const LeftOut &) = default;
};

// How a question names one left-out file: its name, then what keeps it out in brackets.
QString describe(const LeftOut &leftOut);

// The entries a bulk registration adds, in order, and what it leaves out.
struct BulkPlan
{
    QList<management_file::EntryBlock> blocks;
    QStringList displayStrings; // one per block
    QList<LeftOut> leftOut;
};

// A name in a folder to register: a file links to itself, a folder through its management file.
using Item = folder_listing::Item;

// The entries for `items` of `folder`, in that order, passing over every item whose link target is
// in `registered` or earlier among the items. A file's entry takes its name as summary (a .JWC
// document its memos, when they are not both empty), fileClassification() and its name as
// remarks; a folder's its name, folderClassification and its name. An item whose entry cannot be
// written as it stands (see findingsFor) is left out and listed.
BulkPlan planItems(const QString &folder, const QList<Item> &items, const RegisteredTargets &registered,
                   const QString &driveRoot);

// planItems() for the files `names` of `folder`: what the registration page's bulk registration adds.
BulkPlan planBulk(const QString &folder, const QStringList &names, const RegisteredTargets &registered,
                  const QString &driveRoot);

} // namespace kanameda::bulk_entries
