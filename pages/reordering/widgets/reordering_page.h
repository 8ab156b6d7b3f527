#pragma once

#include <QFrame>

namespace kanameda {

struct AppContext;

// The reordering page (Frame4).
class ReorderingPage : public QFrame
{
    Q_OBJECT
public:
    explicit ReorderingPage(AppContext &context, QWidget *parent = nullptr);

    // Runs when the page is chosen from the menu (also when it is already shown).
    void load();

private:
    AppContext &m_context;
};

} // namespace kanameda
