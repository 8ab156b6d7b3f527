// The drive, directory and file lists the pages are built from, their chaining, and the same
// chain inside the real window.
#include "catalogue/program_location.h"
#include "controls/accessible_names.h"
#include "controls/dir_list.h"
#include "controls/drive_list.h"
#include "controls/elided_path_label.h"
#include "controls/file_list.h"
#include "controls/full_text_tips.h"
#include "controls/picker_chain.h"
#include "fixtures/fixtures.h"
#include "support/list_pointer.h"
#include "support/window_harness.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QToolTip>
#include <QTreeView>

using namespace kanameda;
using namespace kanameda::test;

namespace {

Volume volumeAt(const QString &root, const QString &label, const QString &device)
{
    return Volume{root, label, device, QStringLiteral("vfat"), true, true};
}

// Restores the working folder a test changed.
class WorkingFolder
{
public:
    explicit WorkingFolder(const QString &folder) : m_before(QDir::currentPath())
    {
        QDir::setCurrent(folder);
    }
    ~WorkingFolder() { QDir::setCurrent(m_before); }

private:
    QString m_before;
};

QModelIndex rowIndex(FileList &list, int row)
{
    // The file list's rows live in an inner QListView named "fileNames"; a row beyond the model's
    // count gives an invalid index.
    auto *view = list.findChild<QListView *>(QStringLiteral("fileNames"));
    return view->model()->index(row, 0);
}

QListWidgetItem *folderItem(DirList &list, const QString &name)
{
    auto *folders = list.findChild<QListWidget *>(QStringLiteral("dirFolders"));
    // Exact match only; nullptr when no row has that name, which lets tests assert that a folder
    // is absent.
    const QList<QListWidgetItem *> found = folders->findItems(name, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
}

void doubleClickFolder(DirList &list, const QString &name)
{
    auto *folders = list.findChild<QListWidget *>(QStringLiteral("dirFolders"));
    QListWidgetItem *item = folderItem(list, name);
    QVERIFY2(item, qPrintable(name));
    // Scrolled into view first, so the centre of the item's rectangle lies inside the viewport and
    // the clicks land on it.
    folders->scrollToItem(item);
    const QPoint at = folders->visualItemRect(item).center();
    // A single click makes the item current before the double-click, in the same order a mouse
    // produces.
    QTest::mouseClick(folders->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(folders->viewport(), Qt::LeftButton, {}, at);
}

// The first and last columns of image that hold ink (a pixel darker than mid-grey) within rows and
// columns of area; an empty pair when none does.
std::pair<int, int> inkColumns(const QImage &image, const QRect &area)
{
    int first = -1;
    int last = -1;
    // Scans columns left to right and stops in each column at its first dark pixel. first keeps
    // the first inked column and last the latest one, so ink in columns 5 to 9 gives {5, 9};
    // without ink both stay -1.
    for (int x = area.left(); x <= area.right(); ++x) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            if (qGray(image.pixel(x, y)) < 128) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
        }
    }
    return {first, last};
}

// How wide text's ink is when nothing cuts it.
int uncutInkWidth(const QString &text, const QFont &font)
{
    const QFontMetrics metrics(font);
    // The image is 40 pixels wider and 10 taller than the text's metrics and the text starts at x
    // = 20. Strokes that overhang the advance on either side therefore still land inside the
    // image.
    QImage image(metrics.horizontalAdvance(text) + 40, metrics.height() + 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(20, 5 + metrics.ascent(), text);
    }
    const auto [first, last] = inkColumns(image, image.rect());
    // An empty pair means no ink, counted as width 0; otherwise both end columns are counted, so
    // ink from 20 to 59 is 40 pixels.
    return first < 0 ? 0 : last - first + 1;
}

} // namespace

// Each slot is an independent test. Those with a _data partner run once per row that the partner
// adds.
class ControlsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void fileListShowsMatchingOrdinaryFilesInNameOrder_data();
    void fileListShowsMatchingOrdinaryFilesInNameOrder();
    void fileListRowsAndSignals();
    void fileListKeepsItsLastReading();
    void dirListPathAndMoves_data();
    void dirListPathAndMoves();
    void dirListOpensOnDoubleClick();
    void dirListRefusesWhatItCannotOpen();
    void driveListFiresForCodeAndUser();
    void driveListReadsDrivesWhenOpened();
    void chainMovesListsToDriveCurrentFolder();
    void chainSetsDriveBackWhenVolumeVanished();
    void windowDriveWithNoMediumGoesBack();
    void windowPatternTypedRefreshesAtOnce();
    void headingsNameTheirControls();
    void rowsCutOffShowTheirWholeTextOnHover();
    void elidedPathsNeverCutACharacter();
    void nodesCutOffAtEitherEdgeOfATreeShowTheirTextAsWritten();
};

void ControlsTest::fileListShowsMatchingOrdinaryFilesInNameOrder_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("names");
    // The row names state the rules: "*.*" also takes a name with no dot ("memo"), and letter case
    // is ignored both in the pattern and in the names.
    QTest::newRow("*.* takes names without dot")
        << QStringLiteral("*.*") << QStringList{"a.txt", "B.TXT", "memo", "plan.JWC", "z.doc"};
    QTest::newRow("letter case ignored") << QStringLiteral("*.jwc") << QStringList{"plan.JWC"};
    QTest::newRow("upper pattern") << QStringLiteral("*.TXT") << QStringList{"a.txt", "B.TXT"};
    QTest::newRow("none match") << QStringLiteral("*.bmp") << QStringList{};
}

void ControlsTest::fileListShowsMatchingOrdinaryFilesInNameOrder()
{
    QFETCH(QString, pattern);
    QFETCH(QStringList, names);
    TempFolder folder;
    // ".hidden.txt" and the folder "sub.txt" match the patterns by name but never appear, so only
    // ordinary visible files are listed.
    for (const char *name : {"z.doc", "B.TXT", "a.txt", "memo", "plan.JWC", ".hidden.txt"})
        folder.write(QString::fromLatin1(name), "x");
    folder.makeFolder(QStringLiteral("sub.txt"));
    folder.makeFolder(QStringLiteral("folder"));

    FileList list;
    QSignalSpy patternSpy(&list, &FileList::patternChanged);
    list.setPath(folder.path());
    list.setPattern(pattern);
    QCOMPARE(list.names(), names);
    QCOMPARE(list.count(), names.size());
    // The spy starts before setPath and still counts one signal, so only setPattern announces a
    // pattern, carrying the new text.
    QCOMPARE(patternSpy.size(), 1);
    QCOMPARE(patternSpy.first().first().toString(), pattern);
    QCOMPARE(list.pattern(), pattern);
}

void ControlsTest::fileListRowsAndSignals()
{
    TempFolder folder;
    for (const char *name : {"a.txt", "b.txt", "c.txt"})
        folder.write(QString::fromLatin1(name), "x");
    FileList list;
    // Shown at a real size so that visualRect gives on-screen rectangles for the mouse clicks
    // below.
    list.resize(200, 200);
    list.show();
    list.setPath(folder.path());
    QCOMPARE(list.currentRow(), -1);
    QCOMPARE(list.name(0), QStringLiteral("a.txt"));
    // A row past the end or below zero gives an empty name rather than failing.
    QCOMPARE(list.name(3), QString());
    QCOMPARE(list.name(-1), QString());

    QSignalSpy clicked(&list, &FileList::clicked);
    QSignalSpy doubleClicked(&list, &FileList::doubleClicked);
    list.setCurrentRow(2);
    QCOMPARE(list.currentRow(), 2);
    QCOMPARE(clicked.size(), 0); // a choice from code is not the user's click

    auto *view = list.findChild<QListView *>(QStringLiteral("fileNames"));
    const QPoint second = view->visualRect(rowIndex(list, 1)).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, second);
    QCOMPARE(list.currentRow(), 1);
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(clicked.last().first().toInt(), 1);
    // A click on the row already chosen is a click too.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, second);
    QCOMPARE(clicked.size(), 2);
    // The keyboard moves the choice as the mouse does.
    QTest::keyClick(view, Qt::Key_Down);
    QCOMPARE(list.currentRow(), 2);
    QCOMPARE(clicked.last().first().toInt(), 2);

    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, second);
    QCOMPARE(doubleClicked.size(), 1);
    QCOMPARE(doubleClicked.last().first().toInt(), 1);
    // Return on the current row counts as a double-click, raising the count to 2.
    QTest::keyClick(view, Qt::Key_Return);
    QCOMPARE(doubleClicked.size(), 2);

    list.setCurrentRow(-1);
    QCOMPARE(list.currentRow(), -1);
}

void ControlsTest::fileListKeepsItsLastReading()
{
    TempFolder folder;
    folder.write(QStringLiteral("a.txt"), "x");
    FileList list;
    list.setPath(folder.path());
    list.setCurrentRow(0);
    folder.write(QStringLiteral("b.txt"), "x");
    // b.txt was written after the last reading, so the list still shows only a.txt until refresh()
    // reads the folder again.
    QCOMPARE(list.names(), QStringList{QStringLiteral("a.txt")});
    list.refresh();
    QCOMPARE(list.names(), (QStringList{"a.txt", "b.txt"}));
    // A refresh drops the current choice, since row numbers may shift.
    QCOMPARE(list.currentRow(), -1);

    // A path that does not exist leaves an empty list with no choice.
    list.setPath(folder.file(QStringLiteral("gone")));
    QCOMPARE(list.count(), 0);
    QCOMPARE(list.currentRow(), -1);
}

void ControlsTest::dirListPathAndMoves_data()
{
    QTest::addColumn<QString>("relative");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << QStringLiteral("a") << QStringLiteral("a");
    QTest::newRow("trailing separator dropped") << QStringLiteral("a/") << QStringLiteral("a");
    // The expected path is relative to the temporary folder; "." and ".." are resolved, so
    // a/b/../b/./ ends at a/b.
    QTest::newRow("dots resolved") << QStringLiteral("a/b/../b/./") << QStringLiteral("a/b");
    QTest::newRow("doubled separator") << QStringLiteral("a//b") << QStringLiteral("a/b");
}

void ControlsTest::dirListPathAndMoves()
{
    QFETCH(QString, relative);
    QFETCH(QString, expected);
    TempFolder folder;
    folder.makeFolder(QStringLiteral("a/b"));
    DirList list(folder.path());
    QSignalSpy changed(&list, &DirList::pathChanged);
    QVERIFY(list.setPath(folder.path() + QLatin1Char('/') + relative));
    QCOMPARE(list.path(), folder.file(expected));
    // One path change yields exactly one signal, and that signal carries the normalised path
    // rather than the text passed in.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.first().first().toString(), folder.file(expected));
    // Moving to where it already is changes nothing.
    QVERIFY(list.setPath(folder.file(expected)));
    QCOMPARE(changed.size(), 1);
    // A drive root keeps its separator.
    QVERIFY(list.setPath(QStringLiteral("/")));
    QCOMPARE(list.path(), QStringLiteral("/"));
    QCOMPARE(list.findChild<QLabel *>(QStringLiteral("dirPath"))->text(), QStringLiteral("/"));
    // At the root there is no ".." entry to move further up.
    QVERIFY(!folderItem(list, QStringLiteral("..")));
}

void ControlsTest::dirListOpensOnDoubleClick()
{
    TempFolder folder;
    folder.makeFolder(QStringLiteral("資料/設計"));
    folder.makeFolder(QStringLiteral(".hidden"));
    folder.write(QStringLiteral("file.txt"), "x");
    DirList list(folder.path());
    list.resize(300, 300);
    list.show();
    QVERIFY(folderItem(list, QStringLiteral("資料")));
    // Files and dot-named folders are left out; only visible folders are listed.
    QVERIFY(!folderItem(list, QStringLiteral("file.txt")));
    QVERIFY(!folderItem(list, QStringLiteral(".hidden")));

    QSignalSpy changed(&list, &DirList::pathChanged);
    doubleClickFolder(list, QStringLiteral("資料"));
    QCOMPARE(list.path(), folder.file(QStringLiteral("資料")));
    QCOMPARE(list.findChild<QLabel *>(QStringLiteral("dirPath"))->toolTip(),
             folder.file(QStringLiteral("資料")));
    QVERIFY(folderItem(list, QStringLiteral("設計")));
    // The ".." entry moves back to the parent, so the two moves give two signals.
    doubleClickFolder(list, QStringLiteral(".."));
    QCOMPARE(list.path(), folder.path());
    QCOMPARE(changed.size(), 2);

    // A folder made after the last reading appears once the list reads again.
    folder.makeFolder(QStringLiteral("new"));
    QVERIFY(!folderItem(list, QStringLiteral("new")));
    list.refresh();
    QVERIFY(folderItem(list, QStringLiteral("new")));

    // A path longer than the list is wide keeps its start and the folder's own name in sight.
    const QString deep =
        folder.makeFolder(QStringLiteral("a-rather-long-folder-name/and-another-one/最後のフォルダ"));
    QVERIFY(list.setPath(deep));
    // Narrowed after the move; processEvents lets the resize reach the path label before its text
    // is read.
    list.resize(120, 300);
    QApplication::processEvents();
    const auto *where = list.findChild<QLabel *>(QStringLiteral("dirPath"));
    // U+2026 is the ellipsis. The shortened path keeps its leading '/' and its last character, the
    // final character of the folder's own name, while the tooltip keeps the whole path.
    QVERIFY(where->text().contains(QChar(0x2026)));
    QVERIFY(where->text().startsWith(QLatin1Char('/')));
    QVERIFY(where->text().endsWith(QStringLiteral("ダ")));
    QCOMPARE(where->toolTip(), deep);
}

void ControlsTest::dirListRefusesWhatItCannotOpen()
{
    TempFolder folder;
    const QString file = folder.write(QStringLiteral("plain.txt"), "x");
    DirList list(folder.path());
    QSignalSpy changed(&list, &DirList::pathChanged);
    // A missing folder, a plain file and an empty path are each refused with false, leaving the
    // path and the signal count unchanged.
    QVERIFY(!list.setPath(folder.file(QStringLiteral("missing"))));
    QVERIFY(!list.setPath(file));
    QVERIFY(!list.setPath(QString()));
    QCOMPARE(list.path(), folder.path());
    QCOMPARE(changed.size(), 0);

    // A start folder that is gone leaves the list at the root rather than nowhere.
    DirList fallback(folder.file(QStringLiteral("missing")));
    // A start folder that does not exist falls back to "/".
    QCOMPARE(fallback.path(), QStringLiteral("/"));
}

void ControlsTest::driveListFiresForCodeAndUser()
{
    TempFolder stick;
    auto volumes = std::make_shared<QList<Volume>>(
        QList<Volume>{volumeAt(QStringLiteral("/"), {}, "sda1"), volumeAt(stick.path(), "STICK", "sdb1")});
    Drives drives(std::make_unique<ScriptedVolumeSource>(volumes));
    DriveList list(drives);
    list.setDrive(QStringLiteral("/"));
    // The spy starts after the first setDrive, so that first choice is not counted.
    QSignalSpy changed(&list, &DriveList::driveChanged);

    list.setDrive(stick.path());
    QCOMPARE(list.drive(), stick.path());
    QCOMPARE(changed.size(), 1);
    QVERIFY(list.currentText().contains(QStringLiteral("STICK")));
    // Choosing the drive already chosen emits nothing.
    list.setDrive(stick.path());
    QCOMPARE(changed.size(), 1);

    // The user's choice from the list.
    list.setCurrentIndex(list.findData(QStringLiteral("/")));
    QCOMPARE(list.drive(), QStringLiteral("/"));
    QCOMPARE(changed.size(), 2);
    QCOMPARE(changed.last().first().toString(), QStringLiteral("/"));
}

void ControlsTest::driveListReadsDrivesWhenOpened()
{
    TempFolder stick;
    auto volumes = std::make_shared<QList<Volume>>(QList<Volume>{volumeAt(QStringLiteral("/"), {}, "sda1")});
    Drives drives(std::make_unique<ScriptedVolumeSource>(volumes));
    DriveList list(drives);
    list.setDrive(QStringLiteral("/"));
    QCOMPARE(list.count(), 1);
    // The volume source is shared, so appending here changes what the next reading of drives finds
    // without telling the list.
    volumes->append(volumeAt(stick.path(), QStringLiteral("STICK"), "sdb1"));
    QSignalSpy changed(&list, &DriveList::driveChanged);
    // Shown first so the popup can open; opening it rereads the drives, which adds the stick
    // without changing the chosen drive or emitting.
    list.show();
    list.showPopup();
    list.hidePopup();
    QCOMPARE(list.count(), 2);
    QVERIFY(list.findData(stick.path()) >= 0);
    QCOMPARE(list.drive(), QStringLiteral("/"));
    QCOMPARE(changed.size(), 0);
}

void ControlsTest::chainMovesListsToDriveCurrentFolder()
{
    TempFolder start;
    TempFolder stick;
    stick.makeFolder(QStringLiteral("docs"));
    auto volumes = std::make_shared<QList<Volume>>(
        QList<Volume>{volumeAt(QStringLiteral("/"), {}, "sda1"), volumeAt(stick.path(), "STICK", "sdb1")});
    Drives drives(std::make_unique<ScriptedVolumeSource>(volumes));
    const WorkingFolder working(start.path());
    ProgramLocation location(drives, start.path());
    DriveList drive(drives);
    DirList first(start.path());
    DirList second(start.path());
    // Both folder lists follow the drive list, taking their target folder from location.
    chainDriveToDirs(drive, {&first, &second}, location);

    drive.setDrive(stick.path());
    QCOMPARE(first.path(), stick.path());
    QCOMPARE(second.path(), stick.path());

    // Back on "/" both go to where the program was started.
    drive.setDrive(QStringLiteral("/"));
    QCOMPARE(first.path(), start.path());
    QCOMPARE(second.path(), start.path());

    // A drive's own current folder is where the lists go next time.
    location.setCurrent(stick.path(), stick.file(QStringLiteral("docs")));
    drive.setDrive(stick.path());
    QCOMPARE(first.path(), stick.file(QStringLiteral("docs")));
}

void ControlsTest::chainSetsDriveBackWhenVolumeVanished()
{
    TempFolder start;
    TempFolder stick;
    auto volumes = std::make_shared<QList<Volume>>(
        QList<Volume>{volumeAt(QStringLiteral("/"), {}, "sda1"), volumeAt(stick.path(), "STICK", "sdb1")});
    Drives drives(std::make_unique<ScriptedVolumeSource>(volumes));
    ProgramLocation location(drives, start.path());
    DriveList drive(drives);
    drive.setDrive(QStringLiteral("/"));
    DirList first(start.path());
    DirList second(start.path());
    // first is moved below the start folder before chaining, so a later move back to "/" would
    // change its path and be seen.
    first.setPath(start.makeFolder(QStringLiteral("deep")));
    chainDriveToDirs(drive, {&first, &second}, location);
    QSignalSpy firstMoved(&first, &DirList::pathChanged);
    QSignalSpy secondMoved(&second, &DirList::pathChanged);

    // The volume is pulled out while the list still offers it.
    volumes->removeLast();
    QSignalSpy driveSpy(&drive, &DriveList::driveChanged);
    drive.setDrive(stick.path());
    // Choosing a drive that has gone snaps the list back to "/", both in drive() and in the shown
    // entry.
    QCOMPARE(drive.drive(), QStringLiteral("/"));
    QCOMPARE(drive.itemData(drive.currentIndex()).toString(), QStringLiteral("/"));
    // The choice and its undoing, nothing more (the undoing is announced from within the choice).
    QCOMPARE(driveSpy.size(), 2);
    QCOMPARE(first.path(), start.file(QStringLiteral("deep")));
    QCOMPARE(second.path(), start.path());
    // Neither folder list moves: first stays in deep/ and second at the start folder, so going
    // back to "/" does not send the lists to its folder.
    QCOMPARE(firstMoved.size(), 0);
    QCOMPARE(secondMoved.size(), 0);
}

void ControlsTest::windowDriveWithNoMediumGoesBack()
{
    TempFolder start;
    TempFolder stick;
    const WorkingFolder working(start.path());
    WindowHarness h;
    // Any box the window raises is let through instead of failing, and boxesBefore then records
    // how many were shown during setup.
    h.dialogs.tolerateUnscripted();
    h.volumes->append(volumeAt(stick.path(), QStringLiteral("STICK"), "sdb1"));
    h.trigger(QStringLiteral("toroku_tree"));
    const qsizetype boxesBefore = h.dialogs.shown().size();

    auto *drive = h.find<DriveList>(QStringLiteral("Drive3"));
    auto *dir2 = h.find<DirList>(QStringLiteral("Dir2"));
    auto *dir3 = h.find<DirList>(QStringLiteral("Dir3"));
    QVERIFY(drive && dir2 && dir3);
    const QString drive3Before = drive->drive();
    const QString dir2Before = dir2->path();
    const QString dir3Before = dir3->path();
    // Opening the popup rereads the volumes, which makes the stick appear in the list.
    drive->showPopup(); // the stick is listed
    drive->hidePopup();
    QVERIFY(drive->findData(stick.path()) >= 0);

    // The stick is removed after it was listed, as if its medium were taken out.
    h.volumes->removeLast();
    drive->setCurrentIndex(drive->findData(stick.path()));
    QCOMPARE(drive->drive(), drive3Before);
    QCOMPARE(dir2->path(), dir2Before);
    QCOMPARE(dir3->path(), dir3Before);
    // The drive and both folder lists keep their places, and no further box is shown.
    QCOMPARE(h.dialogs.shown().size(), boxesBefore);
}

void ControlsTest::windowPatternTypedRefreshesAtOnce()
{
    TempFolder start;
    for (const char *name : {"a.bmp", "b.txt", "C.BMP"})
        start.write(QString::fromLatin1(name), "x");
    const WorkingFolder working(start.path());
    WindowHarness h;
    h.dialogs.tolerateUnscripted();
    h.trigger(QStringLiteral("toroku_tree"));

    auto *combo = h.find<QComboBox>(QStringLiteral("Combo1"));
    auto *files = h.find<FileList>(QStringLiteral("File2"));
    QVERIFY(combo && files);
    QCOMPARE(files->path(), start.path());
    QCOMPARE(files->count(), 3);
    QVERIFY(combo->lineEdit());
    // Selecting all first lets the typed pattern replace the combo's current text.
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo->lineEdit(), QStringLiteral("*.bmp"));
    // Typing alone, with no Enter, updates the file list's pattern and contents; "C.BMP" shows
    // that the match ignores case.
    QCOMPARE(files->pattern(), QStringLiteral("*.bmp"));
    QCOMPARE(files->names(), (QStringList{"a.bmp", "C.BMP"}));
}

void ControlsTest::headingsNameTheirControls()
{
    TempFolder folder;
    QWidget page;
    auto *pathLabel = new QLabel(QStringLiteral("登録フォルダ(&F)"), &page);
    auto *text = new QLineEdit(&page);
    pathLabel->setBuddy(text);
    auto *dirLabel = new QLabel(QStringLiteral("管理フォルダ選択"), &page);
    auto *dirs = new DirList(folder.path(), &page);
    dirLabel->setBuddy(dirs);
    auto *files = new FileList(&page);
    files->setAccessibleName(QStringLiteral("登録ファイル"));
    auto *named = new QLineEdit(&page);
    named->setAccessibleName(QStringLiteral("検索文字"));
    auto *namedLabel = new QLabel(QStringLiteral("別の見出し"), &page);
    namedLabel->setBuddy(named);

    nameControlsByHeadings(&page);
    // The '&' marking the mnemonic is dropped from the heading's text when it becomes the buddy's
    // name.
    QCOMPARE(text->accessibleName(), QStringLiteral("登録フォルダ(F)"));
    QCOMPARE(dirs->accessibleName(), QStringLiteral("管理フォルダ選択"));
    // The inner list that takes the focus is what a screen reader announces.
    QCOMPARE(dirs->focusProxy()->accessibleName(), QStringLiteral("管理フォルダ選択"));
    QCOMPARE(files->focusProxy()->accessibleName(), QStringLiteral("登録ファイル"));
    // A control that already has a name keeps it: "検索文字" wins over its heading "別の見出し". files has
    // no heading and keeps its own name.
    QCOMPARE(named->accessibleName(), QStringLiteral("検索文字"));
}

void ControlsTest::rowsCutOffShowTheirWholeTextOnHover()
{
    // Rows measured by the first one, as the long lists are: the longer row is cut.
    QListWidget list;
    // With uniform sizes every row is measured from the first, short one, so at 160 pixels only
    // the long row is cut and only it shows a tooltip.
    list.setUniformItemSizes(true);
    const QString longRow = QStringLiteral("【/資料/設計/とても長いフォルダの名前/その中の文書.txt】設計図");
    list.addItems({QStringLiteral("短い"), longRow});
    list.resize(160, 100);
    showFullTextOnHover(&list);
    list.show();
    // Waiting until the window is exposed gives the items real rectangles to hover over.
    QVERIFY(QTest::qWaitForWindowExposed(&list));

    const auto tipAt = [&list](int row) {
        return tipShownAt(&list, list.visualItemRect(list.item(row)).center());
    };
    QCOMPARE(tipAt(0), QString());
    QCOMPARE(tipAt(1), longRow);
}

void ControlsTest::elidedPathsNeverCutACharacter()
{
    // Framed, as the directory lists show their folder; at every width the text shown (ending in
    // the folder's own name) is drawn whole, its last character included.
    ElidedPathLabel label;
    label.setFrameShape(QFrame::StyledPanel);
    const QString path = QStringLiteral("/home/user/資料/総務部/会議/議事録");
    label.setPath(path);
    QCOMPARE(label.toolTip(), path);
    // Widths from 50 to 320 pixels in steps of 3; at each one the label is redrawn and its ink
    // compared with the same text drawn uncut.
    for (int width = 50; width <= 320; width += 3) {
        label.resize(width, label.sizeHint().height());
        const QImage shown = label.grab().toImage();
        const auto [first, last] = inkColumns(shown, label.contentsRect());
        const int expected = uncutInkWidth(label.text(), label.font());
        // The shown text either ends with the path's last character or is empty.
        QVERIFY2(label.text().endsWith(QStringLiteral("録")) || label.text().isEmpty(),
                 qPrintable(QStringLiteral("%1: %2").arg(width).arg(label.text())));
        // The inked span inside the label may fall short of the uncut drawing by at most one
        // column.
        QVERIFY2(last - first + 1 >= expected - 1,
                 qPrintable(QStringLiteral("at %1 px \"%2\" shows %3 of %4 px of ink")
                                .arg(width)
                                .arg(label.text())
                                .arg(last - first + 1)
                                .arg(expected)));
    }
}

void ControlsTest::nodesCutOffAtEitherEdgeOfATreeShowTheirTextAsWritten()
{
    // A node that looks like markup, one past the right edge and one that fits; the tree scrolls
    // sideways, as the tree page's does.
    QStandardItemModel model;
    const QString markup = QStringLiteral("<b>太字</b> &amp; <i>斜体</i>の説明書(/資料/説明書.txt)");
    const QString fits = QStringLiteral("短い");
    auto *root = new QStandardItem(QStringLiteral("/資料"));
    root->appendRow(new QStandardItem(markup));
    root->appendRow(new QStandardItem(fits));
    model.appendRow(root);
    QTreeView tree;
    tree.setModel(&model);
    tree.setHeaderHidden(true);
    // The single column is fixed at 1000 pixels with no stretching, so nodes are cut only by the
    // 160-pixel viewport and the tree scrolls sideways.
    tree.header()->setStretchLastSection(false);
    tree.header()->resizeSection(0, 1000);
    tree.expandAll();
    tree.resize(160, 120);
    showFullTextOnHover(&tree);
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));

    const QModelIndex cut = model.index(0, 0, model.index(0, 0));
    const QModelIndex shortNode = model.index(1, 0, model.index(0, 0));
    QCOMPARE(tipShownOver(&tree, shortNode), QString());
    // The tip gives the markup-looking text exactly as written, tags and entity included, and the
    // short node that fits gets no tip.
    QCOMPARE(tipShownOver(&tree, cut), markup);

    // Scrolled to the right, the short node's start is hidden and the long one still runs past.
    tree.horizontalScrollBar()->setValue(tree.horizontalScrollBar()->maximum());
    // At the far right the short node starts left of the viewport; hovering at x = 2 on its row
    // shows its text, because its start is out of sight.
    QVERIFY(tree.visualRect(shortNode).left() < 0);
    const QPoint onShortNode(2, tree.visualRect(shortNode).center().y());
    QCOMPARE(tipShownAt(&tree, onShortNode), fits);
}

QTEST_MAIN(ControlsTest)
#include "test_controls.moc"
