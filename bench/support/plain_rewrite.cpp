/*
 * Writes the baseline from blocks in hand by encoding them and replacing the file through its
 * scratch copy, and reads a folder's entries back as blocks with their source bytes.
 */
#include "support/plain_rewrite.h"

#include "catalogue/file_replace.h"
#include "catalogue/snapshot.h"

#include <QFile>

#include <unistd.h>

namespace kanameda::bench {

namespace mf = management_file;

Outcome plainRewrite(const QString &folder, mf::HeaderForm header, const QList<mf::EntryBlock> &blocks)
{
    const Result<mf::CheckedContent> content = mf::encodeFile(header, blocks);
    // An encoding failure is returned as it is, and the file is left untouched.
    if (!content.ok())
        return content.outcome();
    return file_replace::replaceThroughScratch(folder, mf::fileName, mf::scratchFileName, content->bytes());
}

QList<mf::EntryBlock> blocksOf(const QString &folder)
{
    const mf::Snapshot snapshot = mf::Snapshot::read(folder);
    QList<mf::EntryBlock> blocks;
    for (const mf::EntryLines &entry : snapshot.tolerantEntries())
        blocks.append(snapshot.block(entry));
    return blocks;
}

void writeAndSync(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // Any failure, whether opening, a short write, flushing or fsync, ends the whole program
    // through qFatal.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() ||
        !file.flush() || ::fsync(file.handle()) != 0)
        qFatal("cannot write %s", qPrintable(path));
}

} // namespace kanameda::bench
