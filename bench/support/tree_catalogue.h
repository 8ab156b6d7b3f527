#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A generated web of management files for the tree benchmarks, written once into a temporary
// folder that plays the drive root, so every link is drive-less as on a mounted volume.
//
// File i links to its five children 5i+1 … 5i+5 (wide), to i+1 (deep), back to the root and to
// its parent (cycles) and to one more file elsewhere (repeated links); the other entries are
// documents with Japanese summaries. Every file is reachable, and about nine entries in ten are
// documents.
namespace kanameda::bench {

// How the web's links name the management files they lead to.
enum class TreeLinks
{
    DriveLess,  // from driveRoot: read with driveRoot as the drive
    FromSystem, // from "/", through driveRoot: read with "/" as the drive, as kanameda-cli reads them
};

// The web written under driveRoot: `files` management files of `entriesPerFile` entries each
// (10,000 of 100 give a million nodes and some 240 MB).
struct TreeWeb
{
    QString rootFolder; // whose management file is the root of the tree
    QStringList files;  // every management file, absolute, in folder order
    qint64 bytes = 0;
};
TreeWeb writeTreeWeb(const QString &driveRoot, int files, int entriesPerFile,
                     TreeLinks links = TreeLinks::DriveLess);

// The same web in a temporary folder that disappears with the object.
class TreeCatalogue
{
public:
    TreeCatalogue(int files, int entriesPerFile);

    QString driveRoot() const { return m_dir.path(); }
    // The folder whose management file is the root of the tree.
    QString rootFolder() const;
    // Every management file, absolute, in folder order.
    const QStringList &files() const { return m_files; }
    qint64 totalBytes() const { return m_bytes; }
    // The folder holding all management files (for grep -r).
    QString catalogueFolder() const;

private:
    QTemporaryDir m_dir;
    QStringList m_files;
    qint64 m_bytes = 0;
};

// The web of a million nodes the benchmarks of whole-web work share: 10,000 management files of
// 100 entries, written once per program on first use.
const TreeCatalogue &millionNodeWeb();

} // namespace kanameda::bench
