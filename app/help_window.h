#pragma once

#include <QWidget>

namespace kanameda {

// The program's help, opened at its contents, in a window of its own beside the main window.
class HelpWindow : public QWidget
{
    Q_OBJECT
public:
    explicit HelpWindow(QWidget *parent = nullptr);

    // Shows the contents page and brings the window to the front.
    void showContents();
};

} // namespace kanameda
