#include "fuzz_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace kanameda::fuzz {

// Under KANAMEDA_FUZZ_SCRATCH when the runner gives one (it removes it afterwards, also after a
// finding, which ends the process without cleaning up).
QString scratchParent()
{
    const QString given = qEnvironmentVariable("KANAMEDA_FUZZ_SCRATCH");
    if (!given.isEmpty())
        return given;
    return QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
}

const QString &scratchFolder()
{
    static const QTemporaryDir dir(scratchParent() + QStringLiteral("/kanameda-fuzz-XXXXXX"));
    static const QString path = dir.path();
    return path;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        fail("the input could not be written", __FILE__, __LINE__);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace kanameda::fuzz
