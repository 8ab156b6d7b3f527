#pragma once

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

} // namespace kanameda
