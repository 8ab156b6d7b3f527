#include "pages/check/check_results_model.h"

#include <QPersistentModelIndex>

#include <gtest/gtest.h>

#include <vector>

namespace kanameda::test {
namespace {

using check::Kind;

constexpr int targetColumn = 3;

// Four problems of one file, two of them about the same target: b, c, a, b.
check::Report fourProblems()
{
    check::Report report(QStringLiteral("/cat"), QStringLiteral("/"));
    const qint32 file = report.addFile({QStringLiteral("/cat/f_index.htm")});
    const auto add = [&](Kind kind, const QString &target) {
        report.add(kind, file, -1, false, target, 0, 0, 0, target.size());
    };
    add(Kind::Unregistered, QStringLiteral("/cat/b"));
    add(Kind::MissingTarget, QStringLiteral("/cat/c"));
    add(Kind::Unregistered, QStringLiteral("/cat/a"));
    add(Kind::Duplicate, QStringLiteral("/cat/b"));
    return report;
}

// The problems the rows show, top to bottom.
std::vector<qsizetype> shown(const CheckResultsModel &model)
{
    std::vector<qsizetype> problems;
    for (int row = 0; row < model.rowCount(); ++row)
        problems.push_back(model.problemAt(row));
    return problems;
}

TEST(CheckResultsModel, SortsStablyWithinTheKindShownAndGoesBackToTheOrderFound)
{
    CheckResultsModel model;
    model.setReport(fourProblems());
    EXPECT_EQ(shown(model), (std::vector<qsizetype>{0, 1, 2, 3}));
    EXPECT_EQ(model.index(1, targetColumn).data().toString(), QStringLiteral("/cat/c"));

    // Problems equal in the column keep the order found, in either direction.
    model.sort(targetColumn, Qt::AscendingOrder);
    EXPECT_EQ(shown(model), (std::vector<qsizetype>{2, 0, 3, 1}));
    model.sort(targetColumn, Qt::DescendingOrder);
    EXPECT_EQ(shown(model), (std::vector<qsizetype>{1, 0, 3, 2}));

    // Narrowed to one kind the sort holds; widened again every problem comes back, still sorted.
    model.setKindFilter(Kind::Unregistered);
    EXPECT_EQ(shown(model), (std::vector<qsizetype>{0, 2}));
    model.setKindFilter(std::nullopt);
    EXPECT_EQ(shown(model), (std::vector<qsizetype>{1, 0, 3, 2}));

    model.sort(-1, Qt::DescendingOrder);
    EXPECT_EQ(shown(model), (std::vector<qsizetype>{0, 1, 2, 3}));
    EXPECT_EQ(model.problemAt(4), -1);
    EXPECT_EQ(model.problemAt(-1), -1);
}

TEST(CheckResultsModel, ASelectedRowFollowsItsProblemThroughASort)
{
    CheckResultsModel model;
    model.setReport(fourProblems());
    const QPersistentModelIndex chosen = model.index(3, targetColumn); // the duplicate of b
    const QPersistentModelIndex first = model.index(0, 0);

    model.sort(targetColumn, Qt::DescendingOrder);
    ASSERT_TRUE(chosen.isValid());
    EXPECT_EQ(model.problemAt(chosen.row()), 3);
    EXPECT_EQ(chosen.column(), targetColumn);
    EXPECT_EQ(model.problemAt(first.row()), 0);

    model.sort(targetColumn, Qt::AscendingOrder);
    EXPECT_EQ(model.problemAt(chosen.row()), 3);
    EXPECT_EQ(model.problemAt(first.row()), 0);
}

} // namespace
} // namespace kanameda::test
