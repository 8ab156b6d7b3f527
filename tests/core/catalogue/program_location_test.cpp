// The program's current drive and folder, and where a directory list moved to a drive goes.
#include "catalogue/drives.h"
#include "catalogue/program_location.h"
#include "fixtures/fixtures.h"

#include <gtest/gtest.h>

#include <QDir>

using namespace kanameda;
using kanameda::test::TempFolder;

namespace {

// Hands Drives a fixed volume list, so the tests see the same two volumes on every machine.
class ListedVolumes : public VolumeSource
{
public:
    explicit ListedVolumes(QList<Volume> volumes) : m_volumes(std::move(volumes)) {}
    QList<Volume> mountedVolumes() const override { return m_volumes; }

private:
    QList<Volume> m_volumes;
};

// The members start and stick are declared before drives, because drives reads stick.path() during
// its initialisation.
class ProgramLocationTest : public ::testing::Test
{
protected:
    // setCurrent changes the working folder of the whole process, so the folder in use before each
    // test is restored after it.
    void SetUp() override { m_before = QDir::currentPath(); }
    void TearDown() override { QDir::setCurrent(m_before); }

    TempFolder start;
    TempFolder stick;
    Drives drives{std::make_unique<ListedVolumes>(QList<Volume>{
        Volume{QStringLiteral("/"), {}, QStringLiteral("sda1"), QStringLiteral("ext4")},
        Volume{stick.path(), QStringLiteral("STICK"), QStringLiteral("sdb1"), QStringLiteral("vfat")}})};

private:
    QString m_before;
};

// start lies under "/", not on the stick, so "/" is its drive; a drive never visited gives its own
// root as the current folder there.
TEST_F(ProgramLocationTest, StartsWhereTheProgramStarted)
{
    const ProgramLocation location(drives, start.path());
    EXPECT_EQ(location.startFolder(), start.path());
    EXPECT_EQ(location.currentDrive(), QStringLiteral("/"));
    EXPECT_EQ(location.currentFolder(), start.path());
    EXPECT_EQ(location.currentFolderOn(QStringLiteral("/")), start.path());
    EXPECT_EQ(location.currentFolderOn(stick.path()), stick.path());
}

// Each drive remembers its own folder, so moving on the stick leaves the folder kept for "/"
// unchanged.
TEST_F(ProgramLocationTest, SetCurrentMovesWorkingFolderAndDriveFolder)
{
    ProgramLocation location(drives, start.path());
    const QString docs = stick.makeFolder(QStringLiteral("docs"));
    location.setCurrent(stick.path(), docs);
    EXPECT_EQ(location.currentDrive(), stick.path());
    EXPECT_EQ(location.currentFolder(), docs);
    EXPECT_EQ(QDir::currentPath(), docs);
    EXPECT_EQ(location.currentFolderOn(stick.path()), docs);
    EXPECT_EQ(location.currentFolderOn(QStringLiteral("/")), start.path()) << "each drive keeps its own";
}

// A folder that does not exist is still recorded as current, but the working folder stays where it
// was.
TEST_F(ProgramLocationTest, MissingFolderDoesNotMoveWorkingFolder)
{
    ProgramLocation location(drives, start.path());
    QDir::setCurrent(start.path());
    location.setCurrent(stick.path(), stick.file(QStringLiteral("gone")));
    EXPECT_EQ(QDir::currentPath(), start.path());
    EXPECT_EQ(location.currentFolder(), stick.file(QStringLiteral("gone")));
    // A remembered folder that is gone sends a directory list to the drive root instead.
    EXPECT_EQ(location.currentFolderOn(stick.path()), stick.path());
}

// A driveless path is resolved against the current drive's root, so the result follows setCurrent.
TEST_F(ProgramLocationTest, DrivelessPathsResolveOnCurrentDrive)
{
    ProgramLocation location(drives, start.path());
    EXPECT_EQ(location.resolve(QStringLiteral("/doc/plan.txt")), QStringLiteral("/doc/plan.txt"));
    location.setCurrent(stick.path(), stick.path());
    EXPECT_EQ(location.resolve(QStringLiteral("/doc/plan.txt")),
              stick.path() + QStringLiteral("/doc/plan.txt"));
    // A backslash is an ordinary character of a file name here, as in every other path rule.
    EXPECT_EQ(location.resolve(QStringLiteral("doc\\a.txt")), stick.path() + QStringLiteral("/doc\\a.txt"));
}

} // namespace
