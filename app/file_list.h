#pragma once

#include <QStringList>
#include <QWidget>

namespace kanameda {

// The ordinary files (no folders, no hidden files) of one folder matching a pattern, in name order,
// as of the last reading of the folder. Rows count from 0; currentRow() is -1 when none is chosen.
// Setting the pattern from code fires patternChanged and reads the folder again.
class FileList : public QWidget
{
    Q_OBJECT
public:
    explicit FileList(QWidget *parent = nullptr);

    QString path() const;
    void setPath(const QString &folder); // reads the folder
    QString pattern() const;
    void setPattern(const QString &pattern);
    void refresh(); // reads the folder again

    int count() const;
    QString name(int row) const;
    QStringList names() const;
    int currentRow() const;
    void setCurrentRow(int row);

Q_SIGNALS:
    void clicked(int row);
    void doubleClicked(int row);
    void patternChanged(const QString &pattern);

private:
    class Private;
    Private *d;
};

} // namespace kanameda
