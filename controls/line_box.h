#pragma once

#include "controls/named_widget.h"

#include <QLineEdit>

namespace kanameda {

// The longest text a line box holds. QLineEdit would cut anything past 32,767 characters without a
// word, and a text written back from a box must be the whole line; lines longer than this are
// refused before they reach a box, as a box no longer lays such a line out and edits it smoothly.
inline constexpr int longestLineBoxText = 200'000;

inline bool fitsLineBox(const QString &text)
{
    return text.size() <= longestLineBoxText;
}

// A single-line text box named objectName whose text is written to a file: it holds the whole line.
inline QLineEdit *makeLineBox(const QString &objectName, QWidget *parent)
{
    auto *box = makeNamed<QLineEdit>(objectName, parent);
    box->setMaxLength(longestLineBoxText);
    return box;
}

} // namespace kanameda
