/*
 * Turns each kind of problem into its command-line name and page label, and gives the report its
 * texts and orderings. Both lookups index one table by the kind's value. Building goes through
 * addFile, which returns the index that a problem's file field then carries, and add, which copies
 * a problem's text into the shared text store and keeps only offsets into it. squeeze trims both
 * the store and the problem list once building ends.
 */
#include "pages/check/check_report.h"

#include "catalogue/paths.h"

#include <algorithm>

namespace kanameda::check {

namespace {

struct KindTexts
{
    const char *name;
    const char16_t *label;
};

// The rows follow the order of Kind's enumerators, because kindName and kindLabel index this table
// by the kind's value; a kind added there needs its row here at the same place.
constexpr KindTexts kindTexts[kindCount] = {
    {"missing-target", u"リンク先なし"},
    {"missing-index", u"管理ファイルなし"},
    {"unreadable-index", u"読めない管理ファイル"},
    {"broken-block", u"崩れた項目"},
    {"duplicate", u"重複"},
    {"unregistered", u"未登録"},
    {"unlinked-index", u"未連結の管理ファイル"},
};

// Folds a difference to -1, 0 or 1, so compare never hands out a raw difference.
int sign(qsizetype difference)
{
    return difference < 0 ? -1 : difference > 0 ? 1 : 0;
}

} // namespace

QString kindName(Kind kind)
{
    return QString::fromLatin1(kindTexts[int(kind)].name);
}

QString kindLabel(Kind kind)
{
    return QString::fromUtf16(kindTexts[int(kind)].label);
}

QString Report::targetPath(qsizetype i) const
{
    return paths::resolveOnDrive(m_driveRoot, target(i).toString());
}

QString Report::text(qsizetype i, Field field) const
{
    switch (field) {
    case Field::Kind:
        return kindLabel(at(i).kind);
    case Field::File:
        return fileOf(i).path;
    case Field::Entry:
        return entry(i).toString();
    case Field::Target:
        return targetPath(i);
    }
    return {};
}

int Report::compare(Field field, qsizetype a, qsizetype b) const
{
    switch (field) {
    case Field::Kind:
        return sign(int(at(a).kind) - int(at(b).kind));
    case Field::File:
        // Problems of the same file compare equal without looking at their paths; otherwise the
        // paths order by QString::compare, which tells case apart.
        return at(a).file == at(b).file ? 0 : fileOf(a).path.compare(fileOf(b).path);
    case Field::Entry:
        return entry(a).compare(entry(b));
    case Field::Target:
        // Every target lies on the same drive: the drive-less paths sort as the whole ones do.
        return target(a).compare(target(b));
    }
    return 0;
}

std::vector<qsizetype> Report::countsByKind() const
{
    // One counter per kind, indexed by the kind's value; a kind that no problem has stays at zero.
    std::vector<qsizetype> counts(kindCount, 0);
    for (const Problem &problem : m_problems)
        ++counts[size_t(problem.kind)];
    return counts;
}

qint32 Report::addFile(File file)
{
    m_files.push_back(std::move(file));
    // The index of the file just pushed, which add's file argument then names.
    return qint32(m_files.size() - 1);
}

void Report::add(Kind kind, qint32 file, qint32 row, bool isFolder, QStringView text, qsizetype entryFrom,
                 qsizetype entryLength, qsizetype targetFrom, qsizetype targetLength)
{
    // A place addresses a text within the first 64K characters of its block: a longer text (a link
    // line of that length is no entry anyone wrote) is kept cut short.
    constexpr qsizetype longest = (qsizetype(1) << TextStore::offsetBits) - 1;
    // Example: with offsetBits of 16, as the 64K above reads, longest is 65535; a text of 70000
    // characters whose target starts at 65530 and runs for 20 is cut to 65535 characters, and the
    // target keeps its start of 65530 with a length of 5.
    if (text.size() > longest) {
        text = text.first(longest);
        entryFrom = std::min(entryFrom, longest);
        entryLength = std::min(entryLength, longest - entryFrom);
        targetFrom = std::min(targetFrom, longest);
        targetLength = std::min(targetLength, longest - targetFrom);
    }
    // The store gives back where the copied text begins, and both views of the problem are offsets
    // from that start, so entry and target share one copy.
    const quint32 start = m_texts.add(text);
    Problem problem;
    problem.kind = kind;
    problem.isFolder = isFolder;
    problem.file = file;
    problem.row = row;
    problem.entryStart = start + quint32(entryFrom);
    problem.entryLength = quint32(entryLength);
    problem.targetStart = start + quint32(targetFrom);
    problem.targetLength = quint32(targetLength);
    m_problems.push_back(problem);
}

void Report::squeeze()
{
    m_texts.squeeze();
    m_problems.shrink_to_fit();
}

} // namespace kanameda::check
