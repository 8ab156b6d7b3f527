#pragma once

#include "catalogue/outcome.h"
#include "catalogue/snapshot.h"
#include "catalogue/web_walk.h"
#include "pages/check/check_report.h"

#include <QSet>

#include <optional>

// The check of a web of management files: it walks the web the Tree page walks and reports what
// no longer matches the disk. It only reads.
namespace kanameda::check {

inline const QString noManagementFileMessage = QStringLiteral("インデックスファイルがありません。");

// Whether folder can be checked: Incomplete (noManagementFileMessage) when it holds no management
// file.
Outcome checkRoot(const QString &folder);

struct CheckOptions
{
    // Also look for management files below the root folder that the web does not reach.
    bool findUnlinked = false;
    web::WalkOptions walk;
};

// Checks the web of `folder`'s management file, walked breadth first as the Tree page walks it;
// drive-less paths lie on `driveRoot`. Every entry of the fixed reading of each file is looked
// up on disk (a folder entry through its management file), compared with the entries above it
// and with the tolerant reading; every managed folder's files and folders are looked for among
// its entries (the management file, its scratch copy and hidden names aside). A management file
// that cannot be read is one problem. nullopt when the folder holds no management file, or when
// the check was cancelled through its progress (whose items are the problems found).
std::optional<Report> checkWeb(const QString &folder, const QString &driveRoot,
                               const CheckOptions &options = {});

// The link rows (see Snapshot::rowLine) whose seven-line block is not whole: the fixed and tolerant
// readings take other lines for its classification or remarks, only one of them reads a block
// there, the end of the file comes inside it, or its separators ("</TD><TD>" after the link line
// and after the classification, "</TD></TR>" after the remarks) are not where a block has them.
QSet<qint32> brokenRows(const management_file::Snapshot &file);

} // namespace kanameda::check
