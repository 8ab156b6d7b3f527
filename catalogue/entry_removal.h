#pragma once

#include "catalogue/outcome.h"
#include "catalogue/result.h"
#include "catalogue/snapshot.h"

#include <QByteArray>
#include <QList>
#include <QSet>

// Removing entries from a management file by rewriting it without them: what the deletion page
// does with the rows the user selects, and what a repair does with entries that point nowhere.
namespace kanameda::management_file {

// The file read as `snapshot` without the entries at the positions `removed` of `entries` (the
// file's fixed reading): the five-line header, every kept entry in file order, the closing line. A
// kept link line that reads back whole in the standard shape is written in that shape
// ("<A HREF=" target ">" summary "</A>", whatever the letter case of its tags was); any other link
// line (a hand-edited row, a target holding "】", a summary holding "<") is written back byte for
// byte, so no entry ever loses part of its line. The classification and remarks are always written
// back byte for byte.
struct KeptContent
{
    CheckedContent content;
    // The positions of the kept entries whose link line is written in the standard shape.
    QList<qsizetype> reshaped;
};
Result<KeptContent> keptContent(const Snapshot &snapshot, const QList<EntryLines> &entries,
                                const QSet<int> &removed);

// Whether removing `removed` from `entries` keeps any entry at all.
bool keepsAny(const QList<EntryLines> &entries, const QSet<int> &removed);

// What a removal did to the file.
enum class Removal
{
    EntriesRemoved, // the file was written again without them
    FileEmptied,    // no entry was left: the file now has 0 bytes
};

// Rewrites the file read as `snapshot` with keptContent(). When no entry is left, the file is
// emptied to 0 bytes instead, in one replacement, so that the next registration starts it afresh
// with a header. Writes nothing (ChangedOnDisk) when the file no longer holds what was read.
Result<Removal> removeEntries(const Snapshot &snapshot, const QList<EntryLines> &entries,
                              const QSet<int> &removed);

} // namespace kanameda::management_file
