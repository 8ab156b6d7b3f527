#pragma once

#include "controls/dir_list.h"
#include "controls/drive_list.h"
#include "fixtures/fixtures.h"
#include "support/window_harness.h"

#include <QAbstractItemModel>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

// Drives the tree page of a real main window the way a user does: by its controls.
namespace kanameda::test {

class TreeDriver
{
public:
    explicit TreeDriver(WindowHarness &harness) : h(harness) {}

    QFrame *page() { return h.find<QFrame>(QStringLiteral("Frame1")); }
    DriveList *drive1() { return h.find<DriveList>(QStringLiteral("Drive1")); }
    DirList *dir1() { return h.find<DirList>(QStringLiteral("Dir1")); }
    QTreeView *view() { return h.find<QTreeView>(QStringLiteral("TreeView1")); }
    QLineEdit *text1() { return h.find<QLineEdit>(QStringLiteral("Text1")); }
    QLineEdit *text6() { return h.find<QLineEdit>(QStringLiteral("Text6")); }

    // The page builds its tree in the background: these wait until it has ended.
    void open()
    {
        h.trigger(QStringLiteral("tree"));
        waitForTree();
    }
    bool chooseFolder(const QString &folder)
    {
        const bool moved = dir1()->setPath(folder);
        waitForTree();
        return moved;
    }
    void waitForTree() { QTRY_VERIFY_WITH_TIMEOUT(!building(), 20000); }
    bool building() { return page()->property("building").toBool(); }
    void searchDown() { click(QStringLiteral("Command22")); }
    void searchUp() { click(QStringLiteral("Command25")); }
    void openResult() { click(QStringLiteral("Command24")); }
    void click(const QString &button) { QTest::mouseClick(h.find<QPushButton>(button), Qt::LeftButton); }

    // Types into Text1 as a user does, key by key.
    void typeSearch(const QString &text)
    {
        text1()->clear();
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, text1(), Qt::Key_unknown, QString(c), Qt::NoModifier);
    }

    // Every node's text in creation order is not what the view shows; this walks the view's order
    // (depth first), which is what a user sees.
    QStringList shownTexts()
    {
        QStringList out;
        walk({}, [&](const QModelIndex &index) { out << index.data().toString(); });
        return out;
    }

    // The index of the node whose text is text (depth first, first match).
    QModelIndex nodeWithText(const QString &text)
    {
        QModelIndex found;
        walk({}, [&](const QModelIndex &index) {
            if (!found.isValid() && index.data().toString() == text)
                found = index;
        });
        return found;
    }

    QString selectedText()
    {
        const QModelIndexList selected = view()->selectionModel()->selectedIndexes();
        return selected.isEmpty() ? QString() : selected.first().data().toString();
    }

    // A mouse click on the node showing text.
    void clickNode(const QString &text)
    {
        const QModelIndex index = nodeWithText(text);
        QVERIFY2(index.isValid(), qPrintable(QStringLiteral("no node ") + text));
        view()->scrollTo(index);
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, view()->visualRect(index).center());
    }

    template <typename Visit> void walk(const QModelIndex &parent, Visit visit)
    {
        QAbstractItemModel *model = view()->model();
        for (int row = 0; row < model->rowCount(parent); ++row) {
            const QModelIndex index = model->index(row, 0, parent);
            visit(index);
            walk(index, visit);
        }
    }

private:
    WindowHarness &h;
};

} // namespace kanameda::test
