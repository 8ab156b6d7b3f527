/*
 * Checks that a line read from bytes keeps those bytes only while its text stays the same, and
 * that each outcome status carries its user message.
 */
#include "catalogue/outcome.h"
#include "catalogue/text_line.h"
#include "fixtures/fixtures.h"
#include "fixtures/printers.h"

#include <gtest/gtest.h>

namespace kanameda {
namespace {

using namespace kanameda::test;

TEST(TextLine, KeepsSourceBytesUntilTheTextChanges)
{
    // The bytes decode to one character, so setting that same character again counts as no change
    // and keeps the bytes. Any other text drops them. A line built from a string never has source
    // bytes.
    TextLine line = TextLine::fromBytes(sjis::ibmDuplicate);
    EXPECT_EQ(line.text(), QString(QChar(0xFFE2)));
    EXPECT_TRUE(line.hasSourceBytes());
    line.setText(QString(QChar(0xFFE2)));
    EXPECT_EQ(line.sourceBytes(), sjis::ibmDuplicate);
    line.setText("x");
    EXPECT_FALSE(line.hasSourceBytes());
    EXPECT_TRUE(line.sourceBytes().isEmpty());
    EXPECT_FALSE(TextLine(QStringLiteral("typed")).hasSourceBytes());
}

TEST(Outcome, UserMessages)
{
    using S = Outcome::Status;
    // Success has an empty message. cannotEncode puts the unwritable characters after a fixed
    // prefix. A failure's detail text follows the status message on a new line.
    EXPECT_EQ(Outcome::success().message, QString());
    EXPECT_EQ(Outcome::cannotEncode(QStringLiteral("é😀")).message,
              QStringLiteral("次の文字は保存できません：é😀"));
    EXPECT_EQ(Outcome::failure(S::IoError, "disk full").message,
              QStringLiteral("ファイルに書き込めませんでした。\ndisk full"));
    EXPECT_EQ(Outcome::failure(S::NoManagementFile).message, QStringLiteral("管理ファイルが存在しません。"));
    EXPECT_EQ(Outcome::failure(S::AlreadyExists).message,
              QStringLiteral("同じ名前のファイルまたはフォルダが既にあります。"));
    EXPECT_EQ(Outcome::failure(S::NotADocument).message,
              QStringLiteral("JWC文書ではないため、メモを書き込めません。"));
    // ok() is false for a failure even when no detail is given.
    EXPECT_FALSE(Outcome::failure(S::IoError).ok());
}

} // namespace
} // namespace kanameda
