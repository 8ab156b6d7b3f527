#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringView>

#include <optional>

namespace kanameda::check {

// The names one folder holds, read in one go, so that the many entries of a management file that
// name files beside it are looked up without a system call each. What it cannot be sure of it
// leaves to the system: a symbolic link (it may lead nowhere), a name deeper down, and an absent
// name on a volume that does not tell names apart byte for byte (on vfat, exFAT or a case-folding
// folder "A.TXT" still opens "a.txt").
class FolderNames
{
public:
    enum class Answer
    {
        There,
        Missing,
        AskTheSystem,
    };

    // The names in folder (hidden ones included); an unreadable folder knows no name.
    static FolderNames read(const QString &folder);

    // Whether path can be there, judged by its first step below the folder: Missing when that
    // step is not in the folder, There when it is the whole path and names no symbolic link.
    Answer lookup(QStringView path) const;

    // Whether a name missing from the listing is known to be missing from the folder.
    bool knowsEveryName() const { return m_listed && m_exact; }

private:
    QString m_prefix; // the folder, ending in the separator
    bool m_listed = false;
    bool m_exact = false;
    QHash<QByteArray, bool> m_names; // name → whether the system would find it without a doubt
};

// Whether a folder on a volume of this type (statfs's f_type) compares names byte for byte; its
// attribute flags (FS_IOC_GETFLAGS) when the volume gives them.
bool namesAreExact(unsigned long volumeType, std::optional<int> folderFlags);

} // namespace kanameda::check
