/*
 * A folder browser widget: a plain-text label shows the current absolute path, and a list shows
 * ".." (except at "/") followed by the sub-folders sorted by name, ignoring case. setPath
 * normalises the folder and refuses it unless it is a readable, searchable directory. It then
 * stores the path, rebuilds the list through refresh, and emits pathChanged only when the stored
 * path differs. A double-click or Enter on an item goes through openItem, which turns the item
 * into a target path and hands it to setPath, so both routes share the same checks.
 */
#include "controls/dir_list.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace kanameda {

namespace {

const QString parentEntry = QStringLiteral("..");

QString normalisedFolder(const QString &folder)
{
    // Makes a relative folder absolute against the process's current folder and resolves "." and
    // ".."; e.g. "docs/../src" from "/home/u" becomes "/home/u/src".
    QString cleaned = QDir::cleanPath(QDir(folder).absolutePath());
    // Drops a trailing separator but never the lone "/" of the root, so equal folders compare
    // equal in setPath.
    if (cleaned.size() > 1 && cleaned.endsWith(QLatin1Char('/')))
        cleaned.chop(1);
    return cleaned;
}

bool canOpen(const QString &folder)
{
    const QFileInfo info(folder);
    // Execute permission on a directory is what lets its entries be reached, so a folder that is
    // readable but not executable is refused as well.
    return info.isDir() && info.isReadable() && info.isExecutable();
}

QStringList subFolders(const QString &folder)
{
    QDir dir(folder);
    return dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot,
                         QDir::Name | QDir::IgnoreCase | QDir::LocaleAware);
}

QString joined(const QString &folder, const QString &name)
{
    // Avoids a doubled separator at the root: "/" and "usr" give "/usr", not "//usr".
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

} // namespace

class DirList::Private
{
public:
    QString path;
    QLabel *where = nullptr;
    QListWidget *folders = nullptr;
};

DirList::DirList(const QString &startFolder, QWidget *parent)
    : QWidget(parent), d(std::make_unique<Private>())
{
    d->where = new QLabel(this);
    d->where->setObjectName(QStringLiteral("dirPath"));
    d->where->setAccessibleName(QStringLiteral("現在のフォルダ"));
    d->where->setTextFormat(Qt::PlainText);
    d->where->setFrameShape(QFrame::StyledPanel);
    d->where->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    d->folders = new QListWidget(this);
    d->folders->setObjectName(QStringLiteral("dirFolders"));
    d->folders->setAccessibleName(QStringLiteral("フォルダ一覧"));
    d->folders->setUniformItemSizes(true);
    d->folders->setSelectionMode(QAbstractItemView::SingleSelection);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(d->where);
    layout->addWidget(d->folders, 1);
    setFocusProxy(d->folders);

    connect(d->folders, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { openItem(item); });
    // Enter opens the chosen folder as a double-click does, for keyboard users.
    d->folders->installEventFilter(this);

    // A start folder that cannot be opened falls back to the root; the path stays empty only if
    // the root is refused too.
    if (!setPath(startFolder))
        setPath(QDir::rootPath());
}

DirList::~DirList() = default;

QString DirList::path() const
{
    return d->path;
}

bool DirList::setPath(const QString &folder)
{
    if (folder.isEmpty())
        return false;
    const QString target = normalisedFolder(folder);
    if (!canOpen(target))
        return false;
    // The list is refreshed even when the path is unchanged, so setting the same folder again
    // re-reads it without firing pathChanged.
    const bool changed = target != d->path;
    d->path = target;
    refresh();
    if (changed)
        Q_EMIT pathChanged(d->path);
    return true;
}

void DirList::openItem(QListWidgetItem *item)
{
    if (!item)
        return;
    const QString target =
        item->text() == parentEntry ? QFileInfo(d->path).dir().absolutePath() : joined(d->path, item->text());
    setPath(target);
}

void DirList::refresh()
{
    d->where->setText(d->path);
    d->where->setToolTip(d->path);
    d->folders->clear();
    // The root has no parent, so it gets no ".." row; in every other folder ".." is the first row.
    if (d->path != QStringLiteral("/"))
        d->folders->addItem(parentEntry);
    d->folders->addItems(subFolders(d->path));
}

bool DirList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == d->folders && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            openItem(d->folders->currentItem());
            // Returning true consumes the key, so the list does not also act on it.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kanameda
