/*
 * A combo box of drive roots: each item's data holds the root, and its text adds the volume label
 * in brackets. m_drive holds the chosen root. It starts as the drive of the process's current
 * folder and changes only through a user's index change or through setDrive, each of which emits
 * driveChanged when the root differs. reload rebuilds the items under a signal blocker, so
 * rebuilding never announces a change.
 */
#include "controls/drive_list.h"

#include "catalogue/drives.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>

namespace kanameda {

namespace {

QString displayText(const Drive &drive)
{
    if (drive.label.isEmpty())
        return drive.root;
    return drive.root + QStringLiteral("  [") + drive.label + QLatin1Char(']');
}

} // namespace

DriveList::DriveList(const Drives &drives, QWidget *parent)
    : QComboBox(parent), m_drives(drives), m_drive(drives.driveOf(QDir::currentPath()))
{
    setEditable(false);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    reload();
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index < 0)
            return;
        // The root is taken from the item data, not from the shown text, which may carry a label.
        const QString root = itemData(index).toString();
        if (root == m_drive)
            return;
        m_drive = root;
        Q_EMIT driveChanged(root);
    });
}

QString DriveList::drive() const
{
    return m_drive;
}

void DriveList::setDrive(const QString &root)
{
    int index = findData(root);
    if (index < 0) {
        // Adding the first item to an empty box makes it current and would fire the index change
        // before the index is chosen below; the blocker holds that back.
        const QSignalBlocker blocker(this);
        addItem(root, root);
        index = count() - 1;
    }
    if (index != currentIndex()) {
        // The index change announces the new drive exactly as a choice from the list does.
        setCurrentIndex(index);
        return;
    }
    // Reached when the item is already current; driveChanged fires only if m_drive still differs.
    if (root != m_drive) {
        m_drive = root;
        Q_EMIT driveChanged(root);
    }
}

void DriveList::reload()
{
    const QSignalBlocker blocker(this);
    clear();
    const QList<Drive> drives = m_drives.list();
    for (const Drive &d : drives)
        addItem(displayText(d), d.root);
    // The chosen drive stays chosen, even while its volume is away.
    int index = findData(m_drive);
    if (index < 0) {
        addItem(m_drive, m_drive);
        index = count() - 1;
    }
    setCurrentIndex(index);
}

QBoxLayout *DriveList::withHeading()
{
    if (!m_heading) {
        m_heading = new QLabel(QStringLiteral("ドライブ"), parentWidget());
        m_heading->setObjectName(objectName() + QStringLiteral("Heading"));
        m_heading->setBuddy(this);
        // The heading follows the list's hidden flag now, and follows it afterwards through
        // setVisible.
        m_heading->setVisible(!isHidden());
    }
    auto *row = new QHBoxLayout;
    row->addWidget(m_heading);
    row->addWidget(this, 1);
    return row;
}

void DriveList::setVisible(bool visible)
{
    QComboBox::setVisible(visible);
    if (m_heading)
        m_heading->setVisible(visible);
}

void DriveList::showPopup()
{
    // Reading the drives before each opening lists volumes mounted or removed since the last
    // reading.
    reload();
    QComboBox::showPopup();
}

} // namespace kanameda
