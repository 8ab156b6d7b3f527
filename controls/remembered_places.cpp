#include "controls/remembered_places.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace kanameda {

namespace {

const QString folderGroup = QStringLiteral("folders/");
const QString windowKey = QStringLiteral("window/place");

} // namespace

RememberedPlaces::RememberedPlaces(const QString &settingsFile)
    : m_settings(settingsFile, QSettings::IniFormat)
{
}

QString RememberedPlaces::defaultFile()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("kanameda/kanameda.conf"));
}

QString RememberedPlaces::folder(const QString &listName, const QString &fallback) const
{
    const QString saved = m_settings.value(folderGroup + listName).toString();
    // A folder on a disk that has gone, or removed since, is no error: the list starts as usual.
    return !saved.isEmpty() && QFileInfo(saved).isDir() ? saved : fallback;
}

void RememberedPlaces::setFolder(const QString &listName, const QString &folder)
{
    m_settings.setValue(folderGroup + listName, folder);
}

std::optional<QRect> RememberedPlaces::windowPlace() const
{
    const QRect place = m_settings.value(windowKey).toRect();
    if (!place.isValid())
        return std::nullopt;
    return place;
}

void RememberedPlaces::setWindowPlace(const QRect &place)
{
    m_settings.setValue(windowKey, place);
}

void RememberedPlaces::save()
{
    m_settings.sync();
}

} // namespace kanameda
