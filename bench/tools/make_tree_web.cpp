// Writes a generated web of management files for trying the tree on large catalogues by hand:
//   make_tree_web FOLDER [FILES [ENTRIES]]
// FOLDER plays the drive root; the tree's root folder is printed.

#include "support/tree_catalogue.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2 || args.size() > 4) {
        QTextStream(stderr) << "usage: make_tree_web FOLDER [FILES [ENTRIES]]\n";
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
    const kanameda::bench::TreeWeb web = kanameda::bench::writeTreeWeb(root, files, entries);
    QTextStream(stdout) << web.rootFolder << "\n"
                        << web.files.size() << " management files, " << web.bytes << " bytes\n";
    return 0;
}
