/*
 * Builds the registration window and ties it to the registration rules: a managed folder whose
 * management file is listed in List4, a source folder with its pattern and file list, the four
 * text boxes, and buttons that pick, register or change memos. m_state, m_kind and m_managed carry
 * what earlier actions found into registerOne and registerAll. m_managed is the reading the user
 * sees, so appends rest on it. Each outcome that reached the disk reloads the list, and
 * reloadEntryList keeps the rows the new reading shares with the old.
 */
#include "pages/registration/widgets/registration_page.h"

#include "catalogue/drives.h"
#include "catalogue/paths.h"
#include "catalogue/snapshot.h"
#include "controls/dialogs.h"
#include "controls/dir_list.h"
#include "controls/drive_list.h"
#include "controls/file_list.h"
#include "controls/line_box.h"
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

#include <algorithm>
#include <utility>

namespace kanameda {

using namespace registration;

RegistrationPage::RegistrationPage(PageContext &context, QWidget *parent)
    : WorkingPage(parent), m_context(context)
{
    // autoFillBackground is needed for the palette's Window colour, a grey of 192, 192, 192, to be
    // painted behind the page.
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
    m_managedDrive = makeNamed<DriveList>(QStringLiteral("Drive3"), shape1, m_context.drives);
    m_managedFolder = m_context.makeDirList(QStringLiteral("Dir3"), shape1);
    // The managed drive list starts on the drive of the managed folder's first path.
    m_managedDrive->setDrive(m_context.drives.driveOf(m_managedFolder->path()));
    auto *managedBox = new QVBoxLayout(shape1);
    auto *managedHeading =
        makeNamed<QLabel>(QStringLiteral("Label1"), shape1, QStringLiteral("管理フォルダ選択"));
    managedHeading->setBuddy(m_managedFolder);
    managedBox->addWidget(managedHeading);
    managedBox->addLayout(m_managedDrive->withHeading());
    managedBox->addWidget(m_managedFolder, 1);

    m_entries = makeNamed<QListWidget>(QStringLiteral("List4"), this);
    m_entries->setSelectionMode(QAbstractItemView::SingleSelection);
    // Uniform item sizes let a long entry list be laid out without measuring each row.
    m_entries->setUniformItemSizes(true);
    m_entries->setAccessibleName(QStringLiteral("管理フォルダの登録項目"));

    // What to register.
    m_sourceFolder = m_context.makeDirList(QStringLiteral("Dir2"), this);
    m_files = makeNamed<FileList>(QStringLiteral("File2"), this);
    m_pattern = makeNamed<QComboBox>(QStringLiteral("Combo1"), this);
    m_pattern->setEditable(true);
    // A typed pattern filters the list of files to register (File2); confirming it with Enter does
    // not add it to the nine.
    m_pattern->setInsertPolicy(QComboBox::NoInsert);
    m_pattern->addItems(filePatterns());
    m_pattern->setCurrentIndex(0);
    // The pattern first, so that the folder of the files to register (File2) is listed once.
    m_files->setPattern(m_pattern->currentText());
    m_files->setPath(m_sourceFolder->path());
    m_pattern->setAccessibleName(QStringLiteral("ファイルの種類"));
    m_pattern->lineEdit()->setAccessibleName(m_pattern->accessibleName());

    const QString lightGreen = QStringLiteral("background-color: rgb(128, 255, 128);");
    m_pickFolder = makeNamed<QPushButton>(QStringLiteral("Command5"), this, QStringLiteral("フォルダ登録"));
    m_pickFolder->setStyleSheet(lightGreen);
    m_pickFile = makeNamed<QPushButton>(QStringLiteral("Command6"), this, QStringLiteral("ファイル登録"));
    m_pickFile->setStyleSheet(lightGreen);

    m_path = makeLineBox(QStringLiteral("Text2"), this);
    m_summary = makeLineBox(QStringLiteral("Text3"), this);
    m_classification = makeLineBox(QStringLiteral("Text4"), this);
    m_remarks = makeLineBox(QStringLiteral("Text5"), this);

    m_changeMemo = makeNamed<QPushButton>(QStringLiteral("Command26"), this, QStringLiteral("メモ変更"));
    // Hidden until a chosen file is a .JWC document, and hidden again whenever the source folder
    // changes.
    m_changeMemo->setVisible(false);
    m_registerOne = makeNamed<QPushButton>(QStringLiteral("Command1"), this, QStringLiteral("個別登録"));
    m_registerAll = makeNamed<QPushButton>(QStringLiteral("Command23"), this, QStringLiteral("一括登録"));

    auto *pickers = new QGridLayout;
    pickers->addWidget(shape1, 0, 0);
    auto *registerFrom = new QVBoxLayout;
    QLabel *sourceHeading = makePlainLabel(QStringLiteral("登録フォルダ（ファイル）選択"), this);
    sourceHeading->setBuddy(m_sourceFolder);
    registerFrom->addWidget(sourceHeading);
    registerFrom->addWidget(m_sourceFolder, 1);
    // The pattern's heading labels it for screen readers, which announce a drop-down by its label.
    auto *patternRow = new QHBoxLayout;
    QLabel *patternHeading = makePlainLabel(QStringLiteral("種類"), this);
    patternHeading->setBuddy(m_pattern);
    patternRow->addWidget(patternHeading);
    patternRow->addWidget(m_pattern, 1);
    registerFrom->addLayout(patternRow);
    registerFrom->addWidget(m_files, 1);
    pickers->addLayout(registerFrom, 0, 1);
    pickers->setColumnStretch(0, 1);
    pickers->setColumnStretch(1, 1);

    auto *chooseButtons = new QHBoxLayout;
    chooseButtons->addWidget(m_pickFolder);
    chooseButtons->addWidget(m_pickFile);
    chooseButtons->addStretch(1);

    auto *texts = new QGridLayout;
    // Each label is made the buddy of its box, so the label's mnemonic moves focus to that box.
    const QList<std::pair<QLabel *, QLineEdit *>> rows = {
        {makeNamed<QLabel>(QStringLiteral("Label4"), this, QStringLiteral("登録フォルダ（ファイル）")),
         m_path},
        {makeNamed<QLabel>(QStringLiteral("Label2"), this, QStringLiteral("登録フォルダ(ファイル)の概要")),
         m_summary},
        {makeNamed<QLabel>(QStringLiteral("Label3"), this, QStringLiteral("登録フォルダ(ファイル)の分類")),
         m_classification},
        {makeNamed<QLabel>(QStringLiteral("Label6"), this, QStringLiteral("登録フォルダ(ファイル)の備考")),
         m_remarks},
    };
    for (int row = 0; row < rows.size(); ++row) {
        rows[row].first->setBuddy(rows[row].second);
        texts->addWidget(rows[row].first, row, 0);
        texts->addWidget(rows[row].second, row, 1);
    }
    texts->setColumnStretch(1, 1);

    auto *registerButtons = new QHBoxLayout;
    registerButtons->addWidget(m_changeMemo);
    registerButtons->addStretch(1);
    registerButtons->addWidget(m_registerOne);
    registerButtons->addWidget(m_registerAll);

    auto *page = new QVBoxLayout(this);
    // Of the spare height, the pickers take three parts and the entry list two.
    page->addLayout(pickers, 3);
    page->addWidget(m_entries, 2);
    page->addLayout(chooseButtons);
    page->addLayout(texts);
    page->addLayout(registerButtons);
}

void RegistrationPage::connectControls()
{
    // One drive list serves both folder lists, so the source folder follows a drive change too.
    chainDriveToDirs(*m_managedDrive, {m_sourceFolder, m_managedFolder}, m_context.location);
    connect(m_managedFolder, &DirList::pathChanged, this, [this] { managedFolderChanged(); });
    connect(m_sourceFolder, &DirList::pathChanged, this, &RegistrationPage::sourceFolderChanged);
    // An index change marks that the new item's edit text has already refreshed File2;
    // patternChosen consumes the mark.
    connect(m_pattern, &QComboBox::currentIndexChanged, this, [this] { m_choiceReadByEdit = true; });
    connect(m_pattern, &QComboBox::textActivated, this, &RegistrationPage::patternChosen);
    connect(m_pattern, &QComboBox::editTextChanged, this, &RegistrationPage::patternChanged);
    connect(m_files, &FileList::doubleClicked, this, &RegistrationPage::openFile);
    connect(m_pickFolder, &QPushButton::clicked, this, &RegistrationPage::pickFolder);
    connect(m_pickFile, &QPushButton::clicked, this, &RegistrationPage::pickFile);
    connect(m_changeMemo, &QPushButton::clicked, this, &RegistrationPage::changeMemo);
    connect(m_registerOne, &QPushButton::clicked, this, &RegistrationPage::registerOne);
    connect(m_registerAll, &QPushButton::clicked, this, &RegistrationPage::registerAll);
}

void RegistrationPage::load()
{
    // Only the four texts are cleared; m_kind and m_state keep what earlier actions set.
    for (QLineEdit *text : {m_path, m_summary, m_classification, m_remarks})
        text->clear();
    // A folder without its file is reported and its list emptied, and unlike a folder change no
    // file is offered.
    if (const Outcome managed = checkManagedFolder(managedFolder()); !managed.ok()) {
        m_context.dialogs.report(managed);
        forgetEntryList();
        return;
    }
    reloadEntryList();
}

void RegistrationPage::managedFolderChanged()
{
    // The list of the folder left behind goes at once, before any question about the new one.
    forgetEntryList();
    const Outcome chosen = chooseManagedFolder(managedFolder(), m_context.dialogs);
    m_context.dialogs.report(chosen);
    // Absent stands after No or a failed creation, and checkOne refuses while it stands, even if a
    // file appears later, until the folder changes again.
    m_state = chosen.ok() ? ManagementState::Present : ManagementState::Absent;
    if (chosen.ok())
        reloadEntryList();
}

void RegistrationPage::sourceFolderChanged(const QString &folder)
{
    // The texts stay, but a document from the old folder can no longer have its memos changed from
    // here.
    m_files->setPath(folder);
    m_changeMemo->setVisible(false);
}

void RegistrationPage::patternChanged(const QString &pattern)
{
    // Choosing an item also changes the edit text: read the folder once, not twice.
    if (m_files->pattern() != pattern)
        m_files->setPattern(pattern);
}

// A different item has been read already, through the edit text it put in the box; the item shown
// chosen again is the user's way to read the folder afresh.
void RegistrationPage::patternChosen(const QString &pattern)
{
    // Picking "*.txt" while "*.*" shows sets the mark, filters File2 through the edit text, then
    // arrives here with a matching pattern and returns. Choosing "*.txt" again sets no mark, so
    // File2 is read afresh.
    if (std::exchange(m_choiceReadByEdit, false) && m_files->pattern() == pattern)
        return;
    m_files->setPattern(pattern);
}

void RegistrationPage::pickFolder()
{
    const QString folder = m_sourceFolder->path();
    const Result<FolderChoice> chosen = chooseFolder(folder, m_context.dialogs);
    if (!chosen.ok()) {
        m_context.dialogs.report(chosen.outcome());
        return;
    }
    // The new management file is itself a file of the source folder, so File2 is read again; when
    // it is also the managed folder, List4 shows the new file.
    if (chosen->createdManagementFile) {
        m_files->refresh();
        if (folder == managedFolder())
            reloadEntryList();
    }
    m_path->setText(folder);
    // Only the path box changes; the summary, classification and remarks keep what they held.
    m_kind = Kind::Folder;
}

void RegistrationPage::pickFile()
{
    const int row = m_files->currentRow();
    // With no current row the user is told, and the texts stay as they were.
    if (row < 0) {
        m_context.dialogs.messageBox(messages::noFileSelected, Dialogs::Style::Ok);
        return;
    }
    showFileChoice(chooseFile(m_sourceFolder->path(), m_files->name(row)));
}

void RegistrationPage::changeMemo()
{
    const QString document = m_path->text();
    const Result<memo_change::MemoChange> change = registration::changeMemo(document, m_context.dialogs);
    if (!change.ok()) {
        m_context.dialogs.report(change.outcome());
        return;
    }
    // The memo write's outcome is reported, and the texts are then refilled from disk whatever
    // that outcome was.
    m_context.dialogs.report(change->write);
    // Show the memos as they now stand on disk.
    const QFileInfo info(document);
    showFileChoice(chooseFile(info.path(), info.fileName()));
}

void RegistrationPage::registerOne()
{
    // The texts are read from the boxes as they stand now, while the kind is the one last picked,
    // so an edited path keeps that kind.
    const Registration registration{m_state, m_kind, texts()};
    const QString driveRoot = m_context.drives.driveOf(registration.texts.path);
    const Outcome registered =
        registration::registerOne({managedFolder(), m_managed}, registration, driveRoot, m_context.dialogs);
    showRegistration(registered);
}

void RegistrationPage::registerAll()
{
    const QString folder = m_sourceFolder->path();
    // The names are taken from File2 as it lists them now, and the drive is the source folder's.
    showRegistration(registration::registerAll({managedFolder(), m_managed}, folder, m_files->names(),
                                               m_context.drives.driveOf(folder), m_context.dialogs));
}

// Says what did not happen; once the file was written (or found changed), the managed folder's entry
// list (List4) shows it anew.
void RegistrationPage::showRegistration(const Outcome &registered)
{
    m_context.dialogs.report(registered);
    if (registered.reachedTheDisk())
        reloadEntryList();
}

void RegistrationPage::openFile(int row)
{
    // A row that is negative or past the end of File2 opens nothing.
    if (row < 0 || row >= m_files->count())
        return;
    m_context.shell.open(paths::join(m_sourceFolder->path(), m_files->name(row)), m_managedDrive->drive());
}

void RegistrationPage::showFileChoice(const FileChoice &choice)
{
    m_path->setText(choice.texts.path);
    m_summary->setText(choice.texts.summary);
    m_classification->setText(choice.texts.classification);
    m_remarks->setText(choice.texts.remarks);
    m_kind = Kind::File;
    // The kind becomes File, also after the refill that follows a memo change.
    m_changeMemo->setVisible(choice.isDocument);
}

EntryTexts RegistrationPage::texts() const
{
    return {m_path->text(), m_summary->text(), m_classification->text(), m_remarks->text()};
}

QString RegistrationPage::managedFolder() const
{
    return m_managedFolder->path();
}

void RegistrationPage::reloadEntryList()
{
    // The list shows the rows of m_managed: those the new reading shares with it stay as they are,
    // and only the rest are decoded (after an append, the entries added).
    const management_file::Snapshot fresh = readManagedFile(managedFolder());
    // If List4 holds 100 rows and the fresh reading has 101, sharing 98 with m_managed, then kept
    // is 98: 2 rows go and 3 are decoded. The cap keeps kept within the rows List4 really holds.
    const int kept = int(std::min<qsizetype>(fresh.rowsSharedWith(m_managed), m_entries->count()));
    m_managed = fresh;
    // The current item and the selection are cleared before any rows go, so no removed row stays
    // current.
    m_entries->setCurrentItem(nullptr);
    m_entries->clearSelection();
    // Up to 64 rows to drop are taken one by one from the end; more than that, the list is rebuilt
    // with one clear and one add, reusing the kept rows' texts instead of decoding them.
    constexpr int fewToRemove = 64;
    if (m_entries->count() - kept <= fewToRemove) {
        while (m_entries->count() > kept)
            delete m_entries->takeItem(m_entries->count() - 1);
        m_entries->addItems(m_managed.displayStrings(kept));
    } else {
        QStringList rows;
        rows.reserve(m_managed.rowCount());
        for (int row = 0; row < kept; ++row)
            rows.append(m_entries->item(row)->text());
        rows += m_managed.displayStrings(kept);
        m_entries->clear();
        m_entries->addItems(rows);
    }
    // An unreadable file is told in an OkStop box after the list has been updated.
    if (const QString unreadable = management_file::unreadableMessage(m_managed); !unreadable.isEmpty())
        m_context.dialogs.messageBox(unreadable, Dialogs::Style::OkStop);
}

// The managed folder holds no management file: an empty list, and appends are refused.
void RegistrationPage::forgetEntryList()
{
    // With List4 emptied, the next reload keeps no row and decodes every row of the fresh reading.
    m_managed = management_file::Snapshot::missing(managedFolder());
    m_entries->clear();
}

} // namespace kanameda
