#include "support/plain_rewrite.h"

#include "catalogue/file_replace.h"
#include "catalogue/snapshot.h"

namespace kanameda::bench {

namespace mf = management_file;

WriteResult plainRewrite(const QString &folder, mf::HeaderForm header, const QList<mf::EntryBlock> &blocks)
{
    QString unwritable;
    const std::optional<QByteArray> bytes = mf::encodeFile(header, blocks, &unwritable);
    if (!bytes)
        return WriteResult::cannotEncode(unwritable);
    return file_replace::replaceThroughScratch(folder, mf::fileName, mf::scratchFileName, *bytes);
}

QList<mf::EntryBlock> blocksOf(const QString &folder)
{
    const mf::Snapshot snapshot = mf::Snapshot::read(folder);
    QList<mf::EntryBlock> blocks;
    for (const mf::EntryLines &entry : snapshot.tolerantEntries())
        blocks.append(snapshot.block(entry));
    return blocks;
}

} // namespace kanameda::bench
