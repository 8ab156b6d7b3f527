#pragma once

#include "catalogue/management_file.h"
#include "catalogue/outcome.h"

#include <QList>
#include <QString>

// The reference the writing benchmarks are measured against.
namespace kanameda::bench {

// Writes the file that holds `blocks` from blocks already in hand: encoded (lines with source
// bytes copied), then replaced through the scratch copy as every write does, with nothing read
// or checked first.
Outcome plainRewrite(const QString &folder, management_file::HeaderForm header,
                     const QList<management_file::EntryBlock> &blocks);

// The entries of folder's management file as blocks with their source bytes, as a page would hold
// them after reading the file: what plainRewrite() of the file's own result is given.
QList<management_file::EntryBlock> blocksOf(const QString &folder);

// Puts bytes into a file and waits until they are on disk: a benchmark that restores its file
// between runs must not leave the flushing of that file to the timed write that follows.
void writeAndSync(const QString &path, const QByteArray &bytes);

} // namespace kanameda::bench
