#pragma once

#include "catalogue/management_file.h"

#include <QByteArray>
#include <QList>
#include <QString>

// Synthetic catalogues for benchmarks: entries with Japanese summaries, classifications and
// remarks of realistic lengths, and link targets that look like real paths. The same count and
// seed always give the same entries.
namespace kanameda::bench {

// `count` entries as a registration page would write them (no source bytes).
QList<management_file::EntryBlock> syntheticEntries(int count, quint32 seed = 1);

// The bytes of a management file holding `count` entries: five-line header, entry blocks, closing
// line, code page 932 with CR LF.
QByteArray syntheticManagementFile(int count, quint32 seed = 1);

// Writes syntheticManagementFile(count, seed) as folder/f_index.htm and returns its size.
qsizetype writeSyntheticManagementFile(const QString &folder, int count, quint32 seed = 1);

} // namespace kanameda::bench
