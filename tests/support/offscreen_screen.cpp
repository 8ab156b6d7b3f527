/*
 * Writes a JSON file describing one screen of the given size at 96 dpi. It then points
 * QT_QPA_PLATFORM at the offscreen platform with that file, so the application object made
 * afterwards sees exactly that screen.
 */
#include "support/offscreen_screen.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace kanameda::test {

void useOffscreenScreen(QSize size)
{
    // The platform reads its configuration file when the application starts; it stays until the
    // test program ends.
    static QTemporaryDir folder;
    const QJsonObject screen{{"name", "test"},
                             {"x", 0},
                             {"y", 0},
                             {"width", size.width()},
                             {"height", size.height()},
                             {"logicalDpi", 96},
                             {"logicalBaseDpi", 96},
                             {"dpr", 1.0}};
    const QString path = folder.filePath(QStringLiteral("screens.json"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write the offscreen screen's configuration");
    file.write(QJsonDocument(QJsonObject{{"screens", QJsonArray{screen}}}).toJson());
    file.close();
    // QFile::encodeName gives the path in the file system's encoding, because the environment
    // variable takes bytes.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(path));
}

} // namespace kanameda::test
