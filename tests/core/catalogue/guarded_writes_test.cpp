// What every write of a management file does in folders and with files that are not what they
// seem, and what it says: never a write without the folder's lock, never a read-only or linked file
// replaced, never "nothing changed" once the change is in place.

#include "catalogue/file_replace.h"
#include "catalogue/management_file.h"
#include "catalogue/snapshot.h"
#include "fixtures/fixtures.h"
#include "fixtures/printers.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <set>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kanameda {
namespace {

using namespace kanameda::test;
namespace mf = management_file;

// The management file each case starts from; a link's target must still hold these bytes after
// every write.
const QByteArray oldBytes = fiveLineHeader() + entryBlock("/old.txt", "old") + closingLine();

// The system as a user other than the folder's owner, or a failing disk, would show it: real calls,
// but a folder cannot be opened (a 0300 folder to anyone but root), the management file may not be
// written (access) or a folder's sync fails.
class Privileges : public file_replace::SystemCalls
{
public:
    // Each flag, when set, makes one kind of call fail and leaves all other calls real.
    bool folderUnreadable = false;
    bool fileUnwritable = false;
    bool folderSyncFails = false;

    int open(const char *path, int flags, mode_t mode) override
    {
        if (folderUnreadable && (flags & O_DIRECTORY)) {
            errno = EACCES;
            return -1;
        }
        const int fd = SystemCalls::open(path, flags, mode);
        // Descriptors of folders opened with O_DIRECTORY are remembered, so folderSyncFails
        // affects only a folder's sync and never the file's.
        if (fd >= 0 && (flags & O_DIRECTORY))
            m_folders.insert(fd);
        return fd;
    }
    int close(int fd) override
    {
        // The number is forgotten before the real close because a later open may reuse it for a
        // file.
        m_folders.erase(fd);
        return SystemCalls::close(fd);
    }
    int access(const char *path, int mode) override
    {
        if (fileUnwritable) {
            errno = EACCES;
            return -1;
        }
        return SystemCalls::access(path, mode);
    }
    int fsync(int fd) override
    {
        if (folderSyncFails && m_folders.count(fd) > 0) {
            errno = EIO;
            return -1;
        }
        return SystemCalls::fsync(fd);
    }

private:
    std::set<int> m_folders;
};

using Write = std::function<Outcome(const QString &folder)>;

struct NamedWrite
{
    const char *name;
    Write write;
};

// Every way the writer changes a management file.
const QList<NamedWrite> &writes()
{
    // Each write reads a Snapshot of the folder first and then writes through it, so all three go
    // through the same reading and locking path.
    static const QList<NamedWrite> all = {
        {"append", [](const QString &f) { return mf::Snapshot::read(f).append({block("/new.txt", "new")}); }},
        {"rewrite",
         [](const QString &f) {
             return mf::Snapshot::read(f).replace(
                 *mf::encodeFile(mf::HeaderForm::FiveLines, {block("/n", "n")}));
         }},
        {"empty", [](const QString &f) { return mf::Snapshot::read(f).makeEmpty(); }},
    };
    return all;
}

// The folder and its management file as a case leaves them.
struct Scene
{
    // The link target lives in a second folder, so a write through the link would show up as
    // changed bytes there.
    TempFolder dir;
    TempFolder elsewhere; // where a link leads
    QString file() const { return dir.file("f_index.htm"); }
};

struct Case
{
    const char *name;
    std::function<void(Scene &, Privileges &)> prepare;
    Outcome::Status status;
    QString said; // what the detail holds
    bool changed; // whether the management file holds the new content afterwards
};

TEST(GuardedWrites, EveryWriteIsRefusedOrToldAsWhatHappened)
{
    // Five scenes times three writes give fifteen runs. Only the last scene is expected to change
    // the file: the new bytes are in place before the folder's sync fails, so its status is
    // Unconfirmed and not IoError.
    const QList<Case> cases = {
        {"a folder that cannot be opened for the lock",
         [](Scene &s, Privileges &p) {
             s.dir.write("f_index.htm", oldBytes);
             p.folderUnreadable = true;
         },
         Outcome::Status::IoError, QStringLiteral("鍵を掛けられない"), false},
        {"a file whose owner may not write it (0444), whoever runs the program",
         [](Scene &s, Privileges &) {
             // QFile::ReadOwner alone leaves mode 0400, a real permission; the Privileges object
             // stays untouched.
             QFile::setPermissions(s.dir.write("f_index.htm", oldBytes), QFile::ReadOwner);
         },
         Outcome::Status::IoError, QStringLiteral("読み取り専用"), false},
        {"a file this user may not write",
         [](Scene &s, Privileges &p) {
             s.dir.write("f_index.htm", oldBytes);
             p.fileUnwritable = true;
         },
         Outcome::Status::IoError, QStringLiteral("読み取り専用"), false},
        {"a symbolic link to a management file elsewhere",
         [](Scene &s, Privileges &) { QFile::link(s.elsewhere.write("f_index.htm", oldBytes), s.file()); },
         Outcome::Status::IoError, QStringLiteral("リンク"), false},
        {"a folder whose sync fails once the new file is in place",
         [](Scene &s, Privileges &p) {
             s.dir.write("f_index.htm", oldBytes);
             p.folderSyncFails = true;
         },
         Outcome::Status::Unconfirmed, QString::fromLocal8Bit(std::strerror(EIO)), true},
    };
    for (const Case &c : cases) {
        for (const NamedWrite &w : writes()) {
            SCOPED_TRACE(std::string(c.name) + ", " + w.name);
            Scene s;
            Privileges privileges;
            c.prepare(s, privileges);
            // The bytes are read before the seam is installed, so this read does not go through
            // the case's failing calls.
            const QByteArray before = readBytes(s.file());
            Outcome written;
            {
                const file_replace::ScopedSystemCalls seam(privileges);
                written = w.write(s.dir.path());
            }
            EXPECT_EQ(written.status, c.status);
            EXPECT_TRUE(written.detail.contains(c.said)) << written.detail.toStdString();
            EXPECT_FALSE(written.message.isEmpty());
            // A change is taken to be any difference from the bytes read before; a deleted or
            // emptied file would count as changed.
            EXPECT_EQ(readBytes(s.file()) != before, c.changed);
            // What a link leads to keeps its bytes.
            if (QFile::exists(s.elsewhere.file("f_index.htm"))) {
                EXPECT_EQ(readBytes(s.elsewhere.file("f_index.htm")), oldBytes);
            }
        }
    }
}

TEST(GuardedWrites, ALinkedManagementFileStaysALinkAndNamesWhereItLeads)
{
    // A link to a file, to nothing and to a folder must each be left as a link with the same
    // target, whichever of the four writes is tried.
    for (const char *leadsTo : {"a file", "nothing", "a folder"}) {
        SCOPED_TRACE(leadsTo);
        Scene s;
        QString target = s.elsewhere.file("f_index.htm");
        if (std::string(leadsTo) == "a file")
            s.elsewhere.write("f_index.htm", oldBytes);
        else if (std::string(leadsTo) == "a folder")
            target = s.elsewhere.makeFolder("catalogue");
        ASSERT_TRUE(QFile::link(target, s.file()));
        // One Snapshot is read through the link and reused for every write, so each write starts
        // from the same reading.
        const mf::Snapshot reading = mf::Snapshot::read(s.dir.path());
        for (const Outcome &written :
             {reading.replace(*mf::encodeFile(mf::HeaderForm::FiveLines, {})), reading.makeEmpty(),
              reading.append({block("/a", "a")}), reading.createEmpty()}) {
            EXPECT_FALSE(written.ok());
            EXPECT_TRUE(QFileInfo(s.file()).isSymLink());
            EXPECT_EQ(QFileInfo(s.file()).symLinkTarget(), target);
        }
        if (std::string(leadsTo) == "a file") {
            // Only when the link leads to a real file is the detail expected to name that file's
            // path, and that file must keep its old bytes.
            const Outcome replaced = reading.replace(*mf::encodeFile(mf::HeaderForm::FiveLines, {}));
            EXPECT_TRUE(replaced.detail.contains(target)) << replaced.detail.toStdString();
            EXPECT_EQ(readBytes(target), oldBytes);
        }
    }
}

TEST(GuardedWrites, ACreationInAFolderThatCannotBeLockedMakesNothing)
{
    TempFolder dir;
    Privileges privileges;
    privileges.folderUnreadable = true;
    // The folder is empty, so the reading finds no management file and createEmpty is the only
    // write that applies.
    const mf::Snapshot nothing = mf::Snapshot::read(dir.path());
    const file_replace::ScopedSystemCalls seam(privileges);
    const Outcome created = nothing.createEmpty();
    EXPECT_EQ(created.status, Outcome::Status::IoError);
    EXPECT_TRUE(created.detail.contains(QStringLiteral("鍵を掛けられない")));
    EXPECT_FALSE(QFile::exists(dir.file("f_index.htm")));
}

TEST(GuardedWrites, AnUnconfirmedChangeIsToldAsMadeAndPagesReadTheFileAgain)
{
    // Unconfirmed is a failure that still counts as having reached the disk, and its message opens
    // with the fixed text saying the change was written.
    const Outcome unconfirmed = Outcome::failure(Outcome::Status::Unconfirmed, QStringLiteral("/x: EIO"));
    EXPECT_FALSE(unconfirmed.ok());
    EXPECT_TRUE(unconfirmed.reachedTheDisk());
    EXPECT_TRUE(unconfirmed.message.startsWith(QStringLiteral("変更は書き込みました")));
}

} // namespace
} // namespace kanameda
