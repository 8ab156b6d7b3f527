#pragma once

#include <QLabel>

namespace kanameda {

// A label showing a folder path in the width it has: a path too long for it loses its middle, so
// both the drive and the folder's own name stay in sight; the whole path is its tooltip and its
// accessible description.
class ElidedPathLabel : public QLabel
{
public:
    explicit ElidedPathLabel(QWidget *parent = nullptr);

    void setPath(const QString &path);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    int textRoom() const;
    void showFitted();

    QString m_path;
};

} // namespace kanameda
