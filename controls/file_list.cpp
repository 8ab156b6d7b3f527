/*
 * A file list widget: a read-only list view over a string model that holds the names
 * folder_listing::files returns for the current folder and pattern. clicked stands for the user's
 * choice. It fires on a current-row change in the view, and on a mouse click on the row that was
 * already chosen when the button went down. choosingFromCode silences the first source while code
 * rebuilds the model or sets the row. doubleClicked comes from a double-click, or from Enter
 * through the event filter.
 */
#include "controls/file_list.h"

#include "catalogue/folder_listing.h"

#include <QDir>
#include <QEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QListView>
#include <QStringListModel>
#include <QVBoxLayout>

namespace kanameda {

class FileList::Private
{
public:
    QString path;
    QString pattern = QStringLiteral("*.*");
    QStringList names;
    QStringListModel *model = nullptr;
    QListView *view = nullptr;
    // Set around every model or selection change made from code, so the currentChanged handler
    // does not report that change as a click.
    bool choosingFromCode = false;
    // The chosen row when the mouse button went down, or -1 when none was chosen.
    int rowAtPress = -1;
};

FileList::FileList(QWidget *parent) : QWidget(parent), d(std::make_unique<Private>())
{
    d->model = new QStringListModel(this);
    d->view = new QListView(this);
    d->view->setObjectName(QStringLiteral("fileNames"));
    d->view->setAccessibleName(QStringLiteral("ファイル一覧"));
    d->view->setModel(d->model);
    d->view->setUniformItemSizes(true);
    d->view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    d->view->setSelectionMode(QAbstractItemView::SingleSelection);
    d->view->setLayoutMode(QListView::Batched);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(d->view);
    setFocusProxy(d->view);

    // A new chosen row, by mouse or keyboard, is a click; a click on the row already chosen is one
    // too, though it changes nothing.
    connect(d->view->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) {
                if (d->choosingFromCode || !current.isValid())
                    return;
                Q_EMIT clicked(current.row());
            });
    connect(d->view, &QListView::clicked, this, [this](const QModelIndex &index) {
        // A click that moved the choice was already reported by currentChanged; only a click on
        // the row chosen before the press is reported here, so no click is reported twice.
        if (index.isValid() && index.row() == d->rowAtPress)
            Q_EMIT clicked(index.row());
    });
    connect(d->view, &QListView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            Q_EMIT doubleClicked(index.row());
    });
    d->view->viewport()->installEventFilter(this);
    d->view->installEventFilter(this);
}

FileList::~FileList() = default;

QString FileList::path() const
{
    return d->path;
}

void FileList::setPath(const QString &folder)
{
    d->path = folder;
    refresh();
}

QString FileList::pattern() const
{
    return d->pattern;
}

void FileList::setPattern(const QString &pattern)
{
    d->pattern = pattern;
    refresh();
    Q_EMIT patternChanged(pattern);
}

void FileList::refresh()
{
    // An empty path lists nothing rather than reading some folder.
    d->names = d->path.isEmpty() ? QStringList() : folder_listing::files(d->path, d->pattern);
    d->choosingFromCode = true;
    d->model->setStringList(d->names);
    // Clearing after every reading leaves no row chosen, so currentRow() is -1 until the user or
    // setCurrentRow picks one.
    d->view->selectionModel()->clear();
    d->choosingFromCode = false;
}

int FileList::count() const
{
    return int(d->names.size());
}

QString FileList::name(int row) const
{
    if (row < 0 || row >= d->names.size())
        return {};
    return d->names.at(row);
}

QStringList FileList::names() const
{
    return d->names;
}

int FileList::currentRow() const
{
    const QModelIndex current = d->view->selectionModel()->currentIndex();
    // A current index without a selection, as left after the selection is cleared, counts as no
    // choice.
    if (!current.isValid() || !d->view->selectionModel()->isSelected(current))
        return -1;
    return current.row();
}

void FileList::setCurrentRow(int row)
{
    d->choosingFromCode = true;
    QItemSelectionModel *selection = d->view->selectionModel();
    if (row < 0 || row >= d->names.size()) {
        selection->clear();
    } else {
        const QModelIndex index = d->model->index(row);
        selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        d->view->scrollTo(index);
    }
    d->choosingFromCode = false;
}

bool FileList::eventFilter(QObject *watched, QEvent *event)
{
    // Recorded before the view handles the press, since the press may change the current row.
    if (watched == d->view->viewport() && event->type() == QEvent::MouseButtonPress)
        d->rowAtPress = currentRow();
    if (watched == d->view && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Enter opens the chosen file as a double-click does, for keyboard users.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && currentRow() >= 0) {
            Q_EMIT doubleClicked(currentRow());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kanameda
