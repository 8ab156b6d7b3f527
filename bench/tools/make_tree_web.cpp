// Writes a generated web of management files for trying the tree on large catalogues by hand:
//   make_tree_web [--on-system-drive] FOLDER [FILES [ENTRIES]]
// FOLDER plays the drive root; the tree's root folder is printed. With --on-system-drive the links
// name their folders from "/" through FOLDER, so that the web is read on the system drive (as
// kanameda-cli reads a folder that is on no mounted volume).

#include "support/tree_catalogue.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    const bool onSystemDrive = args.size() > 1 && args.at(1) == QStringLiteral("--on-system-drive");
    if (onSystemDrive)
        args.removeAt(1);
    if (args.size() < 2 || args.size() > 4) {
        QTextStream(stderr) << "usage: make_tree_web [--on-system-drive] FOLDER [FILES [ENTRIES]]\n";
        return 2;
    }
    const int files = args.size() > 2 ? args.at(2).toInt() : 10000;
    const int entries = args.size() > 3 ? args.at(3).toInt() : 100;
    if (files <= 0 || entries <= 0) {
        QTextStream(stderr) << "FILES and ENTRIES must be positive numbers\n";
        return 2;
    }
    const QString root = QDir(args.at(1)).absolutePath();
    QDir().mkpath(root);
    const kanameda::bench::TreeWeb web = kanameda::bench::writeTreeWeb(
        root, files, entries,
        onSystemDrive ? kanameda::bench::TreeLinks::FromSystem : kanameda::bench::TreeLinks::DriveLess);
    QTextStream(stdout) << web.rootFolder << "\n"
                        << web.files.size() << " management files, " << web.bytes << " bytes\n";
    return 0;
}
