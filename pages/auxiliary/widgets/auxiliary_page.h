#pragma once

#include "controls/working_page.h"

namespace kanameda {

struct PageContext;
class EntryCorrectionPanel;
class FileOperationsPanel;

// The auxiliary page (Frame5): above, the correction of one entry of a folder's management file;
// below the line Line2, a small file manager for one work folder.
class AuxiliaryPage : public WorkingPage
{
    Q_OBJECT
public:
    explicit AuxiliaryPage(PageContext &context, QWidget *parent = nullptr);

    void load() override;

private:
    void buildControls(PageContext &context);

    EntryCorrectionPanel *m_correction = nullptr;
    FileOperationsPanel *m_fileOperations = nullptr;
};

} // namespace kanameda
