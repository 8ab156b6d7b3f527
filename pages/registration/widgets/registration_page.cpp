#include "pages/registration/widgets/registration_page.h"

#include "catalogue/drives.h"
#include "catalogue/paths.h"
#include "catalogue/program_location.h"
#include "catalogue/snapshot.h"
#include "controls/dialogs.h"
#include "controls/dir_list.h"
#include "controls/drive_list.h"
#include "controls/file_list.h"
#include "controls/memo_change_dialogue.h"
#include "controls/named_widget.h"
#include "controls/page_context.h"
#include "controls/picker_chain.h"
#include "controls/shell_opener.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kanameda {

using namespace registration;

RegistrationPage::RegistrationPage(PageContext &context, QWidget *parent) : QFrame(parent), m_context(context)
{
    setObjectName(QStringLiteral("Frame2"));
    setAutoFillBackground(true);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(grey);

    buildControls();
    connectControls();
}

void RegistrationPage::buildControls()
{
    // The managed folder, framed as one box.
    auto *shape1 = makeNamed<QFrame>(QStringLiteral("Shape1"), this);
    shape1->setFrameShape(QFrame::Box);
    shape1->setLineWidth(2);
    m_drive3 = makeNamed<DriveList>(QStringLiteral("Drive3"), shape1, m_context.drives);
    m_dir3 = makeNamed<DirList>(QStringLiteral("Dir3"), shape1, m_context.location.startFolder());
    m_drive3->setDrive(m_context.drives.driveOf(m_dir3->path()));
    auto *managedBox = new QVBoxLayout(shape1);
    managedBox->addWidget(
        makeNamed<QLabel>(QStringLiteral("Label1"), shape1, QStringLiteral("管理フォルダ選択")));
    managedBox->addWidget(m_drive3);
    managedBox->addWidget(m_dir3, 1);

    m_list4 = makeNamed<QListWidget>(QStringLiteral("List4"), this);
    m_list4->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list4->setUniformItemSizes(true);

    // What to register.
    m_dir2 = makeNamed<DirList>(QStringLiteral("Dir2"), this, m_context.location.startFolder());
    m_file2 = makeNamed<FileList>(QStringLiteral("File2"), this);
    m_file2->setPath(m_dir2->path());
    m_combo1 = makeNamed<QComboBox>(QStringLiteral("Combo1"), this);
    m_combo1->setEditable(true);
    // A typed pattern filters File2; confirming it with Enter does not add it to the nine.
    m_combo1->setInsertPolicy(QComboBox::NoInsert);
    m_combo1->addItems(filePatterns());
    m_combo1->setCurrentIndex(0);
    m_file2->setPattern(m_combo1->currentText());

    const QString lightGreen = QStringLiteral("background-color: rgb(128, 255, 128);");
    m_command5 = makeNamed<QPushButton>(QStringLiteral("Command5"), this, QStringLiteral("フォルダ登録"));
    m_command5->setStyleSheet(lightGreen);
    m_command6 = makeNamed<QPushButton>(QStringLiteral("Command6"), this, QStringLiteral("ファイル登録"));
    m_command6->setStyleSheet(lightGreen);

    m_text2 = makeNamed<QLineEdit>(QStringLiteral("Text2"), this);
    m_text3 = makeNamed<QLineEdit>(QStringLiteral("Text3"), this);
    m_text4 = makeNamed<QLineEdit>(QStringLiteral("Text4"), this);
    m_text5 = makeNamed<QLineEdit>(QStringLiteral("Text5"), this);

    m_command26 = makeNamed<QPushButton>(QStringLiteral("Command26"), this, QStringLiteral("メモ変更"));
    m_command26->setVisible(false);
    m_command1 = makeNamed<QPushButton>(QStringLiteral("Command1"), this, QStringLiteral("個別登録"));
    m_command23 = makeNamed<QPushButton>(QStringLiteral("Command23"), this, QStringLiteral("一括登録"));

    auto *pickers = new QGridLayout;
    pickers->addWidget(shape1, 0, 0);
    auto *registerFrom = new QVBoxLayout;
    registerFrom->addWidget(m_dir2, 1);
    registerFrom->addWidget(m_combo1);
    registerFrom->addWidget(m_file2, 1);
    pickers->addLayout(registerFrom, 0, 1);
    pickers->setColumnStretch(0, 1);
    pickers->setColumnStretch(1, 1);

    auto *chooseButtons = new QHBoxLayout;
    chooseButtons->addWidget(m_command5);
    chooseButtons->addWidget(m_command6);
    chooseButtons->addStretch(1);

    auto *texts = new QGridLayout;
    const QList<std::pair<QLabel *, QLineEdit *>> rows = {
        {makeNamed<QLabel>(QStringLiteral("Label4"), this, QStringLiteral("登録フォルダ（ファイル）")),
         m_text2},
        {makeNamed<QLabel>(QStringLiteral("Label2"), this, QStringLiteral("登録フォルダ(ファイル)の概要")),
         m_text3},
        {makeNamed<QLabel>(QStringLiteral("Label3"), this, QStringLiteral("登録フォルダ(ファイル)の分類")),
         m_text4},
        {makeNamed<QLabel>(QStringLiteral("Label6"), this, QStringLiteral("登録フォルダ(ファイル)の備考")),
         m_text5},
    };
    for (int row = 0; row < rows.size(); ++row) {
        texts->addWidget(rows[row].first, row, 0);
        texts->addWidget(rows[row].second, row, 1);
    }
    texts->setColumnStretch(1, 1);

    auto *registerButtons = new QHBoxLayout;
    registerButtons->addWidget(m_command26);
    registerButtons->addStretch(1);
    registerButtons->addWidget(m_command1);
    registerButtons->addWidget(m_command23);

    auto *page = new QVBoxLayout(this);
    page->addLayout(pickers, 3);
    page->addWidget(m_list4, 2);
    page->addLayout(chooseButtons);
    page->addLayout(texts);
    page->addLayout(registerButtons);
}

void RegistrationPage::connectControls()
{
    chainDriveToDirs(*m_drive3, {m_dir2, m_dir3}, m_context.location);
    connect(m_dir3, &DirList::pathChanged, this, [this] { onManagedFolderChanged(); });
    connect(m_dir2, &DirList::pathChanged, this, &RegistrationPage::onFolderToRegisterChanged);
    connect(m_combo1, &QComboBox::textActivated, this, &RegistrationPage::onPatternChosen);
    connect(m_combo1, &QComboBox::editTextChanged, this, &RegistrationPage::onPatternChosen);
    connect(m_file2, &FileList::doubleClicked, this, &RegistrationPage::onOpenFile);
    connect(m_command5, &QPushButton::clicked, this, &RegistrationPage::onChooseFolder);
    connect(m_command6, &QPushButton::clicked, this, &RegistrationPage::onChooseFile);
    connect(m_command26, &QPushButton::clicked, this, &RegistrationPage::onChangeMemo);
    connect(m_command1, &QPushButton::clicked, this, &RegistrationPage::onRegisterOne);
    connect(m_command23, &QPushButton::clicked, this, &RegistrationPage::onRegisterAll);
}

void RegistrationPage::load()
{
    for (QLineEdit *text : {m_text2, m_text3, m_text4, m_text5})
        text->clear();
    if (!management_file::exists(managedFolder())) {
        m_context.dialogs.messageBox(messages::noManagementFile, Dialogs::Ok);
        forgetEntryList();
        return;
    }
    reloadEntryList();
}

void RegistrationPage::onManagedFolderChanged()
{
    const QString folder = managedFolder();
    if (management_file::exists(folder)) {
        m_state = ManagementState::Present;
        reloadEntryList();
        return;
    }
    forgetEntryList();
    const int answer =
        m_context.dialogs.messageBox(messages::offerToCreate, Dialogs::YesNoQuestionNo, messages::offerTitle);
    if (answer != Dialogs::AnswerYes) {
        m_context.dialogs.messageBox(messages::notManaged, Dialogs::Ok);
        m_state = ManagementState::Absent;
        return;
    }
    const WriteResult created = management_file::createEmpty(folder);
    if (!created.ok()) {
        reportFailedWrite(created);
        m_state = ManagementState::Absent;
        return;
    }
    m_state = ManagementState::Present;
    reloadEntryList();
}

void RegistrationPage::onFolderToRegisterChanged(const QString &folder)
{
    m_file2->setPath(folder);
    m_command26->setVisible(false);
}

void RegistrationPage::onPatternChosen(const QString &pattern)
{
    // Choosing an item also changes the edit text: read the folder once, not twice.
    if (m_file2->pattern() != pattern)
        m_file2->setPattern(pattern);
}

void RegistrationPage::onChooseFolder()
{
    const QString folder = m_dir2->path();
    if (!acceptsFolderAtOnce(folder)) {
        const int answer = m_context.dialogs.messageBox(messages::offerToCreate, Dialogs::YesNoQuestionNo,
                                                        messages::offerTitle);
        if (answer != Dialogs::AnswerYes) {
            m_context.dialogs.messageBox(messages::folderNotRegistrable, Dialogs::Ok);
            return;
        }
        const WriteResult created = management_file::createEmpty(folder);
        if (!created.ok()) {
            reportFailedWrite(created);
            return;
        }
        m_file2->refresh();
        if (folder == managedFolder())
            reloadEntryList();
    }
    m_text2->setText(folder);
    m_kind = Kind::Folder;
}

void RegistrationPage::onChooseFile()
{
    const int row = m_file2->currentRow();
    if (row < 0) {
        m_context.dialogs.messageBox(messages::noFileSelected, Dialogs::Ok);
        return;
    }
    showFileChoice(chooseFile(m_dir2->path(), m_file2->name(row)));
}

void RegistrationPage::onChangeMemo()
{
    const QString document = m_text2->text();
    if (!isMemoDocument(document)) {
        m_context.dialogs.messageBox(messages::notADocument, Dialogs::Ok);
        return;
    }
    const MemoChangeOutcome outcome = runMemoChangeDialogue(m_context.dialogs, document);
    if (outcome.confirmed && !outcome.write.ok())
        reportFailedWrite(outcome.write);
    // Show the memos as they now stand on disk.
    const QFileInfo info(document);
    showFileChoice(chooseFile(info.path(), info.fileName()));
}

void RegistrationPage::onRegisterOne()
{
    const EntryTexts entry = texts();
    const QString driveRoot = m_context.drives.driveOf(entry.path);
    if (const auto refusal = checkOne(m_state, m_kind, managedFolder(), entry, driveRoot)) {
        refuse(*refusal);
        return;
    }
    if (!confirmRegistration(messages::confirmRegister))
        return;
    appendToManagedFile({entryFor(m_kind, entry, driveRoot)});
}

void RegistrationPage::onRegisterAll()
{
    if (!management_file::exists(managedFolder())) {
        refuse({messages::cannotRegister});
        return;
    }
    const QString folder = m_dir2->path();
    const BulkPlan plan =
        planBulk(folder, m_file2->names(), registeredTargets(m_managed), m_context.drives.driveOf(folder));
    if (!confirmRegistration(bulkConfirmation(plan)))
        return;
    appendToManagedFile(plan.blocks);
}

void RegistrationPage::onOpenFile(int row)
{
    if (row < 0 || row >= m_file2->count())
        return;
    m_context.shell.open(paths::join(m_dir2->path(), m_file2->name(row)), m_drive3->drive());
}

void RegistrationPage::showFileChoice(const FileChoice &choice)
{
    m_text2->setText(choice.texts.path);
    m_text3->setText(choice.texts.summary);
    m_text4->setText(choice.texts.classification);
    m_text5->setText(choice.texts.remarks);
    m_kind = Kind::File;
    m_command26->setVisible(choice.isDocument);
}

EntryTexts RegistrationPage::texts() const
{
    return {m_text2->text(), m_text3->text(), m_text4->text(), m_text5->text()};
}

QString RegistrationPage::managedFolder() const
{
    return m_dir3->path();
}

void RegistrationPage::reloadEntryList()
{
    m_managed = management_file::Snapshot::read(managedFolder());
    m_list4->clear();
    m_list4->addItems(m_managed.displayStrings());
    if (const QString unreadable = management_file::unreadableMessage(m_managed); !unreadable.isEmpty())
        m_context.dialogs.messageBox(unreadable, Dialogs::OkStop);
}

// The managed folder holds no management file: an empty list, and appends are refused.
void RegistrationPage::forgetEntryList()
{
    m_managed = management_file::Snapshot::missing(managedFolder());
    m_list4->clear();
}

// Appends to the management file as List4 shows it; a file changed since is left alone and read
// again.
void RegistrationPage::appendToManagedFile(const QList<management_file::EntryBlock> &blocks)
{
    if (m_managed.folder() != managedFolder())
        reloadEntryList();
    const WriteResult result = m_managed.append(blocks);
    if (!result.ok())
        reportFailedWrite(result);
    reloadEntryList();
}

bool RegistrationPage::confirmRegistration(const QString &question)
{
    return m_context.dialogs.messageBox(question, Dialogs::YesNoQuestionNo, messages::confirmTitle) ==
           Dialogs::AnswerYes;
}

void RegistrationPage::refuse(const Refusal &refusal)
{
    m_context.dialogs.messageBox(refusal.text, refusal.stopIcon ? Dialogs::OkStop : Dialogs::Ok);
}

void RegistrationPage::reportFailedWrite(const WriteResult &result)
{
    m_context.dialogs.messageBox(result.userMessage(), Dialogs::OkStop);
}

} // namespace kanameda
