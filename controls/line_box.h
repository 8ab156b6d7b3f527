#pragma once

#include "catalogue/typed_text.h"
#include "controls/named_widget.h"

#include <QLineEdit>

namespace kanameda {

// A single-line text box named objectName whose text is written to a file: it holds the whole line
// (QLineEdit would cut anything past 32,767 characters without a word). Lines longer than it holds
// are refused before they reach a box, as a box no longer lays such a line out and edits it
// smoothly.
inline QLineEdit *makeLineBox(const QString &objectName, QWidget *parent)
{
    auto *box = makeNamed<QLineEdit>(objectName, parent);
    box->setMaxLength(int(typed_text::longestEditableText));
    return box;
}

} // namespace kanameda
