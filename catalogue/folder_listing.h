#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace kanameda::folder_listing {

// The ordinary files of folder (no folders, no hidden files) whose names match pattern, in name
// order. Patterns use * and ? and match without regard to letter case, so "*.jwc" lists PLAN.JWC;
// "*.*" matches every file, names without a dot included. An unreadable or missing folder lists
// nothing.
QStringList files(const QString &folder, const QString &pattern = QStringLiteral("*.*"));

// A name listed in a folder, and whether it names a folder.
struct Item
{
    QString name;
    bool isFolder = false;
    friend bool operator==(const Item &, const Item &) = default;
};

// The ordinary files and the folders of folder (no hidden names; a symbolic link counts as what it
// leads to, and one that leads nowhere, like a pipe or a device, is not listed), in the name order
// of files(). An unreadable or missing folder lists nothing.
QList<Item> filesAndFolders(const QString &folder);

// Whether the listing of folder holds a file named exactly `name` (case-sensitive), as a file list
// would show it: hidden files and folders of that name do not count.
bool holdsFile(const QString &folder, const QString &name);

// Whether name matches pattern by the rules above.
bool matches(const QString &name, const QString &pattern);

} // namespace kanameda::folder_listing
