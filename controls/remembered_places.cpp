/*
 * Keeps folder and window places in an INI-format QSettings and writes them to the file with a
 * delay. Each setter stores its value only when it differs from the stored one, and then arms a
 * single-shot timer. The timer's timeout, an explicit save or the destructor syncs the file once
 * for all changes made since the last write.
 */
#include "controls/remembered_places.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace kanameda {

namespace {

const QString folderGroup = QStringLiteral("folders/");
const QString windowKey = QStringLiteral("window/place");
// Changes this close together are written once.
constexpr int saveDelayMs = 500;

} // namespace

RememberedPlaces::RememberedPlaces(const QString &settingsFile)
    : m_settings(settingsFile, QSettings::IniFormat)
{
    m_saveSoon.setSingleShot(true);
    m_saveSoon.setInterval(saveDelayMs);
    QObject::connect(&m_saveSoon, &QTimer::timeout, &m_saveSoon, [this] { save(); });
}

RememberedPlaces::~RememberedPlaces()
{
    // Writes any change whose timer has not fired yet, as the timer goes with this object.
    save();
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
    if (m_settings.value(folderGroup + listName).toString() == folder)
        return;
    m_settings.setValue(folderGroup + listName, folder);
    saveSoon();
}

std::optional<QRect> RememberedPlaces::windowPlace() const
{
    const QRect place = m_settings.value(windowKey).toRect();
    // A key never set reads as a null QRect, which is not valid; a kept rectangle of zero width or
    // height is refused the same way.
    if (!place.isValid())
        return std::nullopt;
    return place;
}

void RememberedPlaces::setWindowPlace(const QRect &place)
{
    if (m_settings.value(windowKey).toRect() == place)
        return;
    m_settings.setValue(windowKey, place);
    saveSoon();
}

void RememberedPlaces::save()
{
    m_saveSoon.stop();
    m_settings.sync();
}

void RememberedPlaces::saveSoon()
{
    // A running timer is not restarted, so a burst is written 500 ms after its first change, even
    // if changes keep coming.
    if (!m_saveSoon.isActive())
        m_saveSoon.start();
}

} // namespace kanameda
