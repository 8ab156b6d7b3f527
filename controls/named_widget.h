#pragma once

#include <QLabel>
#include <QString>
#include <QWidget>

#include <utility>

namespace kanameda {

// new W(args..., parent) named objectName: controls are found by these names, in tests and in code.
template <typename W, typename... Args>
W *makeNamed(const QString &objectName, QWidget *parent, Args &&...args)
{
    auto *widget = new W(std::forward<Args>(args)..., parent);
    widget->setObjectName(objectName);
    return widget;
}

// A label that shows text as it stands, never as rich text (a file or folder name may hold "<");
// named objectName when one is given.
inline QLabel *makePlainLabel(const QString &text, QWidget *parent, const QString &objectName = {})
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    if (!objectName.isEmpty())
        label->setObjectName(objectName);
    return label;
}

} // namespace kanameda
