#include "pages/tree/widgets/tree_page.h"

#include "app/app_context.h"

namespace kanameda {

TreePage::TreePage(AppContext &context, QWidget *parent) : QFrame(parent), m_context(context)
{
    setObjectName(QStringLiteral("Frame1"));
}

void TreePage::load() {}

} // namespace kanameda
