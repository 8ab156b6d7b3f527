#include "catalogue/document_memo.h"
#include "fixtures/fixtures.h"
#include "printers.h"

#include <gtest/gtest.h>

namespace kanameda {
namespace {

using namespace kanameda::test;
namespace memo = document_memo;

QString u(const char16_t *text)
{
    return QString::fromUtf16(text);
}

// A 200-byte document whose every byte is 0xAA apart from the given fields.
QByteArray document(const QByteArray &field1 = {}, const QByteArray &field2 = {}, qsizetype size = 200)
{
    QByteArray bytes(size, '\xaa');
    bytes.replace(40, field1.size(), field1);
    bytes.replace(72, field2.size(), field2);
    return bytes.left(size);
}

TEST(DocumentMemo, WritesBothFieldsAndNothingElse)
{
    TempFolder dir;
    const QString path = dir.write("plan.JWC", document());
    ASSERT_TRUE(memo::write(path, u(u"設計図"), "abc").ok());
    QByteArray expected = document();
    expected.replace(40, 32, sjis::sekkeizu + QByteArray(26, '\0'));
    expected.replace(72, 32, QByteArray("abc") + QByteArray(29, '\0'));
    EXPECT_EQ(readBytes(path), expected);
    const memo::Memos m = memo::read(path);
    EXPECT_EQ(m.memo1, u(u"設計図"));
    EXPECT_EQ(m.memo2, "abc");
}

TEST(DocumentMemo, RefusesWhatIsNoDocument)
{
    TempFolder dir;
    const QString shortFile = dir.write("short.jwc", QByteArray(103, 'x'));
    EXPECT_EQ(memo::write(shortFile, "a", "b").status, WriteResult::Status::NotADocument);
    EXPECT_EQ(readBytes(shortFile), QByteArray(103, 'x'));
    const QString text = dir.write("notes.txt", document());
    EXPECT_EQ(memo::write(text, "a", "b").status, WriteResult::Status::NotADocument);
    EXPECT_EQ(readBytes(text), document());
    const QString folder = dir.makeFolder("folder.JWC");
    EXPECT_EQ(memo::write(folder, "a", "b").status, WriteResult::Status::NotADocument);
}

} // namespace
} // namespace kanameda
