#pragma once

#include "catalogue/snapshot.h"
#include "catalogue/text_store.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

// What a check of the web of management files found: entries that point nowhere, folders and files
// the catalogue does not know, management files that are damaged or that nothing links to.
namespace kanameda::check {

enum class Kind : quint8
{
    MissingTarget,   // an entry whose file, or whose folder's management file, does not exist
    MissingIndex,    // a folder entry whose folder exists but holds no management file
    UnreadableIndex, // a management file that cannot be read
    BrokenBlock,     // an entry whose seven-line block is not whole
    Duplicate,       // an entry whose target an entry above it in the same file has already
    Unregistered,    // a file or folder of a managed folder that no entry of its file names
    UnlinkedIndex,   // a management file below the root folder that the web does not reach
};
inline constexpr int kindCount = 7;

// The name a kind goes by on the command line ("missing-target" …).
QString kindName(Kind kind);
// What the page calls it ("リンク先なし" …).
QString kindLabel(Kind kind);

// The four texts of a problem: its kind, the management file it was found in (or that it is
// about), the entry (its display string; why the file cannot be read; empty for a name on disk or
// a file nothing links to) and the target (the path the entry, or the problem, is about).
enum class Field
{
    Kind,
    File,
    Entry,
    Target,
};

// The problems of one check, in the order they were found: file by file in walk order, each file's
// entries in file order, then the names on disk in name order; management files nothing links to
// last, in path order. Texts are kept side by side in blocks (a web of a million entries that all
// point nowhere makes no million allocations); paths are kept drive-less and made whole on demand.
class Report
{
public:
    struct Problem
    {
        Kind kind = Kind::MissingTarget;
        bool isFolder = false; // an unregistered name that is a folder
        qint32 file = -1;      // in files()
        qint32 row = -1;       // the entry's link line among its file's link lines; -1 for no entry
        quint32 entryStart = 0;
        quint32 entryLength = 0;
        quint32 targetStart = 0;
        quint32 targetLength = 0;
    };

    // A management file that problems were found in (or are about): its path, and the stamp of the
    // bytes the check read, to tell later whether it still holds them (never current when the
    // check read none).
    struct File
    {
        QString path;
        management_file::FileStamp stamp = {};
    };

    Report() = default;
    Report(const QString &rootFolder, const QString &driveRoot)
        : m_rootFolder(rootFolder), m_driveRoot(driveRoot)
    {
    }

    const QString &rootFolder() const { return m_rootFolder; }
    // Where the drive-less paths of the links lie.
    const QString &driveRoot() const { return m_driveRoot; }

    qsizetype size() const { return qsizetype(m_problems.size()); }
    bool isEmpty() const { return m_problems.empty(); }
    const Problem &at(qsizetype i) const { return m_problems[size_t(i)]; }
    const std::vector<File> &files() const { return m_files; }
    const File &fileOf(qsizetype i) const { return m_files[size_t(at(i).file)]; }

    QStringView entry(qsizetype i) const { return m_texts.view(at(i).entryStart, at(i).entryLength); }
    // Drive-less, as the link writes it.
    QStringView target(qsizetype i) const { return m_texts.view(at(i).targetStart, at(i).targetLength); }
    // The target made whole on the drive.
    QString targetPath(qsizetype i) const;
    // What a field of problem i shows.
    QString text(qsizetype i, Field field) const;
    // The order of problems a and b by a field: negative, zero or positive.
    int compare(Field field, qsizetype a, qsizetype b) const;

    // How many problems of each kind there are.
    std::vector<qsizetype> countsByKind() const;

    // Building.
    qint32 addFile(File file);
    // A problem of file: `text` holds its entry at [entryFrom, entryFrom + entryLength) and its
    // target at [targetFrom, targetFrom + targetLength).
    void add(Kind kind, qint32 file, qint32 row, bool isFolder, QStringView text, qsizetype entryFrom,
             qsizetype entryLength, qsizetype targetFrom, qsizetype targetLength);
    void squeeze();

private:
    QString m_rootFolder;
    QString m_driveRoot;
    std::vector<Problem> m_problems;
    std::vector<File> m_files;
    TextStore m_texts;
};

} // namespace kanameda::check
