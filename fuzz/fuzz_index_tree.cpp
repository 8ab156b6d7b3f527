// The index tree over small random webs of management files: links between folders in any
// direction (cycles, repeats, links to the root, to missing folders), documents and stray lines.

#include "catalogue/management_file.h"
#include "fuzz_support.h"
#include "pages/tree/index_tree.h"

#include <QDir>
#include <QSet>

#include <cstddef>
#include <cstdint>

using namespace kanameda;
namespace mf = management_file;

namespace {

constexpr int folderCount = 6;

QString folderName(int i)
{
    return QStringLiteral("d%1").arg(i);
}

// The management file of one folder, made from the input: each byte picks a line.
QByteArray fileFrom(QByteArrayView input)
{
    QByteArray file = "<HTML>\r\n<TABLE BORDER>\r\n";
    for (qsizetype i = 0; i < input.size(); ++i) {
        const auto b = static_cast<unsigned char>(input[i]);
        switch (b % 4) {
        case 0:
            file += "<A HREF=/" + folderName(b / 4 % (folderCount + 1)).toLatin1() + "/f_index.htm>f" +
                    QByteArray::number(b) + "</A>\r\n";
            break;
        case 1:
            file += "<A HREF=/doc" + QByteArray::number(b) + ".txt>doc%!M</A>\r\n";
            break;
        case 2:
            file += "<A HREF=/f_index.htm>root</A>\r\n";
            break;
        default:
            // The next bytes as a line of their own, whatever they hold.
            const qsizetype length = std::min<qsizetype>(b / 4 % 16, input.size() - i - 1);
            file += input.sliced(i + 1, length).toByteArray() + "\r\n";
            i += length;
            break;
        }
    }
    return file + "</TABLE></HTML>\r\n";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString drive = fuzz::scratchFolder();
    const QByteArrayView input(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype share = input.size() / (folderCount + 1);
    // The drive root is a managed folder too; each folder gets its share of the input.
    for (int i = 0; i <= folderCount; ++i) {
        const QString folder = i == folderCount ? drive : drive + QLatin1Char('/') + folderName(i);
        QDir().mkpath(folder);
        fuzz::writeFile(mf::path(folder), fileFrom(input.sliced(i * share, share)));
    }

    const Result<tree::IndexTree> tree = tree::buildIndexTree(drive + QStringLiteral("/d0"), drive);
    FUZZ_CHECK(tree.ok());
    // Every file is read once; every node hangs under one made before it, in one run of children.
    FUZZ_CHECK(tree->visited().size() ==
               QSet<QString>(tree->visited().cbegin(), tree->visited().cend()).size());
    FUZZ_CHECK(tree->visited().size() <= folderCount + 2);
    for (qsizetype node = 1; node < tree->size(); ++node) {
        const qsizetype parent = tree->parent(node);
        FUZZ_CHECK(parent >= 0 && parent < node);
        FUZZ_CHECK(node >= tree->firstChild(parent) &&
                   node < tree->firstChild(parent) + tree->childCount(parent));
        tree->key(node);
        tree->path(node);
    }
    return 0;
}
