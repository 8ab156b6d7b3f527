#pragma once

#include "controls/page_context.h"

#include <QHash>

namespace kanameda {

// The tree images: "open.bmp", "closed.bmp" and "leaf.bmp" from a folder (the working folder at
// start) where present and readable, else the program's own pictures.
class FolderTreeImages : public TreeImages
{
public:
    explicit FolderTreeImages(const QString &folder);
    QIcon image(const QString &key) const override;

    // Whether the image under key came from the folder rather than the built-in set.
    bool fromFolder(const QString &key) const { return m_fromFolder.value(key, false); }

private:
    QHash<QString, QIcon> m_images;
    QHash<QString, bool> m_fromFolder;
};

} // namespace kanameda
