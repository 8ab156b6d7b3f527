#pragma once

class QWidget;

namespace kanameda {

// Gives each control under root that has a heading label (the label's buddy) the label's text as
// its accessible name, unless it has a name already, and hands the names of the composite lists
// (drive, directory and file lists) on to the inner widget that takes the focus. A screen reader
// then announces every text box and list by its heading.
void nameControlsByHeadings(QWidget *root);

} // namespace kanameda
