/*
 * Generates each management file as raw code page 932 bytes, one per folder /c/<i/100>/<i>. Each
 * file's links go to its children, to the next file, to the root, to its parent and to one
 * spread-out file, and every other entry is a document. writeTreeWeb writes the files under a
 * drive root. TreeCatalogue keeps them in a QTemporaryDir, and millionNodeWeb builds one shared
 * instance the first time it is asked for.
 */
#include "support/tree_catalogue.h"

#include "catalogue/cp932.h"

#include <QDir>
#include <QFile>

#include <memory>

namespace kanameda::bench {

namespace {

QByteArray folderOf(int file)
{
    // File 1234 lives in "/c/12/1234", so each group folder holds at most 100 files.
    return "/c/" + QByteArray::number(file / 100) + "/" + QByteArray::number(file);
}

// Words of the texts, in code page 932.
const QList<QByteArray> &words()
{
    // Encoded once, on first use.
    static const QList<QByteArray> encoded = [] {
        QList<QByteArray> list;
        for (const char16_t *word :
             {u"設計", u"資料", u"報告書", u"会議", u"議事録", u"計画", u"予算", u"仕様", u"写真", u"図面",
              u"見積", u"契約", u"保守", u"試験", u"結果", u"手順"})
            list.append(cp932::encode(QString::fromUtf16(word)).bytes);
        return list;
    }();
    return encoded;
}

// `count` words picked by `seed`, run together.
QByteArray phrase(quint32 seed, int count)
{
    QByteArray out;
    for (int i = 0; i < count; ++i) {
        // A linear congruential step with the state carried between words; the high bits choose
        // the word, so the same seed always gives the same phrase.
        seed = seed * 1103515245u + 12345u;
        out += words().at(int((seed >> 16) % quint32(words().size())));
    }
    return out;
}

// An entry of realistic size: a Japanese summary of some sixteen characters, a classification of
// four and remarks of some thirty, as registered by hand.
void appendBlock(QByteArray &out, const QByteArray &target, const QByteArray &summary, quint32 seed)
{
    // Two words of classification and twelve of remarks; seed + 7 keeps the remarks from repeating
    // the classification's words.
    out += "<TR><TD>\r\n<A HREF=" + target + ">" + summary + "</A>\r\n</TD><TD>\r\n" + phrase(seed, 2) +
           "\r\n</TD><TD>\r\n" + phrase(seed + 7, 12) + "\r\n</TD></TR>\r\n";
}

// linkRoot: what the links put before the folders they name.
QByteArray managementFile(int file, int files, int entries, const QByteArray &linkRoot)
{
    QList<int> links;
    // Only children below files count. File 1 of 10 gets 6, 7, 8, 9, then 2 (next), 0 (root), 0
    // (parent) and 7932 % 10 = 2, so links can repeat.
    for (int child = 5 * file + 1; child <= 5 * file + 5 && child < files; ++child)
        links << child;
    if (file + 1 < files)
        links << file + 1;
    links << 0 << (file > 0 ? (file - 1) / 5 : 0) << int((qint64(file) * 7919 + 13) % files);

    QByteArray out = "<!--\r\nritsuboe\r\n-->\r\n<HTML>\r\n<TABLE BORDER>\r\n";
    // Spreads the links evenly. With 100 entries and 8 links, spacing is 12 and links sit at k =
    // 6, 18, …, 90. When there are more links than entries, spacing is 1, every entry is a link
    // and the extra links are dropped.
    const int spacing = qMax(1, entries / qMax<int>(1, int(links.size())));
    int nextLink = 0;
    for (int k = 0; k < entries; ++k) {
        const QByteArray number = QByteArray::number(file) + "-" + QByteArray::number(k);
        // Positions left after the links run out become documents.
        if (k % spacing == spacing / 2 && nextLink < links.size()) {
            const int target = links.at(nextLink++);
            appendBlock(out, linkRoot + folderOf(target) + "/f_index.htm",
                        phrase(quint32(k), 5) + " folder " + number, quint32(file * 131 + k));
        } else {
            appendBlock(out, linkRoot + folderOf(file) + "/doc " + number + ".txt",
                        phrase(quint32(k * 7 + file), 5) + " document " + number, quint32(file * 131 + k));
        }
    }
    out += "</TABLE></HTML>\r\n";
    return out;
}

} // namespace

TreeWeb writeTreeWeb(const QString &driveRoot, int files, int entriesPerFile, TreeLinks links)
{
    TreeWeb web;
    // FromSystem puts the cleaned drive root in front of every link; DriveLess puts nothing.
    const QByteArray linkRoot =
        links == TreeLinks::FromSystem ? QFile::encodeName(QDir::cleanPath(driveRoot)) : QByteArray();
    for (int i = 0; i < files; ++i) {
        const QString folder = driveRoot + QString::fromLatin1(folderOf(i));
        QDir().mkpath(folder);
        const QString path = folder + QStringLiteral("/f_index.htm");
        const QByteArray bytes = managementFile(i, files, entriesPerFile, linkRoot);
        QFile file(path);
        // A failed write ends the program; no fsync is done.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        web.files << path;
        web.bytes += bytes.size();
    }
    // File 0 is the root of the tree.
    web.rootFolder = driveRoot + QString::fromLatin1(folderOf(0));
    return web;
}

TreeCatalogue::TreeCatalogue(int files, int entriesPerFile)
{
    // Without a valid temporary folder nothing could be written, so the program ends here.
    if (!m_dir.isValid())
        qFatal("cannot make a temporary folder for the catalogue");
    TreeWeb web = writeTreeWeb(m_dir.path(), files, entriesPerFile);
    m_files = std::move(web.files);
    m_bytes = web.bytes;
}

QString TreeCatalogue::rootFolder() const
{
    // Matches the rootFolder that writeTreeWeb gives.
    return m_dir.path() + QString::fromLatin1(folderOf(0));
}

QString TreeCatalogue::catalogueFolder() const
{
    return m_dir.path() + QStringLiteral("/c");
}

const TreeCatalogue &millionNodeWeb()
{
    // Built on the first call and kept until the program exits, when the temporary folder is
    // removed with it.
    static const auto made = std::make_unique<TreeCatalogue>(10000, 100);
    return *made;
}

} // namespace kanameda::bench
