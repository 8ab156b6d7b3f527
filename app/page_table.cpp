/*
 * Lists the working pages in menu order. Each row holds the page's object name, its menu action's
 * object name and caption, and a makePage factory. The main window creates one page and one menu
 * action for each row.
 */
#include "app/page_table.h"

#include "pages/auxiliary/widgets/auxiliary_page.h"
#include "pages/check/widgets/check_page.h"
#include "pages/deletion/widgets/deletion_page.h"
#include "pages/registration/widgets/registration_page.h"
#include "pages/reordering/widgets/reordering_page.h"
#include "pages/search/widgets/search_page.h"
#include "pages/tree/widgets/tree_page.h"

namespace kanameda {

QList<PageRow> workingPages()
{
    // Row order is the menu order. Frame6 is absent because that name belongs to the About page.
    return {
        {QStringLiteral("Frame1"), QStringLiteral("tree"), QStringLiteral("ツリー"), makePage<TreePage>},
        {QStringLiteral("Frame2"), QStringLiteral("toroku_tree"), QStringLiteral("登録"),
         makePage<RegistrationPage>},
        {QStringLiteral("Frame3"), QStringLiteral("sakujyo"), QStringLiteral("削除"), makePage<DeletionPage>},
        {QStringLiteral("Frame4"), QStringLiteral("change_list"), QStringLiteral("入替"),
         makePage<ReorderingPage>},
        {QStringLiteral("Frame5"), QStringLiteral("hojyo"), QStringLiteral("補助"), makePage<AuxiliaryPage>},
        {QStringLiteral("Frame7"), QStringLiteral("tenken"), QStringLiteral("点検"), makePage<CheckPage>},
        {QStringLiteral("Frame8"), QStringLiteral("kensaku"), QStringLiteral("検索"), makePage<SearchPage>},
    };
}

} // namespace kanameda
