#include "pages/reordering/widgets/reordering_page.h"

#include "app/app_context.h"

namespace kanameda {

ReorderingPage::ReorderingPage(AppContext &context, QWidget *parent) : QFrame(parent), m_context(context)
{
    setObjectName(QStringLiteral("Frame4"));
}

void ReorderingPage::load() {}

} // namespace kanameda
