#pragma once

#include <QStringList>
#include <QWidget>

#include <memory>

namespace kanameda {

// The ordinary files (no folders, no hidden files) of one folder matching a pattern, in name order,
// as of the last reading of the folder. Rows count from 0; currentRow() is -1 when none is chosen.
// Setting the pattern from code fires patternChanged and reads the folder again.
class FileList : public QWidget
{
    Q_OBJECT
public:
    explicit FileList(QWidget *parent = nullptr);
    ~FileList() override;

    QString path() const;
    void setPath(const QString &folder); // reads the folder
    QString pattern() const;
    void setPattern(const QString &pattern);
    void refresh(); // reads the folder again

    int count() const;
    QString name(int row) const;
    QStringList names() const;
    int currentRow() const;
    // Chooses row (-1: none) without firing clicked, which stands for the user's choice.
    void setCurrentRow(int row);

Q_SIGNALS:
    // The user chose a row, by mouse or keyboard (also a click on the row already chosen).
    void clicked(int row);
    // A double-click on a row, or Enter on the chosen row.
    void doubleClicked(int row);
    void patternChanged(const QString &pattern);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class Private;
    std::unique_ptr<Private> d;
};

} // namespace kanameda
