/*
 * Runs the file manager half of the auxiliary page: a work folder picker with its file list, the
 * chosen file's name and memos, buttons for files and folders, and a target picker shown only
 * while a transfer waits. Choosing a file writes its name into Text8 and sets m_decision;
 * startTransfer sets Copy or Move and shows the target picker; the one decide button (Command9)
 * carries out whatever m_decision holds. The operations themselves are the auxiliary functions:
 * this panel supplies the paths, passes m_context.dialogs for questions and reports, and refreshes
 * lists and clears the choice once the disk has changed.
 */
#include "pages/auxiliary/widgets/file_operations_panel.h"

#include "catalogue/drives.h"
#include "catalogue/memo_change.h"
#include "catalogue/outcome.h"
#include "catalogue/paths.h"
#include "controls/dialogs.h"
#include "controls/dir_list.h"
#include "controls/drive_list.h"
#include "controls/file_list.h"
#include "controls/line_box.h"
#include "controls/named_widget.h"
#include "controls/page_context.h"
#include "controls/picker_chain.h"
#include "controls/shell_opener.h"
#include "pages/auxiliary/file_operations.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kanameda {

FileOperationsPanel::FileOperationsPanel(PageContext &context, QWidget *parent)
    : QWidget(parent), m_context(context)
{
    buildControls();
    connectControls();
}

void FileOperationsPanel::buildControls()
{
    m_workDrive = makeNamed<DriveList>(QStringLiteral("Drive4"), this, m_context.drives);
    m_workFolder = m_context.makeDirList(QStringLiteral("Dir8"), this);
    m_files = makeNamed<FileList>(QStringLiteral("File8"), this);
    m_chosenName = makeLineBox(QStringLiteral("Text8"), this);
    // The memo boxes only display; chooseFile shows each one when the chosen document has that
    // memo.
    m_memo1 = makeNamed<QLineEdit>(QStringLiteral("Text9"), this, QStringLiteral("Text9"));
    m_memo2 = makeNamed<QLineEdit>(QStringLiteral("Text10"), this, QStringLiteral("Text10"));
    m_memo1->setReadOnly(true);
    m_memo2->setReadOnly(true);
    m_memo1->hide();
    m_memo2->hide();
    m_delete = makeNamed<QPushButton>(QStringLiteral("Command7"), this, QStringLiteral("ﾌｧｲﾙ削除"));
    m_copy = makeNamed<QPushButton>(QStringLiteral("Command10"), this, QStringLiteral("ﾌｧｲﾙ複写"));
    m_move = makeNamed<QPushButton>(QStringLiteral("Command8"), this, QStringLiteral("ﾌｧｲﾙ移動"));
    // The decide button's caption is set by setDecision before it is ever shown.
    m_decide = makeNamed<QPushButton>(QStringLiteral("Command9"), this, QStringLiteral("Command9"));
    m_decide->hide();
    m_cancel = makeNamed<QPushButton>(QStringLiteral("Command21"), this, QStringLiteral("中止"));
    m_cancel->hide();
    m_targetDrive = makeNamed<DriveList>(QStringLiteral("Drive7"), this, m_context.drives);
    m_targetDrive->hide();
    m_targetFolder = m_context.makeDirList(QStringLiteral("Dir9"), this);
    m_targetFolder->hide();
    // Each drive list starts on the drive of its folder list's starting path, before
    // connectControls chains them.
    m_workDrive->setDrive(m_context.drives.driveOf(m_workFolder->path()));
    m_targetDrive->setDrive(m_context.drives.driveOf(m_targetFolder->path()));
    m_makeFolder = makeNamed<QPushButton>(QStringLiteral("Command11"), this, QStringLiteral("フォルダ作成"));
    m_removeFolder =
        makeNamed<QPushButton>(QStringLiteral("Command12"), this, QStringLiteral("フォルダ削除"));

    // These have no heading of their own: they are named for screen readers.
    m_workFolder->setAccessibleName(QStringLiteral("作業フォルダ"));
    m_files->setAccessibleName(QStringLiteral("作業フォルダのファイル"));
    m_chosenName->setAccessibleName(QStringLiteral("選択ファイル名"));
    m_memo1->setAccessibleName(QStringLiteral("メモ１"));
    m_memo2->setAccessibleName(QStringLiteral("メモ２"));

    auto *pickers = new QVBoxLayout;
    pickers->addLayout(m_workDrive->withHeading());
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

    m_targetLabel = makePlainLabel(QStringLiteral("複写・移動先"), this);
    m_targetLabel->setBuddy(m_targetFolder);
    m_targetLabel->hide();
    auto *target = new QVBoxLayout;
    target->addWidget(m_targetLabel);
    target->addLayout(m_targetDrive->withHeading());
    target->addWidget(m_targetFolder, 1);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(pickers, 1);
    layout->addWidget(m_files, 1);
    layout->addLayout(chosen, 1);
    layout->addLayout(target, 1);
}

void FileOperationsPanel::connectControls()
{
    // The work and target pickers are chained separately, so moving one never moves the other.
    chainDriveToDirs(*m_workDrive, {m_workFolder}, m_context.location);
    chainDriveToDirs(*m_targetDrive, {m_targetFolder}, m_context.location);
    connect(m_workFolder, &DirList::pathChanged, this, &FileOperationsPanel::workFolderChanged);
    connect(m_files, &FileList::clicked, this, &FileOperationsPanel::chooseFile);
    connect(m_files, &FileList::doubleClicked, this, &FileOperationsPanel::openFile);
    connect(m_delete, &QPushButton::clicked, this, &FileOperationsPanel::deleteChosenFile);
    connect(m_move, &QPushButton::clicked, this, [this] { startTransfer(auxiliary::Transfer::Move); });
    connect(m_copy, &QPushButton::clicked, this, [this] { startTransfer(auxiliary::Transfer::Copy); });
    connect(m_decide, &QPushButton::clicked, this, &FileOperationsPanel::carryOutDecision);
    connect(m_cancel, &QPushButton::clicked, this, &FileOperationsPanel::cancelTransfer);
    connect(m_makeFolder, &QPushButton::clicked, this, &FileOperationsPanel::makeFolder);
    connect(m_removeFolder, &QPushButton::clicked, this, &FileOperationsPanel::removeWorkFolder);

    // The file list is pointed at the starting folder directly, since the connection above only
    // follows changes made after it.
    m_files->setPath(m_workFolder->path());
}

void FileOperationsPanel::workFolderChanged(const QString &folder)
{
    // The chosen name and memos are dropped, but m_decision and the decide button are left as they
    // were; carryOutDecision copes with no file chosen.
    m_files->setPath(folder);
    m_chosenName->clear();
    m_memo1->clear();
    m_memo2->clear();
    hideMemoBoxes();
}

void FileOperationsPanel::chooseFile(int row)
{
    // A file that is not a .JWC document gets no memos, so the decision becomes None and the
    // decide button hides.
    const QString name = m_files->name(row);
    m_chosenName->setText(name);
    const std::optional<document_memo::Memos> memos = auxiliary::memosToShow(m_workFolder->path(), name);
    if (!memos) {
        setDecision(Decision::None);
        hideMemoBoxes();
        return;
    }
    // Each memo box is shown only when its memo has text: with memo1 "abc" and memo2 empty, only
    // Text9 appears.
    setDecision(Decision::MemoChange);
    m_memo1->setText(memos->memo1);
    m_memo1->setVisible(!memos->memo1.isEmpty());
    m_memo2->setText(memos->memo2);
    m_memo2->setVisible(!memos->memo2.isEmpty());
}

void FileOperationsPanel::openFile(int row)
{
    const QString name = m_files->name(row);
    // A row without a name is ignored rather than opening the work folder itself.
    if (name.isEmpty())
        return;
    // The file is opened through the shell with the work drive passed alongside its full path.
    m_context.shell.open(paths::join(m_workFolder->path(), name), m_workDrive->drive());
}

void FileOperationsPanel::deleteChosenFile()
{
    // The chosen name's box (Text8) says whether a file is chosen; the name itself always comes
    // from the work folder's file list (File8).
    const Outcome deleted =
        auxiliary::deleteFileAsked(m_workFolder->path(), chosenFileName(), m_context.dialogs);
    m_context.dialogs.report(deleted);
    // A refused, declined or failed deletion leaves the list and the chosen name as they were.
    if (!deleted.reachedTheDisk())
        return;
    m_files->refresh();
    m_chosenName->clear();
    hideMemoBoxes();
}

// The name of the file chosen in the work folder's file list (File8), while the chosen name's box
// (Text8) shows that a file is chosen; empty otherwise.
QString FileOperationsPanel::chosenFileName() const
{
    const int row = m_files->currentRow();
    // For example, with Text8 empty the name is empty even when a row is current, and with row -1
    // it is empty whatever Text8 holds.
    return m_chosenName->text().isEmpty() || row < 0 ? QString() : m_files->name(row);
}

void FileOperationsPanel::startTransfer(auxiliary::Transfer transfer)
{
    // A transfer needs a name in Text8; otherwise the user is told to choose the file with the
    // words chooseFileFirst gives for this transfer.
    if (m_chosenName->text().isEmpty()) {
        m_context.dialogs.report(Outcome::incomplete(auxiliary::chooseFileFirst(transfer)));
        return;
    }
    showTargetPicker(true);
    setDecision(transfer == auxiliary::Transfer::Move ? Decision::Move : Decision::Copy);
}

void FileOperationsPanel::carryOutDecision()
{
    // After a change of work folder or a deletion the button may still show with no file chosen:
    // then nothing is touched and the page waits for a file.
    const int row = m_files->currentRow();
    const QString name = row < 0 ? QString() : m_files->name(row);
    const QString workFolder = m_workFolder->path();

    switch (m_decision) {
    case Decision::Move:
    case Decision::Copy: {
        const Outcome transferred = auxiliary::transferFile(
            m_decision == Decision::Move ? auxiliary::Transfer::Move : auxiliary::Transfer::Copy, workFolder,
            m_targetFolder->path(), name);
        // An Incomplete outcome (no file chosen) keeps the target picker and the decision, so the
        // user can choose a file and press the button again.
        m_context.dialogs.reportWithReason(transferred);
        if (transferred.status == Outcome::Status::Incomplete)
            return;
        break;
    }
    case Decision::MemoChange: {
        // With no file chosen the memo change is Incomplete and the page is left as it is.
        if (name.isEmpty()) {
            m_context.dialogs.report(Outcome::incomplete(auxiliary::messages::chooseFileForMemo));
            return;
        }
        // A name that is no longer a document does nothing, and the decision stays.
        if (!auxiliary::isDocument(name))
            return;
        // The page stays exactly as it was when the user said No or the memos cannot be written.
        const memo_change::MemoChange change =
            memo_change::changeMemos(paths::join(workFolder, name), m_context.dialogs);
        m_context.dialogs.report(change.write);
        if (!change.confirmed)
            return;
        break;
    }
    case Decision::None:
        return;
    }
    // Reached after any transfer that was not Incomplete, failed ones included, and after a
    // confirmed memo change.
    tidyUpAfterDecision();
}

void FileOperationsPanel::tidyUpAfterDecision()
{
    // The file list is refreshed last, after the decision, memos, target picker and name have been
    // reset.
    setDecision(Decision::None);
    hideMemoBoxes();
    showTargetPicker(false);
    m_chosenName->clear();
    m_files->refresh();
}

void FileOperationsPanel::cancelTransfer()
{
    // Unlike tidyUpAfterDecision, cancelling also empties the memo boxes and leaves the file list
    // as it is.
    showTargetPicker(false);
    setDecision(Decision::None);
    m_chosenName->clear();
    m_memo1->clear();
    m_memo2->clear();
    hideMemoBoxes();
}

void FileOperationsPanel::makeFolder()
{
    const Outcome made = auxiliary::makeFolderAsked(m_workFolder->path(), m_context.dialogs);
    // Nothing typed ends quietly, without a report or a refresh.
    if (made.status == Outcome::Status::Declined)
        return;
    m_context.dialogs.report(made);
    // The folder list is refreshed after success and failure alike, so it shows what is actually
    // on the disk.
    m_workFolder->refresh();
}

void FileOperationsPanel::removeWorkFolder()
{
    const QString folder = m_workFolder->path();
    const Outcome removed = auxiliary::removeFolderAsked(folder, m_context.dialogs);
    m_context.dialogs.report(removed);
    // A refused, declined or failed removal leaves the work folder where it was.
    if (!removed.reachedTheDisk())
        return;

    // The work folder goes up to the folder that held the removed one (the nearest that still
    // exists), where the user most likely goes on; a folder that could not be removed is kept.
    const QString before = m_workFolder->path();
    // Each failed setPath climbs one level: after removing /a/b/c, setPath("/a/b/c") fails and
    // /a/b is tried, then /a; the loop stops when the parent of a path is that path itself.
    QString target = folder;
    bool moved = false;
    while (!(moved = m_workFolder->setPath(target))) {
        const QString parent = QFileInfo(target).dir().absolutePath();
        if (parent == target)
            break;
        target = parent;
    }
    // When the path ends where it began, workFolderChanged is called by hand so the file list,
    // name and memos are reset all the same.
    if (m_workFolder->path() == before)
        workFolderChanged(before);
    // A list that moved has just been listed afresh; one that could not move shows its folder again.
    if (!moved)
        m_workFolder->refresh();
}

void FileOperationsPanel::setDecision(Decision decision)
{
    // The decision is stored before the button changes; None hides the button, and each other
    // decision sets its caption and shows it.
    m_decision = decision;
    switch (decision) {
    case Decision::None:
        m_decide->hide();
        return;
    case Decision::Move:
        m_decide->setText(auxiliary::messages::moveDecisionCaption);
        break;
    case Decision::Copy:
        m_decide->setText(auxiliary::messages::copyDecisionCaption);
        break;
    case Decision::MemoChange:
        m_decide->setText(auxiliary::messages::memoDecisionCaption);
        break;
    }
    m_decide->show();
}

void FileOperationsPanel::showTargetPicker(bool shown)
{
    // The label, drive, folder and cancel button always show or hide together, so cancelling is
    // possible exactly while a target can be chosen.
    m_targetLabel->setVisible(shown);
    m_targetDrive->setVisible(shown);
    m_targetFolder->setVisible(shown);
    m_cancel->setVisible(shown);
}

void FileOperationsPanel::hideMemoBoxes()
{
    // The boxes are hidden but keep their text; callers that must forget the memos clear them
    // first.
    m_memo1->hide();
    m_memo2->hide();
}

} // namespace kanameda
