#pragma once

#include "catalogue/file_replace.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include <dirent.h>
#include <sys/stat.h>

namespace kanameda::folder_listing {

// One folder read name by name: the one way the core reads a folder, through the system calls of
// file_replace::SystemCalls so that a test can fail its opening or any reading.
class FolderReader
{
public:
    explicit FolderReader(const QString &folder);
    ~FolderReader();
    FolderReader(const FolderReader &) = delete;
    FolderReader &operator=(const FolderReader &) = delete;

    // The next name ("." and ".." passed over); nullptr at the end of the folder, or when the folder
    // could not be opened or read on (error() tells which).
    const dirent *next();
    // 0 as long as the folder could be opened and read; otherwise what the system said (an errno).
    int error() const { return m_error; }
    // The open folder's descriptor; -1 when it could not be opened.
    int fd() const;
    // What the system says of a name in the folder (fstatat; flags as fstatat takes them): 0, or -1
    // with errno set.
    int statAt(const char *name, struct stat *info, int flags) const;

private:
    file_replace::SystemCalls &m_calls;
    DIR *m_folder;
    int m_error = 0;
};

// The ordinary files of folder (no folders, no hidden files; a symbolic link counts as what it
// leads to) whose names match pattern, in name order. Patterns use * and ? and match without regard
// to letter case, so "*.jwc" lists PLAN.JWC; "*.*" matches every file, names without a dot included.
// An unreadable or missing folder lists nothing.
QStringList files(const QString &folder, const QString &pattern = QStringLiteral("*.*"));

// A name listed in a folder, and whether it names a folder.
struct Item
{
    QString name;
    bool isFolder = false;
    friend bool operator==(const Item &, const Item &) = default;
};

// Every name one folder holds, read in one go, for readers that ask several questions of it.
struct Listing
{
    struct Name
    {
        QByteArray name;    // as the system spells it
        unsigned char type; // the directory entry's type (DT_UNKNOWN where the volume does not say)
    };
    std::vector<Name> names; // hidden names included, "." and ".." aside
    // False when the folder could not be read or the reading stopped on an error.
    bool complete = false;
    // Whether the folder's volume tells names apart byte for byte (see namesAreExact()): only then
    // is a name missing from a complete listing missing from the folder.
    bool exactNames = false;
};
Listing readListing(const QString &folder);

// Whether a folder on a volume of this type (statfs's f_type) compares names byte for byte; its
// attribute flags (FS_IOC_GETFLAGS) when the volume gives them. On vfat, exFAT or a case-folding
// folder "A.TXT" still opens "a.txt".
bool namesAreExact(unsigned long volumeType, std::optional<int> folderFlags);

// The ordinary files and the folders of folder (no hidden names; a symbolic link counts as what it
// leads to, and one that leads nowhere, like a pipe or a device, is not listed), from its listing,
// in the name order of files().
QList<Item> filesAndFolders(const QString &folder, const Listing &listing);

// Whether the listing of folder holds a file named exactly `name` (case-sensitive), as a file list
// would show it: hidden files and folders of that name do not count.
bool holdsFile(const QString &folder, const QString &name);

// Whether name matches pattern by the rules above.
bool matches(const QString &name, const QString &pattern);

} // namespace kanameda::folder_listing
