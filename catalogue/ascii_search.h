#pragma once

#include <QLatin1StringView>
#include <QStringView>

namespace kanameda {

// The first `needle` in `text` from `from`, compared exactly; -1 when there is none. Looks for the
// needle's first character with the vectorised character search and compares the rest there,
// which beats a general substring search for the short ASCII needles of management files.
inline qsizetype indexOfAscii(QStringView text, QLatin1StringView needle, qsizetype from = 0)
{
    const QChar first = QLatin1Char(needle.front());
    while (true) {
        const qsizetype at = text.indexOf(first, from);
        if (at < 0 || text.sliced(at).startsWith(needle))
            return at;
        from = at + 1;
    }
}

} // namespace kanameda
