#pragma once

#include "catalogue/folder_listing.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringView>

namespace kanameda::check {

// The names one folder holds, from its listing, so that the many entries of a management file that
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

    // The names in folder's listing (hidden ones included); a folder that could not be listed
    // knows no name. Link targets are drive-less on driveRoot.
    FolderNames(const QString &folder, const folder_listing::Listing &listing,
                const QString &driveRoot = QStringLiteral("/"));

    // Whether path can be there, judged by its first step below the folder: Missing when that
    // step is not in the folder, There when it is the whole path and names no symbolic link.
    Answer lookup(QStringView path) const;
    // lookup() of the path a link target names, from the target's code page 932 bytes as a
    // management file holds them: no conversion for the many targets beside the folder. A target
    // holding a byte that decodes to no character is left to the system.
    Answer lookupTarget(QByteArrayView target) const;

    // Whether a name missing from the listing is known to be missing from the folder.
    bool knowsEveryName() const { return m_knowsEveryName; }

private:
    QString m_prefix; // the folder, ending in the separator
    bool m_knowsEveryName = false;
    QHash<QByteArray, bool> m_names; // name → whether the system would find it without a doubt
    // The folder as a link target writes it, ending in the separator, in code page 932; empty when
    // no target can name it.
    QByteArray m_targetPrefix;
    // The names a target can spell (see spellingOf()), in code page 932: as m_names.
    QHash<QByteArray, bool> m_targetNames;
};

} // namespace kanameda::check
