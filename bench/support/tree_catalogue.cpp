#include "support/tree_catalogue.h"

#include <QDir>
#include <QFile>

namespace kanameda::bench {

namespace {

QByteArray folderOf(int file)
{
    return "/c/" + QByteArray::number(file / 100) + "/" + QByteArray::number(file);
}

// 資料 and 設計 in code page 932.
const QByteArray shiryo = QByteArray("\x8e\x91\x97\xbf");
const QByteArray sekkei = QByteArray("\x90\xdd\x8c\x76");

void appendBlock(QByteArray &out, const QByteArray &target, const QByteArray &summary)
{
    out += "<TR><TD>\r\n<A HREF=" + target + ">" + summary + "</A>\r\n</TD><TD>\r\n" + sekkei +
           "\r\n</TD><TD>\r\nremarks " + summary.right(6) + "\r\n</TD></TR>\r\n";
}

QByteArray managementFile(int file, int files, int entries)
{
    QList<int> links;
    for (int child = 5 * file + 1; child <= 5 * file + 5 && child < files; ++child)
        links << child;
    if (file + 1 < files)
        links << file + 1;
    links << 0 << (file > 0 ? (file - 1) / 5 : 0) << int((qint64(file) * 7919 + 13) % files);

    QByteArray out = "<!--\r\nritsuboe\r\n-->\r\n<HTML>\r\n<TABLE BORDER>\r\n";
    const int spacing = qMax(1, entries / qMax<int>(1, int(links.size())));
    int nextLink = 0;
    for (int k = 0; k < entries; ++k) {
        const QByteArray number = QByteArray::number(file) + "-" + QByteArray::number(k);
        if (k % spacing == spacing / 2 && nextLink < links.size()) {
            const int target = links.at(nextLink++);
            appendBlock(out, folderOf(target) + "/f_index.htm", sekkei + " folder " + number);
        } else {
            appendBlock(out, folderOf(file) + "/doc " + number + ".txt", shiryo + " document " + number);
        }
    }
    out += "</TABLE></HTML>\r\n";
    return out;
}

} // namespace

TreeCatalogue::TreeCatalogue(int files, int entriesPerFile)
{
    if (!m_dir.isValid())
        qFatal("cannot make a temporary folder for the catalogue");
    for (int i = 0; i < files; ++i) {
        const QString folder = m_dir.path() + QString::fromLatin1(folderOf(i));
        QDir().mkpath(folder);
        const QString path = folder + QStringLiteral("/f_index.htm");
        const QByteArray bytes = managementFile(i, files, entriesPerFile);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        m_files << path;
        m_bytes += bytes.size();
    }
}

QString TreeCatalogue::rootFolder() const
{
    return m_dir.path() + QString::fromLatin1(folderOf(0));
}

QString TreeCatalogue::catalogueFolder() const
{
    return m_dir.path() + QStringLiteral("/c");
}

} // namespace kanameda::bench
