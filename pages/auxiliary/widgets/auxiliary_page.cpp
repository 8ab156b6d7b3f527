/*
 * Stacks the entry correction panel over the file operations panel, a sunken line between them and
 * an equal stretch for each, and forwards loading of the page to the upper panel alone.
 */
#include "pages/auxiliary/widgets/auxiliary_page.h"

#include "controls/named_widget.h"
#include "pages/auxiliary/widgets/entry_correction_panel.h"
#include "pages/auxiliary/widgets/file_operations_panel.h"

#include <QVBoxLayout>

namespace kanameda {

AuxiliaryPage::AuxiliaryPage(PageContext &context, QWidget *parent) : WorkingPage(parent)
{
    buildControls(context);
}

// The two halves work apart; each connects its own controls.
void AuxiliaryPage::buildControls(PageContext &context)
{
    m_correction = new EntryCorrectionPanel(context, this);
    auto *divider = makeNamed<QFrame>(QStringLiteral("Line2"), this);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Sunken);
    m_fileOperations = new FileOperationsPanel(context, this);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_correction, 1);
    layout->addWidget(divider);
    layout->addWidget(m_fileOperations, 1);
}

// Only the correction list is read again here; the file list below follows its work folder through
// that panel's own pathChanged connection.
void AuxiliaryPage::load()
{
    m_correction->load();
}

} // namespace kanameda
