#pragma once

#include <QRect>
#include <QSettings>
#include <QString>
#include <QTimer>

#include <optional>

namespace kanameda {

// Where the user left the window and each directory list, kept between runs in a settings file
// (by default in the user's configuration folder). A place is written soon after it changes, a
// burst of changes at once, so a run ended by a crash or a logout keeps what it had. A place that
// is no longer there is simply not offered: callers fall back to their own start.
class RememberedPlaces
{
public:
    explicit RememberedPlaces(const QString &settingsFile = defaultFile());
    ~RememberedPlaces();

    // kanameda/kanameda.conf in the user's configuration folder ($XDG_CONFIG_HOME, else ~/.config).
    static QString defaultFile();

    // The folder the directory list named listName showed last, when it still exists; else
    // fallback.
    QString folder(const QString &listName, const QString &fallback) const;
    void setFolder(const QString &listName, const QString &folder);

    // The window's last place (position and size of its client area), if one was kept.
    std::optional<QRect> windowPlace() const;
    void setWindowPlace(const QRect &place);

    // Writes what was set to the file now; also done when this object goes.
    void save();

private:
    void saveSoon();

    mutable QSettings m_settings;
    QTimer m_saveSoon;
};

} // namespace kanameda
