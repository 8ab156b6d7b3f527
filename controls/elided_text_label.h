#pragma once

#include <QLabel>

namespace kanameda {

// A label showing one line of plain text in the width it has: text too long for it loses its end
// (or another part, by the elide mode) to "…", and the whole text is then its tooltip. It asks the
// layout for no width of its own, so a long text never pushes its neighbours aside or runs past the
// window's edge. The whole text is always its accessible description.
class ElidedTextLabel : public QLabel
{
public:
    explicit ElidedTextLabel(QWidget *parent = nullptr);

    // Which part a text too long loses; its end by default.
    void setElideMode(Qt::TextElideMode mode);

    void setFullText(const QString &text);
    QString fullText() const { return m_fullText; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    int textRoom() const;
    void showFitted();

    QString m_fullText;
    Qt::TextElideMode m_mode = Qt::ElideRight;
};

} // namespace kanameda
