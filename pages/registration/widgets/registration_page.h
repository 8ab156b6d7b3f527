#pragma once

#include <QFrame>

namespace kanameda {

struct AppContext;

// The registration page (Frame2).
class RegistrationPage : public QFrame
{
    Q_OBJECT
public:
    explicit RegistrationPage(AppContext &context, QWidget *parent = nullptr);

    // Runs when the page is chosen from the menu (also when it is already shown).
    void load();

private:
    AppContext &m_context;
};

} // namespace kanameda
