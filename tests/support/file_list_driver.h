#pragma once

#include "controls/file_list.h"
#include "support/list_pointer.h"

#include <QListView>
#include <QTest>

// Clicks rows of a FileList the way a user does: on the row's place in its view.
namespace kanameda::test {

inline QListView *fileListView(FileList *files)
{
    return files->findChild<QListView *>();
}

// The view's index of the row that shows name; invalid when no row does.
inline QModelIndex fileListIndex(FileList *files, const QString &name)
{
    const int row = int(files->names().indexOf(name));
    return row < 0 ? QModelIndex() : fileListView(files)->model()->index(row, 0);
}

// Clicks the row that shows name; true when that row is then the chosen one.
inline bool selectFileIn(FileList *files, const QString &name)
{
    const QModelIndex index = fileListIndex(files, name);
    if (!index.isValid())
        return false;
    QListView *view = fileListView(files);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    return files->currentRow() == index.row();
}

// Clicks, then double-clicks, the row that shows name; false when no row shows it.
inline bool doubleClickFileIn(FileList *files, const QString &name)
{
    const QModelIndex index = fileListIndex(files, name);
    if (!index.isValid())
        return false;
    doubleClickCell(fileListView(files), index);
    return true;
}

} // namespace kanameda::test
