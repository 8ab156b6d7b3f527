#pragma once

#include <QString>

namespace kanameda::test {

// Fails the running test, whether it is a Qt Test function or a GoogleTest case, from wherever the
// fault is noticed (a scripted box, a watchdog timer).
void failTest(const QString &message);

} // namespace kanameda::test
