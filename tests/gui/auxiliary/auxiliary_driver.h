#pragma once

#include "controls/dir_list.h"
#include "controls/drive_list.h"
#include "controls/file_list.h"
#include "fixtures/fixtures.h"
#include "pages/auxiliary/entry_correction.h"
#include "support/file_list_driver.h"
#include "support/list_pointer.h"
#include "support/window_harness.h"

#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

// Drives the auxiliary page of a real main window the way a user does: by its controls.
namespace kanameda::test {

class AuxiliaryDriver
{
public:
    explicit AuxiliaryDriver(WindowHarness &harness) : h(harness) {}

    QFrame *page() { return h.find<QFrame>(QStringLiteral("Frame5")); }
    DirList *dir(int number) { return h.find<DirList>(QStringLiteral("Dir%1").arg(number)); }
    DriveList *drive(int number) { return h.find<DriveList>(QStringLiteral("Drive%1").arg(number)); }
    FileList *file8() { return h.find<FileList>(QStringLiteral("File8")); }
    QListWidget *list10() { return h.find<QListWidget>(QStringLiteral("List10")); }
    QLineEdit *text(int number) { return h.find<QLineEdit>(QStringLiteral("Text%1").arg(number)); }
    QPushButton *button(int number) { return h.find<QPushButton>(QStringLiteral("Command%1").arg(number)); }

    // Opens the page from the menu; a start folder without a management file says so first.
    void open(bool withManagementFile = true)
    {
        if (!withManagementFile)
            h.dialogs.expectMessage(auxiliary::messages::noManagementFile, Dialogs::Style::Ok,
                                    Dialogs::Answer::Ok, auxiliary::messages::noManagementFileTitle);
        h.trigger(QStringLiteral("hojyo"));
    }

    void click(int buttonNumber) { QTest::mouseClick(button(buttonNumber), Qt::LeftButton); }

    QStringList entryRows() { return rowsOf(list10()); }
    void clickEntry(int row) { clickRow(list10(), row); }

    // Clicks the row of File8 that shows name.
    bool selectFile(const QString &name) { return selectFileIn(file8(), name); }
    bool doubleClickFile(const QString &name) { return doubleClickFileIn(file8(), name); }

    // Types text into a box as a user does (replacing what it held); Japanese text arrives as an
    // input method commits it, in one piece.
    void type(int textNumber, const QString &value)
    {
        QLineEdit *box = text(textNumber);
        box->selectAll();
        box->del();
        box->insert(value);
    }

    // The decision button's caption, or "hidden".
    QString decision()
    {
        QPushButton *b = button(9);
        return b->isVisible() ? b->text() : QStringLiteral("hidden");
    }

    // Whether Drive7, Dir9 and Command21 are shown; they always go together.
    bool targetPickerShown()
    {
        const bool shown = dir(9)->isVisible();
        if (drive(7)->isVisible() != shown || button(21)->isVisible() != shown)
            qWarning("the target picker and the cancel button are out of step");
        return shown && drive(7)->isVisible() && button(21)->isVisible();
    }

    WindowHarness &h;
};

} // namespace kanameda::test
