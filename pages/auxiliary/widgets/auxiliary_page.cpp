#include "pages/auxiliary/widgets/auxiliary_page.h"

#include "app/app_context.h"
#include "app/dialogs.h"
#include "app/dir_list.h"
#include "app/drive_list.h"
#include "app/file_list.h"
#include "app/named_widget.h"
#include "app/picker_chain.h"
#include "app/shell_opener.h"
#include "catalogue/cp932.h"
#include "catalogue/document_memo.h"
#include "catalogue/paths.h"
#include "catalogue/program_location.h"
#include "catalogue/write_result.h"
#include "pages/auxiliary/entry_correction.h"
#include "pages/auxiliary/file_operations.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace kanameda {

namespace {

const QString chooseFileForMemoText = QStringLiteral("メモを変更するファイルを選択して下さい。");

QLabel *makeLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

AuxiliaryPage::AuxiliaryPage(AppContext &context, QWidget *parent) : QFrame(parent), m_context(context)
{
    setObjectName(QStringLiteral("Frame5"));

    auto *divider = makeNamed<QFrame>(QStringLiteral("Line2"), this);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Sunken);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(buildCorrectionHalf(), 1);
    layout->addWidget(divider);
    layout->addWidget(buildFileHalf(), 1);

    chainDriveToDirs(*m_correctionDrive, {m_correctionFolder}, m_context.location);
    chainDriveToDirs(*m_workDrive, {m_workFolder}, m_context.location);
    chainDriveToDirs(*m_targetDrive, {m_targetFolder}, m_context.location);

    connect(m_correctionFolder, &DirList::pathChanged, this, [this] { loadEntries(false); });
    connect(m_entries, &QListWidget::currentRowChanged, this, &AuxiliaryPage::showEntry);
    connect(m_correct, &QPushButton::clicked, this, &AuxiliaryPage::correctEntry);

    connect(m_workFolder, &DirList::pathChanged, this, &AuxiliaryPage::workFolderChanged);
    connect(m_files, &FileList::clicked, this, &AuxiliaryPage::chooseFile);
    connect(m_files, &FileList::doubleClicked, this, &AuxiliaryPage::openFile);
    connect(m_delete, &QPushButton::clicked, this, &AuxiliaryPage::deleteChosenFile);
    connect(m_move, &QPushButton::clicked, this, [this] { startTransfer(Decision::Move); });
    connect(m_copy, &QPushButton::clicked, this, [this] { startTransfer(Decision::Copy); });
    connect(m_decide, &QPushButton::clicked, this, &AuxiliaryPage::carryOutDecision);
    connect(m_cancel, &QPushButton::clicked, this, &AuxiliaryPage::cancelTransfer);
    connect(m_makeFolder, &QPushButton::clicked, this, &AuxiliaryPage::makeFolder);
    connect(m_removeFolder, &QPushButton::clicked, this, &AuxiliaryPage::removeWorkFolder);

    m_files->setPath(m_workFolder->path());
}

QWidget *AuxiliaryPage::buildCorrectionHalf()
{
    auto *half = new QWidget(this);
    m_correctionDrive = makeNamed<DriveList>(QStringLiteral("Drive6"), half, m_context.drives);
    m_correctionFolder = makeNamed<DirList>(QStringLiteral("Dir7"), half, m_context.location.startFolder());
    m_entries = makeNamed<QListWidget>(QStringLiteral("List10"), half);
    m_entries->setSelectionMode(QAbstractItemView::SingleSelection);
    m_linkLine = makeNamed<QLineEdit>(QStringLiteral("Text11"), half);
    m_classification = makeNamed<QLineEdit>(QStringLiteral("Text12"), half);
    m_remarks = makeNamed<QLineEdit>(QStringLiteral("Text13"), half);
    m_correct = makeNamed<QPushButton>(QStringLiteral("Command19"), half, QStringLiteral("項目修正"));

    auto *pickers = new QVBoxLayout;
    pickers->addWidget(m_correctionDrive);
    pickers->addWidget(m_correctionFolder, 1);

    // The folder and the list have no heading of their own: they are named for screen readers.
    m_correctionFolder->setAccessibleName(QStringLiteral("修正フォルダ"));
    m_entries->setAccessibleName(QStringLiteral("登録項目一覧"));

    auto *boxes = new QGridLayout;
    QLabel *linkHeading = makeLabel(QStringLiteral("リンク・概要"), half);
    linkHeading->setBuddy(m_linkLine);
    boxes->addWidget(linkHeading, 0, 0);
    boxes->addWidget(m_linkLine, 0, 1);
    QLabel *classificationHeading = makeLabel(QStringLiteral("分類"), half);
    classificationHeading->setBuddy(m_classification);
    boxes->addWidget(classificationHeading, 1, 0);
    boxes->addWidget(m_classification, 1, 1);
    QLabel *remarksHeading = makeLabel(QStringLiteral("備考"), half);
    remarksHeading->setBuddy(m_remarks);
    boxes->addWidget(remarksHeading, 2, 0);
    boxes->addWidget(m_remarks, 2, 1);
    boxes->addWidget(m_correct, 3, 1, Qt::AlignRight);

    auto *right = new QVBoxLayout;
    right->addWidget(m_entries, 1);
    right->addLayout(boxes);

    auto *layout = new QHBoxLayout(half);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(pickers, 1);
    layout->addLayout(right, 2);
    return half;
}

QWidget *AuxiliaryPage::buildFileHalf()
{
    auto *half = new QWidget(this);
    m_workDrive = makeNamed<DriveList>(QStringLiteral("Drive4"), half, m_context.drives);
    m_workFolder = makeNamed<DirList>(QStringLiteral("Dir8"), half, m_context.location.startFolder());
    m_files = makeNamed<FileList>(QStringLiteral("File8"), half);
    m_chosenName = makeNamed<QLineEdit>(QStringLiteral("Text8"), half);
    m_memo1 = makeNamed<QLineEdit>(QStringLiteral("Text9"), half, QStringLiteral("Text9"));
    m_memo2 = makeNamed<QLineEdit>(QStringLiteral("Text10"), half, QStringLiteral("Text10"));
    m_memo1->setReadOnly(true);
    m_memo2->setReadOnly(true);
    m_memo1->hide();
    m_memo2->hide();
    m_delete = makeNamed<QPushButton>(QStringLiteral("Command7"), half, QStringLiteral("ﾌｧｲﾙ削除"));
    m_copy = makeNamed<QPushButton>(QStringLiteral("Command10"), half, QStringLiteral("ﾌｧｲﾙ複写"));
    m_move = makeNamed<QPushButton>(QStringLiteral("Command8"), half, QStringLiteral("ﾌｧｲﾙ移動"));
    m_decide = makeNamed<QPushButton>(QStringLiteral("Command9"), half, QStringLiteral("Command9"));
    m_decide->hide();
    m_cancel = makeNamed<QPushButton>(QStringLiteral("Command21"), half, QStringLiteral("中止"));
    m_cancel->hide();
    m_targetDrive = makeNamed<DriveList>(QStringLiteral("Drive7"), half, m_context.drives);
    m_targetDrive->hide();
    m_targetFolder = makeNamed<DirList>(QStringLiteral("Dir9"), half, m_context.location.startFolder());
    m_targetFolder->hide();
    m_makeFolder = makeNamed<QPushButton>(QStringLiteral("Command11"), half, QStringLiteral("フォルダ作成"));
    m_removeFolder =
        makeNamed<QPushButton>(QStringLiteral("Command12"), half, QStringLiteral("フォルダ削除"));

    // These have no heading of their own: they are named for screen readers.
    m_workFolder->setAccessibleName(QStringLiteral("作業フォルダ"));
    m_files->setAccessibleName(QStringLiteral("作業フォルダのファイル"));
    m_chosenName->setAccessibleName(QStringLiteral("選択ファイル名"));
    m_memo1->setAccessibleName(QStringLiteral("メモ１"));
    m_memo2->setAccessibleName(QStringLiteral("メモ２"));

    auto *pickers = new QVBoxLayout;
    pickers->addWidget(m_workDrive);
    pickers->addWidget(m_workFolder, 1);

    auto *fileButtons = new QGridLayout;
    fileButtons->addWidget(m_delete, 0, 0);
    fileButtons->addWidget(m_copy, 0, 1);
    fileButtons->addWidget(m_move, 1, 0);
    fileButtons->addWidget(m_decide, 1, 1);
    fileButtons->addWidget(m_cancel, 2, 1);
    fileButtons->addWidget(m_makeFolder, 3, 0);
    fileButtons->addWidget(m_removeFolder, 3, 1);

    auto *chosen = new QVBoxLayout;
    chosen->addWidget(m_chosenName);
    chosen->addWidget(m_memo1);
    chosen->addWidget(m_memo2);
    chosen->addLayout(fileButtons);
    chosen->addStretch(1);

    m_targetLabel = makeLabel(QStringLiteral("複写・移動先"), half);
    m_targetLabel->setBuddy(m_targetFolder);
    m_targetLabel->hide();
    auto *target = new QVBoxLayout;
    target->addWidget(m_targetLabel);
    target->addWidget(m_targetDrive);
    target->addWidget(m_targetFolder, 1);

    auto *layout = new QHBoxLayout(half);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(pickers, 1);
    layout->addWidget(m_files, 1);
    layout->addLayout(chosen, 1);
    layout->addLayout(target, 1);
    return half;
}

void AuxiliaryPage::load()
{
    loadEntries(true);
}

// --- Entry correction -------------------------------------------------------------------------

void AuxiliaryPage::loadEntries(bool keepListWithoutManagementFile)
{
    const auxiliary::EntryListLoad loaded = auxiliary::loadEntryList(m_correctionFolder->path());
    switch (loaded.status) {
    case auxiliary::EntryListLoad::Status::NoManagementFile:
        m_context.dialogs.messageBox(auxiliary::noManagementFileText, Dialogs::Ok,
                                     auxiliary::noManagementFileTitle);
        if (!keepListWithoutManagementFile)
            fillEntryList({});
        return;
    case auxiliary::EntryListLoad::Status::Unreadable:
        // A list that no longer matches the file must not be corrected from.
        tellFailure(management_file::unreadableMessage(loaded.list.snapshot));
        fillEntryList({});
        return;
    case auxiliary::EntryListLoad::Status::Loaded:
        fillEntryList(loaded.list);
        return;
    }
}

// After a refused or failed correction: the list shows the file as it is now, without further boxes.
void AuxiliaryPage::reloadEntriesQuietly()
{
    const auxiliary::EntryListLoad loaded = auxiliary::loadEntryList(m_correctionFolder->path());
    fillEntryList(loaded.status == auxiliary::EntryListLoad::Status::Loaded ? loaded.list
                                                                            : auxiliary::EntryList());
}

void AuxiliaryPage::fillEntryList(const auxiliary::EntryList &list)
{
    m_loaded = list;
    // Refilling is not the user's choice of a row: the edit boxes keep their texts.
    const QSignalBlocker blocker(m_entries);
    m_entries->clear();
    m_entries->addItems(list.rows);
    m_entries->setCurrentRow(-1);
}

void AuxiliaryPage::showEntry(int row)
{
    if (m_entries->count() == 0 || row < 0)
        return;
    const std::optional<auxiliary::EntryTexts> texts = auxiliary::readEntry(m_loaded, row);
    if (!texts)
        return;
    m_linkLine->setText(texts->linkLine);
    m_classification->setText(texts->classification);
    m_remarks->setText(texts->remarks);
}

void AuxiliaryPage::correctEntry()
{
    if (m_linkLine->text().isEmpty()) {
        m_context.dialogs.messageBox(auxiliary::summaryRequiredText, Dialogs::Ok);
        return;
    }
    if (m_entries->count() == 0)
        return;

    const auxiliary::EntryTexts texts{m_linkLine->text(), m_classification->text(), m_remarks->text()};
    const auxiliary::CorrectionPlan plan =
        auxiliary::planCorrection(m_loaded, m_entries->currentRow(), texts);
    if (refuseCorrection(plan))
        return;
    if (m_context.dialogs.messageBox(auxiliary::registerQuestionText, Dialogs::YesNoQuestionNo,
                                     auxiliary::registerQuestionTitle) != Dialogs::AnswerYes)
        return;
    // The write itself makes sure the file still holds what the list was read from.
    const WriteResult written = auxiliary::writeCorrection(m_loaded, plan);
    if (written.status == WriteResult::Status::ChangedOnDisk)
        tellFailure(auxiliary::changedOnDiskText);
    else if (!written.ok())
        tellFailure(written.userMessage());
    reloadEntriesQuietly();
}

// Tells why a correction cannot be written; a list that no longer matches the file is read again.
bool AuxiliaryPage::refuseCorrection(const auxiliary::CorrectionPlan &plan)
{
    using Status = auxiliary::CorrectionPlan::Status;
    switch (plan.status) {
    case Status::Ready:
        return false;
    case Status::Unencodable:
        tellFailure(plan.unwritableMessage());
        return true;
    case Status::LineBreak:
        tellFailure(auxiliary::lineBreakText);
        return true;
    case Status::NotAnEntry:
        tellFailure(auxiliary::notAnEntryText);
        return true;
    case Status::ChangedOnDisk:
        tellFailure(auxiliary::changedOnDiskText);
        break;
    case Status::Unreadable:
        tellFailure(auxiliary::unreadableText);
        break;
    }
    reloadEntriesQuietly();
    return true;
}

// --- File and folder operations ---------------------------------------------------------------

void AuxiliaryPage::workFolderChanged(const QString &folder)
{
    m_files->setPath(folder);
    m_chosenName->clear();
    m_memo1->clear();
    m_memo2->clear();
    hideMemoBoxes();
}

void AuxiliaryPage::chooseFile(int row)
{
    const QString name = m_files->name(row);
    m_chosenName->setText(name);
    if (!auxiliary::isDocument(name)) {
        setDecision(Decision::None);
        hideMemoBoxes();
        return;
    }
    const document_memo::Memos memos = document_memo::read(paths::join(m_workFolder->path(), name));
    setDecision(Decision::MemoChange);
    m_memo1->setText(memos.memo1);
    m_memo1->setVisible(!memos.memo1.isEmpty());
    m_memo2->setText(memos.memo2);
    m_memo2->setVisible(!memos.memo2.isEmpty());
}

void AuxiliaryPage::openFile(int row)
{
    const QString name = m_files->name(row);
    if (name.isEmpty())
        return;
    m_context.shell.open(paths::join(m_workFolder->path(), name), m_workDrive->drive());
}

void AuxiliaryPage::deleteChosenFile()
{
    // Text8 says whether a file is chosen; the name itself always comes from File8.
    const int row = m_files->currentRow();
    if (m_chosenName->text().isEmpty() || row < 0) {
        m_context.dialogs.messageBox(auxiliary::chooseFileToDeleteText, Dialogs::Ok);
        return;
    }
    if (m_context.dialogs.messageBox(auxiliary::deleteQuestionText, Dialogs::YesNoExclamationNo,
                                     auxiliary::deleteQuestionTitle) != Dialogs::AnswerYes)
        return;
    const auxiliary::OperationResult deleted =
        auxiliary::deleteFile(m_workFolder->path(), m_files->name(row));
    if (!deleted.ok())
        tellFailure(deleted.message);
    m_files->refresh();
    m_chosenName->clear();
    hideMemoBoxes();
}

void AuxiliaryPage::startTransfer(Decision decision)
{
    if (m_chosenName->text().isEmpty()) {
        m_context.dialogs.messageBox(decision == Decision::Move ? auxiliary::chooseFileToMoveText
                                                                : auxiliary::chooseFileToCopyText,
                                     Dialogs::Ok);
        return;
    }
    showTargetPicker(true);
    setDecision(decision);
}

void AuxiliaryPage::carryOutDecision()
{
    // After a change of work folder or a deletion the button may still show with no file chosen:
    // then nothing is touched and the page waits for a file.
    const int row = m_files->currentRow();
    if (row < 0) {
        const QString text = m_decision == Decision::Move   ? auxiliary::chooseFileToMoveText
                             : m_decision == Decision::Copy ? auxiliary::chooseFileToCopyText
                                                            : chooseFileForMemoText;
        m_context.dialogs.messageBox(text, Dialogs::Ok);
        return;
    }
    const QString name = m_files->name(row);
    const QString workFolder = m_workFolder->path();

    switch (m_decision) {
    case Decision::Move:
    case Decision::Copy: {
        const auxiliary::OperationResult done =
            m_decision == Decision::Move ? auxiliary::moveFile(workFolder, m_targetFolder->path(), name)
                                         : auxiliary::copyFile(workFolder, m_targetFolder->path(), name);
        if (!done.ok())
            tellFailure(done.userMessage());
        break;
    }
    case Decision::MemoChange:
        if (!auxiliary::isDocument(name) || !changeMemos(paths::join(workFolder, name)))
            return;
        break;
    case Decision::None:
        return;
    }
    tidyUpAfterDecision();
}

// The memo change dialogue; false when the user said No or the memos cannot be written, and the
// page then stays exactly as it was.
bool AuxiliaryPage::changeMemos(const QString &documentPath)
{
    const QString memo1 = m_context.dialogs.inputBox(document_memo::memo1Prompt);
    const QString memo2 = m_context.dialogs.inputBox(document_memo::memo2Prompt);
    const QString unencodable = cp932::unencodableCharacters(memo1 + memo2);
    if (!unencodable.isEmpty()) {
        tellFailure(WriteResult::cannotEncode(unencodable).userMessage());
        return false;
    }
    if (m_context.dialogs.messageBox(document_memo::confirmText, Dialogs::YesNoQuestion,
                                     document_memo::confirmTitle) != Dialogs::AnswerYes)
        return false;
    const WriteResult written = document_memo::write(documentPath, memo1, memo2);
    if (!written.ok())
        tellFailure(written.userMessage());
    return true;
}

void AuxiliaryPage::tidyUpAfterDecision()
{
    setDecision(Decision::None);
    hideMemoBoxes();
    showTargetPicker(false);
    m_chosenName->clear();
    m_files->refresh();
}

void AuxiliaryPage::cancelTransfer()
{
    showTargetPicker(false);
    setDecision(Decision::None);
    m_chosenName->clear();
    m_memo1->clear();
    m_memo2->clear();
    hideMemoBoxes();
}

void AuxiliaryPage::makeFolder()
{
    const QString name = m_context.dialogs.inputBox(auxiliary::newFolderPrompt, auxiliary::newFolderTitle);
    if (name.isEmpty())
        return;
    const auxiliary::OperationResult made = auxiliary::makeFolder(m_workFolder->path(), name);
    if (!made.ok())
        tellFailure(made.message);
    m_workFolder->refresh();
}

void AuxiliaryPage::removeWorkFolder()
{
    const QString folder = m_workFolder->path();
    if (m_files->count() > 0 || !auxiliary::isEmptyFolder(folder)) {
        m_context.dialogs.messageBox(auxiliary::folderNotEmptyText, Dialogs::OkStop,
                                     auxiliary::removeFolderTitle);
        return;
    }
    if (m_context.dialogs.messageBox(auxiliary::removeFolderQuestionPrefix + folder, Dialogs::OkCancelStop,
                                     auxiliary::removeFolderTitle) != Dialogs::AnswerOk)
        return;
    const auxiliary::OperationResult removed = auxiliary::removeEmptyFolder(folder);
    if (!removed.ok()) {
        if (removed.status == auxiliary::OperationResult::Status::Refused)
            m_context.dialogs.messageBox(removed.message, Dialogs::OkStop, auxiliary::removeFolderTitle);
        else
            tellFailure(removed.message);
    }

    // The work folder goes to the drive's current folder; when that is the folder just removed,
    // to its nearest existing parent.
    const QString before = m_workFolder->path();
    QString target = m_context.location.currentFolderOn(m_workDrive->drive());
    while (!m_workFolder->setPath(target)) {
        const QString parent = QFileInfo(target).dir().absolutePath();
        if (parent == target)
            break;
        target = parent;
    }
    if (m_workFolder->path() == before)
        workFolderChanged(before);
    m_workFolder->refresh();
}

void AuxiliaryPage::setDecision(Decision decision)
{
    m_decision = decision;
    switch (decision) {
    case Decision::None:
        m_decide->hide();
        return;
    case Decision::Move:
        m_decide->setText(auxiliary::moveDecisionCaption);
        break;
    case Decision::Copy:
        m_decide->setText(auxiliary::copyDecisionCaption);
        break;
    case Decision::MemoChange:
        m_decide->setText(auxiliary::memoDecisionCaption);
        break;
    }
    m_decide->show();
}

void AuxiliaryPage::showTargetPicker(bool shown)
{
    m_targetLabel->setVisible(shown);
    m_targetDrive->setVisible(shown);
    m_targetFolder->setVisible(shown);
    m_cancel->setVisible(shown);
}

void AuxiliaryPage::hideMemoBoxes()
{
    m_memo1->hide();
    m_memo2->hide();
}

void AuxiliaryPage::tellFailure(const QString &message)
{
    m_context.dialogs.messageBox(message, Dialogs::OkStop);
}

} // namespace kanameda
