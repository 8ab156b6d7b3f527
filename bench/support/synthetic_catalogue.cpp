/*
 * Builds reproducible entries: one QRandomGenerator seeded once draws folders, phrases, extensions
 * and the chance of empty fields from the fixed lists below. The entries are then encoded with the
 * five-line header and written out as the folder's management file.
 */
#include "support/synthetic_catalogue.h"

#include "catalogue/link_line.h"

#include <QFile>
#include <QRandomGenerator>
#include <QStringList>

namespace kanameda::bench {

namespace {

// Changing these lists or their order changes every entry any seed produces.
const QStringList words = {
    QStringLiteral("設計"),
    QStringLiteral("資料"),
    QStringLiteral("会議"),
    QStringLiteral("議事録"),
    QStringLiteral("見積書"),
    QStringLiteral("報告"),
    QStringLiteral("第2版"),
    QStringLiteral("仕様"),
    QStringLiteral("図面"),
    QStringLiteral("表計算"),
    QStringLiteral("予算"),
    QStringLiteral("年度"),
    QStringLiteral("プロジェクト"),
    QStringLiteral("ﾃｽﾄ"),
    QStringLiteral("確認"),
    QStringLiteral("写真"),
    QStringLiteral("東京"),
    QStringLiteral("大阪"),
    QStringLiteral("①"),
    QStringLiteral("改訂"),
};
const QStringList folders = {QStringLiteral("文書"),  QStringLiteral("work"),     QStringLiteral("表計算"),
                             QStringLiteral("projA"), QStringLiteral("2023年度"), QStringLiteral("photos")};
const QStringList extensions = {QStringLiteral(".txt"), QStringLiteral(".JWC"), QStringLiteral(".xls"),
                                QStringLiteral(".jpg"), QStringLiteral("/f_index.htm")};

QString phrase(QRandomGenerator &random, int minWords, int maxWords)
{
    QString text;
    // bounded's upper end is exclusive, so n runs from minWords to maxWords; phrase(random, 1, 2)
    // gives one or two words.
    const int n = random.bounded(minWords, maxWords + 1);
    for (int i = 0; i < n; ++i)
        text += words[random.bounded(int(words.size()))];
    return text;
}

} // namespace

QList<management_file::EntryBlock> syntheticEntries(int count, quint32 seed)
{
    // The sequence of draws is the contract: adding or reordering a draw shifts every value after
    // it.
    QRandomGenerator random(seed);
    QList<management_file::EntryBlock> entries;
    entries.reserve(count);
    for (int i = 0; i < count; ++i) {
        QString target;
        // Between one and three folders deep.
        const int depth = random.bounded(1, 4);
        for (int d = 0; d < depth; ++d)
            target += QLatin1Char('/') + folders[random.bounded(int(folders.size()))];
        // The "_i" suffix makes every target distinct, for example "/work/資料_12.xls".
        target += QLatin1Char('/') + phrase(random, 1, 2) + QStringLiteral("_%1").arg(i) +
                  extensions[random.bounded(int(extensions.size()))];
        const QString summary = phrase(random, 3, 8);
        // About one entry in four has no classification and one in three has no remarks.
        const QString classification = random.bounded(4) == 0 ? QString() : phrase(random, 1, 2);
        const QString remarks = random.bounded(3) == 0 ? QString() : phrase(random, 2, 10);
        entries.append(management_file::EntryBlock(LinkLine(target, summary), classification, remarks));
    }
    return entries;
}

QByteArray syntheticManagementFile(int count, quint32 seed)
{
    const auto content =
        management_file::encodeFile(management_file::HeaderForm::FiveLines, syntheticEntries(count, seed));
    // An encoding failure gives an empty array, so the written file would be empty.
    return content.ok() ? content->bytes() : QByteArray();
}

qsizetype writeSyntheticManagementFile(const QString &folder, int count, quint32 seed)
{
    const QByteArray bytes = syntheticManagementFile(count, seed);
    QFile file(management_file::path(folder));
    // -1 on an open failure or a short write; there is no flush or fsync beyond what closing the
    // file does.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return -1;
    return bytes.size();
}

} // namespace kanameda::bench
