#include "pages/search/query.h"

#include "pages/search/folding.h"

namespace kanameda::search {

Query::Query(QStringView text)
{
    // Folding first makes every blank, the ideographic space among them, a plain space. Control
    // characters (a tab, a line feed) separate words too.
    const QString folded = fold(text);
    qsizetype start = 0;
    for (qsizetype i = 0; i <= folded.size(); ++i) {
        if (i < folded.size() && folded[i].unicode() > u' ')
            continue;
        if (i > start)
            m_words.append(folded.sliced(start, i - start));
        start = i + 1;
    }
}

} // namespace kanameda::search
