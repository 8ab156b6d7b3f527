#pragma once

#include "controls/dir_list.h"
#include "controls/file_list.h"
#include "fixtures/fixtures.h"
#include "support/file_list_driver.h"
#include "support/list_pointer.h"
#include "support/window_harness.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

// Drives the registration page of a real main window the way a user does: by its controls.
namespace kanameda::test {

// "ファイル" in code page 932.
inline const QByteArray fileWord = QByteArray("\x83\x74\x83\x40\x83\x43\x83\x8b");

class RegistrationDriver
{
public:
    explicit RegistrationDriver(WindowHarness &harness) : h(harness) {}

    QFrame *page() { return h.find<QFrame>(QStringLiteral("Frame2")); }
    DirList *dir2() { return h.find<DirList>(QStringLiteral("Dir2")); }
    DirList *dir3() { return h.find<DirList>(QStringLiteral("Dir3")); }
    FileList *file2() { return h.find<FileList>(QStringLiteral("File2")); }
    QComboBox *combo1() { return h.find<QComboBox>(QStringLiteral("Combo1")); }
    QListWidget *list4() { return h.find<QListWidget>(QStringLiteral("List4")); }
    QLineEdit *text(int number) { return h.find<QLineEdit>(QStringLiteral("Text%1").arg(number)); }
    QPushButton *button(int number) { return h.find<QPushButton>(QStringLiteral("Command%1").arg(number)); }

    void click(int buttonNumber) { QTest::mouseClick(button(buttonNumber), Qt::LeftButton); }

    QStringList entryRows() { return rowsOf(list4()); }

    QStringList texts() { return {text(2)->text(), text(3)->text(), text(4)->text(), text(5)->text()}; }

    // Clicks the row of File2 that shows name.
    bool selectFile(const QString &name) { return selectFileIn(file2(), name); }
    bool doubleClickFile(const QString &name) { return doubleClickFileIn(file2(), name); }

    // Types text into a box as a user does, replacing what it held; Japanese text arrives as an
    // input method's commit.
    void type(int textNumber, const QString &value)
    {
        QLineEdit *box = text(textNumber);
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QInputMethodEvent commit;
        commit.setCommitString(value);
        QCoreApplication::sendEvent(box, &commit);
    }

    WindowHarness &h;
};

} // namespace kanameda::test
