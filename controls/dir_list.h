#pragma once

#include <QWidget>

#include <memory>

class QListWidgetItem;

namespace kanameda {

// A folder picker: shows where it is and the sub-folders there; a double-click opens a folder.
// The path never ends with a separator except at a drive root. Setting the path from code fires
// pathChanged exactly as the user's move does; a folder that cannot be opened is refused, not an
// error that stops the program.
class DirList : public QWidget
{
    Q_OBJECT
public:
    explicit DirList(const QString &startFolder, QWidget *parent = nullptr);
    ~DirList() override;

    QString path() const;
    // Moves to folder; fires pathChanged when the path changes. Returns false and stays where it
    // is when folder does not exist or cannot be read.
    bool setPath(const QString &folder);
    // Reads the folder again (sub-folders made or removed since).
    void refresh();

Q_SIGNALS:
    void pathChanged(const QString &path);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void openItem(QListWidgetItem *item);
    class Private;
    std::unique_ptr<Private> d;
};

} // namespace kanameda
