#pragma once

#include <QString>
#include <QStringList>

namespace kanameda::folder_listing {

// The ordinary files of folder (no folders, no hidden files) whose names match pattern, in name
// order. Patterns use * and ? and match without regard to letter case, so "*.jwc" lists PLAN.JWC;
// "*.*" matches every file, names without a dot included. An unreadable or missing folder lists
// nothing.
QStringList files(const QString &folder, const QString &pattern = QStringLiteral("*.*"));

// Whether the listing of folder holds a file named exactly `name` (case-sensitive), as a file list
// would show it: hidden files and folders of that name do not count.
bool holdsFile(const QString &folder, const QString &name);

// Whether name matches pattern by the rules above.
bool matches(const QString &name, const QString &pattern);

} // namespace kanameda::folder_listing
