#include "pages/auxiliary/widgets/auxiliary_page.h"

#include "app/app_context.h"

namespace kanameda {

AuxiliaryPage::AuxiliaryPage(AppContext &context, QWidget *parent) : QFrame(parent), m_context(context)
{
    setObjectName(QStringLiteral("Frame5"));
}

void AuxiliaryPage::load() {}

} // namespace kanameda
