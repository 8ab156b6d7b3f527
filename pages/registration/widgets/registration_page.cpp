#include "pages/registration/widgets/registration_page.h"

#include "app/app_context.h"

namespace kanameda {

RegistrationPage::RegistrationPage(AppContext &context, QWidget *parent) : QFrame(parent), m_context(context)
{
    setObjectName(QStringLiteral("Frame2"));
}

void RegistrationPage::load() {}

} // namespace kanameda
