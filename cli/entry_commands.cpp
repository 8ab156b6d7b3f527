/*
 * Runs the commands that change a management file from the command line: bulk registration,
 * unregistering and correcting an entry, each through the same functions the pages use. Each
 * command resolves its FOLDER to an absolute path, checks that it is a folder, loads the
 * management file, and turns the resulting Outcome into a message on standard error and an exit
 * status through told. Entries are matched by link target, where an operand may give the target as
 * written or as a path, and the page questions are answered without typing, agreed to unless
 * declined.
 */
#include "cli/entry_commands.h"

#include "catalogue/drives.h"
#include "catalogue/folder_listing.h"
#include "catalogue/link_line.h"
#include "catalogue/management_file.h"
#include "catalogue/paths.h"
#include "cli/arguments.h"
#include "cli/command_answers.h"
#include "pages/auxiliary/entry_correction.h"
#include "pages/deletion/entry_deletion.h"
#include "pages/registration/registration.h"

#include <QFileInfo>
#include <QSet>

namespace kanameda::cli {

namespace messages {
// Both are followed by the operand or operands that were sought.
inline const QString noEntry = QStringLiteral("そのリンク先の項目がありません：");
inline const QString severalEntries = QStringLiteral("そのリンク先の項目が複数あります：");
} // namespace messages

namespace {

const QString summaryOption = QStringLiteral("--summary");
const QString classificationOption = QStringLiteral("--classification");
const QString remarksOption = QStringLiteral("--remarks");

// Answers as CommandAnswers does, and says on standard error any question that tells more than
// the usual one (the files a bulk registration leaves out).
class TellingAnswers : public CommandAnswers
{
public:
    TellingAnswers(const Streams &streams, const QString &usual) : m_streams(streams), m_usual(usual) {}

    // The usual question passes silently; any other text is told with the usual text cut out and
    // trimmed, leaving only what it adds.
    bool agrees(const Question &question) override
    {
        if (question.text != m_usual)
            m_streams.tell(QString(question.text).remove(m_usual).trimmed());
        return CommandAnswers::agrees(question);
    }

private:
    // A reference: the Streams passed in must outlive these answers, as they do in registerNew.
    const Streams &m_streams;
    QString m_usual;
};

// The link targets an operand may stand for in a management file: as written, and as the link
// to the path it names (a folder's through its management file), drive-less on its drive.
QSet<QString> linkTargetsOf(const QString &operand)
{
    const QString path = absolutePath(operand);
    const QString driveRoot = Drives().driveOf(path);
    // A set, so the forms collapse when they coincide; matching any one of the three is enough.
    return {operand, paths::linkTarget(path, driveRoot),
            paths::linkTarget(paths::join(path, management_file::fileName), driveRoot)};
}

// The rows of list whose entry links to one of targets.
QSet<int> rowsLinkingTo(const management_file::EntryList &list, const QSet<QString> &targets)
{
    QSet<int> rows;
    for (qsizetype row = 0; row < list.rowCount(); ++row) {
        // Rows whose entryAt is negative are passed over; only rows with an entry have their link
        // line read.
        if (list.entryAt(row) >= 0 && targets.contains(LinkLine::read(list.linkLine(row)).target()))
            rows.insert(int(row));
    }
    return rows;
}

// The outcome's message on standard error, and its exit status.
ExitStatus told(const Outcome &outcome, const Streams &streams)
{
    // An outcome's own message comes first; a failure without one still gets a generic line, and a
    // success with none prints nothing.
    if (!outcome.message.isEmpty())
        streams.tell(outcome.message);
    else if (!outcome.ok())
        streams.tell(QStringLiteral("書き込みませんでした。"));
    return exitStatusOf(outcome);
}

} // namespace

ExitStatus registerNew(const Invocation &call, const Streams &streams)
{
    // Bulk registration refuses summary, classification and remarks with status 2 before anything
    // is read.
    for (const QString &option : {summaryOption, classificationOption, remarksOption}) {
        if (call.values.contains(option)) {
            streams.tell(option + QStringLiteral(" は --new とは使えません。"));
            return ExitStatus::Failed;
        }
    }
    // Two operands are present here, since register's definition lists two and does not repeat.
    const QString managedFolder = absolutePath(call.operands.at(0));
    const QString source = absolutePath(call.operands.at(1));
    if (!isFolder(managedFolder, streams) || !isFolder(source, streams))
        return ExitStatus::Failed;
    const management_file::Snapshot managed = registration::readManagedFile(managedFolder);
    if (const QString unreadable = management_file::unreadableMessage(managed); !unreadable.isEmpty()) {
        streams.tell(unreadable);
        return ExitStatus::Failed;
    }
    // Without --pattern the pattern is *.*.
    const QString pattern = call.values.value(QStringLiteral("--pattern"), QStringLiteral("*.*"));
    TellingAnswers answers(streams, registration::messages::confirmRegister);
    const Outcome registered =
        registration::registerAll({managedFolder, managed}, source, folder_listing::files(source, pattern),
                                  Drives().driveOf(source), answers);
    return told(registered, streams);
}

ExitStatus unregisterEntries(const Invocation &call, const Streams &streams)
{
    const QString folder = absolutePath(call.operands.at(0));
    if (!isFolder(folder, streams))
        return ExitStatus::Failed;
    const Result<management_file::EntryList> list = deletion::loadEntries(folder);
    if (!list.ok())
        return told(list.outcome(), streams);
    QSet<QString> targets;
    // Every TARGET operand adds its link forms to one set, so a single pass removes entries for
    // all of them.
    for (const QString &operand : call.operands.sliced(1))
        targets.unite(linkTargetsOf(operand));
    const QSet<int> rows = rowsLinkingTo(*list, targets);
    // No match writes nothing and exits with 1, naming the operands joined by spaces.
    if (rows.isEmpty()) {
        streams.tell(messages::noEntry + call.operands.sliced(1).join(QStringLiteral(" ")));
        return ExitStatus::NoneFound;
    }
    CommandAnswers answers;
    const Result<management_file::Removal> removed = deletion::deleteEntries(*list, rows, answers);
    if (!removed.ok())
        return told(removed.outcome(), streams);
    // A successful removal's own outcome message is not shown.
    return ExitStatus::Done;
}

ExitStatus correctEntry(const Invocation &call, const Streams &streams)
{
    const QString folder = absolutePath(call.operands.at(0));
    if (!isFolder(folder, streams))
        return ExitStatus::Failed;
    const Result<management_file::EntryList> list = auxiliary::loadEntryList(folder);
    if (!list.ok())
        return told(list.outcome(), streams);
    const QString &target = call.operands.at(1);
    const QSet<int> rows = rowsLinkingTo(*list, linkTargetsOf(target));
    if (rows.isEmpty()) {
        streams.tell(messages::noEntry + target);
        return ExitStatus::NoneFound;
    }
    // Two or more matching entries exit with 2 and write nothing, since the correction edits one
    // row.
    if (rows.size() > 1) {
        streams.tell(messages::severalEntries + target);
        return ExitStatus::Failed;
    }
    const int row = *rows.begin();
    Result<auxiliary::EntryTexts> texts = auxiliary::entryToEdit(*list, row);
    if (!texts.ok())
        return told(texts.outcome(), streams);
    if (call.values.contains(summaryOption)) {
        // The page corrects the link line whole; a summary given on its own must not be empty.
        if (call.value(summaryOption).isEmpty()) {
            streams.tell(auxiliary::messages::summaryRequired);
            return ExitStatus::Failed;
        }
        // The link line is rebuilt from the old target and the new summary, so the target stays as
        // it was.
        const LinkLine link = LinkLine::read(texts->linkLine);
        texts->linkLine = LinkLine(link.target(), call.value(summaryOption)).text();
    }
    // Classification and remarks are replaced, even by an empty value, only when their option was
    // given.
    if (call.values.contains(classificationOption))
        texts->classification = call.value(classificationOption);
    if (call.values.contains(remarksOption))
        texts->remarks = call.value(remarksOption);
    CommandAnswers answers;
    // A link line that would leave the list is never written from a script.
    answers.decline(auxiliary::messages::leavesList);
    return told(auxiliary::correctEntry(*list, row, *texts, answers), streams);
}

} // namespace kanameda::cli
