#pragma once

#include <QComboBox>

namespace kanameda {

class Drives;

// A drop-down of the drives (volume roots) with their labels. The list is read again each time it
// is opened. Setting the drive from code fires driveChanged exactly as the user's choice does.
class DriveList : public QComboBox
{
    Q_OBJECT
public:
    explicit DriveList(const Drives &drives, QWidget *parent = nullptr);

    // The root of the chosen drive, e.g. "/" or "/media/u/STICK".
    QString drive() const;
    // Chooses root (listing it when it is not listed) and fires driveChanged when it differs.
    void setDrive(const QString &root);
    // Reads the drive list again, keeping the current choice.
    void reload();

    void showPopup() override;

Q_SIGNALS:
    void driveChanged(const QString &root);

private:
    const Drives &m_drives;
    QString m_drive;
};

} // namespace kanameda
