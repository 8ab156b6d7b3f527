#pragma once

#include <QFrame>

namespace kanameda {

struct AppContext;

// The auxiliary page (Frame5).
class AuxiliaryPage : public QFrame
{
    Q_OBJECT
public:
    explicit AuxiliaryPage(AppContext &context, QWidget *parent = nullptr);

    // Runs when the page is chosen from the menu (also when it is already shown).
    void load();

private:
    AppContext &m_context;
};

} // namespace kanameda
