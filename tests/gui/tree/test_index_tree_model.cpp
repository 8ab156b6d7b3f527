/*
 * Tests IndexTreeModel over a tree built from three management files in a temporary folder. The
 * first test checks rows, parents and round trips between node numbers and indexes, with
 * QAbstractItemModelTester watching every change. The second checks the decoration each node gets
 * by its kind and whether it is expanded. DistinctImages gives each image key its own coloured
 * pixmap, so icons can be compared by cache key. The model learns of expansion only through
 * setExpanded, which the test wires to a QTreeView's collapsed and expanded signals.
 */
#include "controls/page_context.h"
#include "fixtures/fixtures.h"
#include "pages/tree/index_tree.h"
#include "pages/tree/widgets/index_tree_model.h"

#include <QAbstractItemModelTester>
#include <QPixmap>
#include <QTest>
#include <QTreeView>

using namespace kanameda;
using namespace kanameda::test;

namespace {

// Three images told apart by their cache keys.
class DistinctImages : public TreeImages
{
public:
    // Each of the three keys gets an 8×8 pixmap of its own colour, so the three icons carry
    // different cache keys.
    DistinctImages()
    {
        for (const auto &[key, colour] :
             {std::pair{tree::closedImage, Qt::red}, std::pair{tree::openImage, Qt::green},
              std::pair{tree::leafImage, Qt::blue}}) {
            QPixmap pixmap(8, 8);
            pixmap.fill(colour);
            images.insert(key, QIcon(pixmap));
        }
    }
    // An unknown key yields a default, null QIcon from QHash::value.
    QIcon image(const QString &key) const override { return images.value(key); }
    QHash<QString, QIcon> images;
};

// idx links folder a, document d and folder b. a links x and folder b again, and b links y. The
// root therefore has 3 children, a has 2, and b has 1. Files a and b hold entry blocks only, with
// no header or closing line.
tree::IndexTree sampleTree(const TempFolder &drive)
{
    drive.write("idx/f_index.htm", fiveLineHeader() + entryBlock("/a/f_index.htm", "a") +
                                       entryBlock("/d.txt", "d") + entryBlock("/b/f_index.htm", "b") +
                                       closingLine());
    drive.write("a/f_index.htm", entryBlock("/a/x.txt", "x") + entryBlock("/b/f_index.htm", "b again"));
    drive.write("b/f_index.htm", entryBlock("/b/y.txt", "y"));
    return *tree::buildIndexTree(drive.path() + "/idx", drive.path());
}

} // namespace

class IndexTreeModelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The model starts empty, with 0 top-level rows. After setTree it has exactly one top-level
    // row, the index folder.
    void rowsAndParentsFollowTheTreeAndPassTheModelTester()
    {
        TempFolder drive;
        DistinctImages images;
        IndexTreeModel model(images);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model.rowCount(), 0);

        model.setTree(sampleTree(drive));
        QCOMPARE(model.rowCount(), 1);
        const QModelIndex root = model.index(0, 0);
        QCOMPARE(root.data().toString(), drive.path() + "/idx");
        QCOMPARE(model.rowCount(root), 3);
        const QModelIndex a = model.index(0, 0, root);
        QCOMPARE(a.data().toString(), QStringLiteral("a(/a)"));
        QCOMPARE(model.rowCount(a), 2);
        // The second row under a is the "b again" link, shown with its folder "/b". Its parent
        // index resolves back to a.
        QCOMPARE(model.index(1, 0, a).data().toString(), QStringLiteral("b again(/b)"));
        QCOMPARE(model.parent(model.index(1, 0, a)), a);
        // The third row under the root is b, and its only child is y.
        QCOMPARE(model.index(0, 0, model.index(2, 0, root)).data().toString(), QStringLiteral("y(/b/y.txt)"));
        QVERIFY(!model.index(3, 0, root).isValid());

        // For every node number, indexOfNode followed by nodeOf gives back the same number.
        for (qsizetype node = 0; node < model.tree().size(); ++node)
            QCOMPARE(model.nodeOf(model.indexOfNode(node)), node);

        model.clear();
        QCOMPARE(model.rowCount(), 0);
    }

    void imagesFollowKindAndExpansion()
    {
        TempFolder drive;
        DistinctImages images;
        IndexTreeModel model(images);
        model.setTree(sampleTree(drive));
        const auto imageOf = [&](const QModelIndex &index) {
            return model.data(index, Qt::DecorationRole).value<QIcon>().cacheKey();
        };
        const qint64 closed = images.images[tree::closedImage].cacheKey();
        const qint64 open = images.images[tree::openImage].cacheKey();
        const qint64 leaf = images.images[tree::leafImage].cacheKey();

        const QModelIndex root = model.index(0, 0);
        const QModelIndex a = model.index(0, 0, root);
        // Before any view reports a change, folder nodes that have children show the open image,
        // and the document d shows the leaf image.
        QCOMPARE(imageOf(root), open);
        QCOMPARE(imageOf(a), open);
        QCOMPARE(imageOf(model.index(1, 0, root)), leaf);
        QCOMPARE(imageOf(model.index(1, 0, a)), closed); // a folder node without children

        // The view reports a collapse; the image follows.
        QTreeView view;
        view.setModel(&model);
        // The model does not follow a view by itself. These lambdas forward the view's signals to
        // setExpanded.
        QObject::connect(&view, &QTreeView::collapsed, &model,
                         [&](const QModelIndex &i) { model.setExpanded(i, false); });
        QObject::connect(&view, &QTreeView::expanded, &model,
                         [&](const QModelIndex &i) { model.setExpanded(i, true); });
        // Expanding everything first makes collapse(a) a real change, so the view emits collapsed.
        view.expandAll();
        view.collapse(a);
        QCOMPARE(imageOf(a), closed);
        view.expand(a);
        QCOMPARE(imageOf(a), open);
    }
};

QTEST_MAIN(IndexTreeModelTest)
#include "test_index_tree_model.moc"
