#include "pages/deletion/widgets/deletion_page.h"

#include "app/app_context.h"

namespace kanameda {

DeletionPage::DeletionPage(AppContext &context, QWidget *parent) : QFrame(parent), m_context(context)
{
    setObjectName(QStringLiteral("Frame3"));
}

void DeletionPage::load() {}

} // namespace kanameda
