#pragma once

#include <QListWidget>

namespace kanameda {

// A list whose rows are chosen only by the user's deliberate act: a press and release on the same
// row, or a key that moves to a row. Qt also moves the current row while the button is held and
// the pointer wanders, and makes the first row current when the list gains the focus by Tab; neither
// is a choice, so neither is reported, and a press released elsewhere puts the current row back.
class ChosenRowList : public QListWidget
{
    Q_OBJECT
public:
    explicit ChosenRowList(QWidget *parent = nullptr);

Q_SIGNALS:
    // The user chose row (from 0); also when it was the chosen row already (a click on it again).
    void rowChosen(int row);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    void notePress(const QPoint &at);
    int rowAt(const QPoint &at) const;

    int m_pressedRow = -1;
    int m_rowBeforePress = -1;
};

} // namespace kanameda
