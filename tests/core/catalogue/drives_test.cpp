// Which mounted volumes are drives, the drive of a path, and a drive losing its medium.
#include "catalogue/drives.h"
#include "fixtures/fixtures.h"

#include <gtest/gtest.h>

#include <QDir>

using namespace kanameda;

namespace {

class ListedVolumes : public VolumeSource
{
public:
    explicit ListedVolumes(std::shared_ptr<QList<Volume>> volumes) : m_volumes(std::move(volumes)) {}
    QList<Volume> mountedVolumes() const override { return *m_volumes; }

private:
    std::shared_ptr<QList<Volume>> m_volumes;
};

Volume vol(const QString &root, const QString &label = {}, const QString &device = {},
           const QString &type = QStringLiteral("vfat"), bool valid = true, bool ready = true)
{
    return Volume{root, label, device, type, valid, ready};
}

QStringList roots(const QList<Drive> &drives)
{
    QStringList r;
    for (const Drive &d : drives)
        r.append(d.root);
    return r;
}

struct ListCase
{
    const char *name;
    QList<Volume> volumes;
    QStringList expected;
};

class DrivesListTest : public ::testing::TestWithParam<ListCase>
{
};

TEST_P(DrivesListTest, ListsUserVolumesAfterRoot)
{
    auto volumes = std::make_shared<QList<Volume>>(GetParam().volumes);
    const Drives drives(std::make_unique<ListedVolumes>(volumes));
    EXPECT_EQ(roots(drives.list()), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DrivesListTest,
    ::testing::Values(
        ListCase{"RootAlwaysFirst", {}, {"/"}},
        ListCase{"StickAfterRoot",
                 {vol("/media/u/STICK", "STICK", "/dev/sdb1"), vol("/", "", "/dev/sda1", "ext4")},
                 {"/", "/media/u/STICK"}},
        ListCase{"MemoryAndImageFileSystemsLeftOut",
                 {vol("/mnt/ram", "", "tmpfs", "tmpfs"), vol("/mnt/snap", "", "/dev/loop0", "squashfs"),
                  vol("/mnt/ov", "", "overlay", "overlay"),
                  vol("/run/media/u/gv", "", "gvfsd", "fuse.gvfsd-fuse"),
                  vol("/mnt/dev", "", "udev", "devtmpfs"), vol("/mnt/auto", "", "systemd-1", "autofs"),
                  vol("/mnt/data", "DATA", "/dev/sdc1", "ext4")},
                 {"/", "/mnt/data"}},
        ListCase{"InvalidOrNotReadyLeftOut",
                 {vol("/media/u/A", "", "/dev/sdb1", "vfat", false, true),
                  vol("/media/u/B", "", "/dev/sdc1", "vfat", true, false),
                  vol("/media/u/C", "", "/dev/sdd1")},
                 {"/", "/media/u/C"}},
        ListCase{"OneEntryPerDevice",
                 {vol("/media/u/STICK", "STICK", "/dev/sdb1"), vol("/mnt/again", "STICK", "/dev/sdb1")},
                 {"/", "/media/u/STICK"}},
        ListCase{"TrailingSeparatorAndDuplicateRootsMerged",
                 {vol("/media/u/X/", "", "/dev/sdb1"), vol("/media/u/X", "", "/dev/sdb2"), vol("/", "", "r")},
                 {"/", "/media/u/X"}}),
    [](const ::testing::TestParamInfo<ListCase> &info) { return std::string(info.param.name); });

TEST(Drives, LabelIsShownBesideRoot)
{
    auto volumes = std::make_shared<QList<Volume>>(
        QList<Volume>{vol("/", "system", "/dev/sda1", "ext4"), vol("/media/u/STICK", "写真", "/dev/sdb1")});
    const Drives drives(std::make_unique<ListedVolumes>(volumes));
    const QList<Drive> list = drives.list();
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].label, QStringLiteral("system"));
    EXPECT_EQ(list[1].label, QStringLiteral("写真"));
}

TEST(Drives, DriveOfPathIsLongestListedRoot)
{
    auto volumes = std::make_shared<QList<Volume>>(QList<Volume>{vol("/media/u", "", "/dev/sdb1"),
                                                                 vol("/media/u/STICK", "", "/dev/sdc1"),
                                                                 vol("/mnt/ram", "", "t", "tmpfs")});
    const Drives drives(std::make_unique<ListedVolumes>(volumes));
    const QList<std::pair<QString, QString>> cases = {
        {"/media/u/STICK/doc/plan.txt", "/media/u/STICK"},
        {"/media/u/STICK", "/media/u/STICK"},
        {"/media/u/STICK/", "/media/u/STICK"},
        {"/media/u/STICKY/a", "/media/u"}, // a name that merely begins like the root
        {"/media/u/other", "/media/u"},
        {"/mnt/ram/x", "/"}, // not a drive
        {"/home/u", "/"},
        {"/", "/"},
    };
    for (const auto &[path, drive] : cases)
        EXPECT_EQ(drives.driveOf(path), drive) << path.toStdString();
}

TEST(Drives, DriveWithNoMediumIsNotReady)
{
    kanameda::test::TempFolder stick;
    auto volumes = std::make_shared<QList<Volume>>(QList<Volume>{vol(stick.path(), "STICK", "/dev/sdb1")});
    const Drives drives(std::make_unique<ListedVolumes>(volumes));
    EXPECT_TRUE(drives.isReady(QStringLiteral("/")));
    EXPECT_TRUE(drives.isReady(stick.path()));
    EXPECT_TRUE(drives.isReady(stick.path() + QLatin1Char('/')));

    (*volumes)[0].ready = false;
    EXPECT_FALSE(drives.isReady(stick.path()));
    (*volumes)[0].ready = true;
    volumes->clear();
    EXPECT_FALSE(drives.isReady(stick.path())) << "unmounted";

    // Still reported as mounted, but the mount point is gone.
    volumes->append(vol(stick.file(QStringLiteral("gone")), "", "/dev/sdb1"));
    EXPECT_FALSE(drives.isReady(stick.file(QStringLiteral("gone"))));
}

TEST(Drives, SystemSourceListsRootOnlyAmongUserMountPoints)
{
    const Drives drives;
    const QList<Drive> list = drives.list();
    ASSERT_FALSE(list.isEmpty());
    EXPECT_EQ(list.first().root, QStringLiteral("/"));
    for (const Drive &d : list) {
        EXPECT_TRUE(d.root == QStringLiteral("/") || d.root.startsWith(QStringLiteral("/media/")) ||
                    d.root.startsWith(QStringLiteral("/run/media/")) ||
                    d.root.startsWith(QStringLiteral("/mnt/")))
            << d.root.toStdString();
    }
}

} // namespace
