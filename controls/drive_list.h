#pragma once

#include <QComboBox>
#include <QPointer>

class QBoxLayout;
class QLabel;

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

    // The list with its heading ドライブ before it, as one row for the page's layout. A screen
    // reader announces a drop-down by the label tied to it and its value; the heading is shown and
    // hidden with the list.
    QBoxLayout *withHeading();

    void showPopup() override;
    void setVisible(bool visible) override;

Q_SIGNALS:
    void driveChanged(const QString &root);

private:
    const Drives &m_drives;
    QString m_drive;
    QPointer<QLabel> m_heading;
};

} // namespace kanameda
