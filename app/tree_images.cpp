/*
 * Picks each tree image from a .bmp in the given folder when it loads. Otherwise it falls back to
 * the built-in .png of the same key and records which source was used.
 */
#include "app/tree_images.h"

#include "app/resources_init.h"

#include <QDir>
#include <QPixmap>

namespace kanameda {

FolderTreeImages::FolderTreeImages(const QString &folder)
{
    ensureResources();
    const QStringList keys = {QStringLiteral("open"), QStringLiteral("closed"), QStringLiteral("leaf")};
    for (const QString &key : keys) {
        QPixmap picture(QDir(folder).filePath(key + QStringLiteral(".bmp")));
        // A missing or unreadable file both give a null pixmap and fall back alike.
        const bool found = !picture.isNull();
        if (!found)
            picture.load(QStringLiteral(":/images/") + key + QStringLiteral(".png"));
        m_images.insert(key, QIcon(picture));
        m_fromFolder.insert(key, found);
    }
}

QIcon FolderTreeImages::image(const QString &key) const
{
    // A key other than open, closed or leaf gives a null icon.
    return m_images.value(key);
}

} // namespace kanameda
