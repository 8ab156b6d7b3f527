#pragma once

#include "catalogue/folder_listing.h"
#include "catalogue/link_line.h"
#include "catalogue/management_file.h"
#include "catalogue/snapshot.h"

#include <QList>
#include <QString>
#include <QStringList>

// The entries made for files and folders found on disk, as a bulk registration makes them, and the
// characters that keep an entry from being written as it stands.
namespace kanameda::bulk_entries {

// The classification of a registered file: the last three characters of its path or link target,
// then "ファイル" (a.txt gives "txtファイル", a.js ".jsファイル").
QString fileClassification(const QString &path);
// The classification of a folder registered in bulk.
inline const QString folderClassification = QStringLiteral("フォルダ");

// The characters of text that cannot go into a management file line: those code page 932 cannot
// write, and line breaks, which would split the line (each once, in order).
QString unwritableCharacters(const QString &text);

// The characters of an entry that cannot be written as they stand: those of unwritableCharacters()
// in any of its lines, and those that would make its link line read back as another target or
// summary (">" or "<" in the target, "<" in the summary). Each once, in order.
QString unwritableCharacters(const management_file::EntryBlock &block, const LinkLine &link);

// The characters as a message names them: a line break as "改行", the others as they are.
QString namedCharacters(const QString &characters);

// The link targets of the rows of a managed folder's entry list, as the duplicate test of a bulk
// registration compares them.
QStringList registeredTargets(const management_file::Snapshot &managed);

// A file or folder that a bulk registration leaves out, and the characters that keep it out.
struct LeftOut
{
    QString name;
    QString characters;
    friend bool operator==(const LeftOut &, const LeftOut &) = default;
};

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
// written as it stands (see unwritableCharacters) is left out and listed.
BulkPlan planItems(const QString &folder, const QList<Item> &items, const QStringList &registered,
                   const QString &driveRoot);

// planItems() for the files `names` of `folder`: what the registration page's bulk registration adds.
BulkPlan planBulk(const QString &folder, const QStringList &names, const QStringList &registered,
                  const QString &driveRoot);

} // namespace kanameda::bulk_entries
