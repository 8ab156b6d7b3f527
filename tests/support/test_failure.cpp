/*
 * Routes a failure to Qt Test when one of its functions is running, else to the current GoogleTest
 * case, else stops the program with qFatal.
 */
#include "support/test_failure.h"

#include <QTest>

#include <gtest/gtest.h>

namespace kanameda::test {

void failTest(const QString &message)
{
    // The UTF-8 bytes live for the whole call, so constData stays valid in every branch.
    const QByteArray text = message.toUtf8();
    if (QTest::currentTestFunction()) {
        QTest::qFail(text.constData(), __FILE__, __LINE__);
        return;
    }
    if (::testing::UnitTest::GetInstance()->current_test_info()) {
        ADD_FAILURE() << text.constData();
        return;
    }
    qFatal("%s", text.constData());
}

} // namespace kanameda::test
