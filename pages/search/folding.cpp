#include "pages/search/folding.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <memory>

namespace kanameda::search {

namespace {

// What is left to fold of one character once NFKC has been applied: its letter case, its kana and
// the two decodings of the same code page 932 character.
char32_t foldNormalized(char32_t c)
{
    c = QChar::toCaseFolded(c);
    if ((c >= 0x3041 && c <= 0x3096) || c == 0x309D || c == 0x309E)
        return c + 0x60; // hiragana to katakana
    switch (c) {
    case 0x301C: // 〜 WAVE DASH, the JIS reading of 0x8160, which Windows reads as ～ (NFKC: "~")
        return u'~';
    case 0x2212: // − MINUS SIGN, the JIS reading of 0x817C, which Windows reads as － (NFKC: "-")
    case 0x30FC: // ー the long-vowel mark, which the same texts write with either of them
        return u'-';
    case 0x2014: // — EM DASH, the JIS reading of 0x815C, which Windows reads as ―
        return 0x2015;
    case 0x2016: // ‖ DOUBLE VERTICAL LINE, the JIS reading of 0x8161, which Windows reads as ∥
        return 0x2225;
    default:
        return c;
    }
}

// foldNormalized() over every character of an NFKC text. A surrogate without its partner (a byte
// that code page 932 could not decode) is kept as it is.
void foldNormalizedText(QStringView text, QString &out)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar unit = text[i];
        if (unit.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out.append(
                QStringView(QChar::fromUcs4(foldNormalized(QChar::surrogateToUcs4(unit, text[i + 1])))));
            ++i;
        } else if (unit.isSurrogate()) {
            out.append(unit);
        } else {
            out.append(QStringView(QChar::fromUcs4(foldNormalized(unit.unicode()))));
        }
    }
}

// NFKC works on a whole text: it joins a character with a combining mark after it (ｶﾞ gives ガ)
// and Hangul jamo into syllables. Most characters take no part in that, and for a text of such
// characters alone NFKC is the NFKC of each character on its own. The table holds, for every
// UTF-16 unit, its fold on its own, or says that the whole text must be normalized.
class FoldTable
{
public:
    static constexpr char16_t wholeText = 0xFFFF; // the unit may join its neighbours
    static constexpr char16_t expands = 0xFFFE;   // the unit folds to more than one unit

    FoldTable()
    {
        const std::unique_ptr<std::array<bool, 0x10000>> joins = joiningUnits();
        for (char32_t c = 0; c < 0x10000; ++c) {
            if ((*joins)[c] || (c >= 0xD800 && c <= 0xDBFF) || c >= expands) {
                m_fold[c] = wholeText;
                continue;
            }
            if (c >= 0xDC00 && c <= 0xDFFF) {
                m_fold[c] = char16_t(c); // a lone low surrogate: an undecodable byte
                continue;
            }
            const QString normalized = QString(QChar(char16_t(c))).normalized(QString::NormalizationForm_KC);
            bool joining = false;
            for (const QChar n : normalized)
                joining = joining || n.isSurrogate() || (*joins)[n.unicode()];
            if (joining) {
                m_fold[c] = wholeText;
                continue;
            }
            QString folded;
            foldNormalizedText(normalized, folded);
            if (folded.size() == 1 && folded[0].unicode() < expands) {
                m_fold[c] = folded[0].unicode();
            } else {
                m_fold[c] = expands;
                m_expansions.insert(char16_t(c), folded);
            }
        }
    }

    // Whether the unit folds on its own, whatever stands around it.
    bool foldsAlone(QChar unit) const { return m_fold[unit.unicode()] != wholeText; }
    // How many units at the start of text fold to themselves, each on its own: a text folds to
    // itself when all of it does.
    qsizetype unchangedUnits(QStringView text) const
    {
        const char16_t *const units = text.utf16();
        const qsizetype size = text.size();
        qsizetype i = 0;
        while (i < size && m_fold[units[i]] == units[i] && units[i] < expands)
            ++i;
        return i;
    }

    // Appends the fold of text to out; false (out unchanged in length) when text must be folded
    // whole.
    bool foldUnits(QStringView text, QString &out) const
    {
        const qsizetype start = out.size();
        out.resize(start + text.size());
        QChar *to = out.data() + start;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t unit = text[i].unicode();
            const char16_t f = m_fold[unit];
            if (f < expands) {
                *to++ = QChar(f);
                continue;
            }
            if (f != expands) {
                out.resize(start);
                return false;
            }
            // Room for the expansion and for one unit of each unit left.
            const QString &expansion = *m_expansions.constFind(unit);
            const qsizetype written = to - out.constData();
            out.resize(written + expansion.size() + (text.size() - i - 1));
            to = std::copy(expansion.begin(), expansion.end(), out.data() + written);
        }
        out.resize(to - out.constData());
        return true;
    }

private:
    // The units that NFKC may join with a neighbour: combining marks, the second characters of
    // canonical compositions (some are not marks) and Hangul jamo.
    static std::unique_ptr<std::array<bool, 0x10000>> joiningUnits()
    {
        auto joins = std::make_unique<std::array<bool, 0x10000>>();
        joins->fill(false);
        for (char32_t c = 0; c < 0x10000; ++c) {
            if (c >= 0xD800 && c <= 0xDFFF)
                continue;
            if (QChar::combiningClass(c) != 0 || (c >= 0x1100 && c <= 0x11FF))
                (*joins)[c] = true;
            if (QChar::decompositionTag(c) == QChar::Canonical) {
                const QString parts = QChar::decomposition(c);
                if (parts.size() >= 2 && !parts[1].isSurrogate())
                    (*joins)[parts[1].unicode()] = true;
            }
        }
        return joins;
    }

    std::array<char16_t, 0x10000> m_fold;
    QHash<char16_t, QString> m_expansions;
};

const FoldTable &foldTable()
{
    static const FoldTable table;
    return table;
}

// Whether the unit at `at` belongs to the character or the joining sequence before it: the second
// half of a surrogate pair, a unit that may join its neighbours (a combining mark, a half-width
// voicing mark, a Hangul jamo) or a character of another plane that combines.
bool joinsThePiece(QStringView text, qsizetype at)
{
    const QChar unit = text[at];
    if (unit.isLowSurrogate())
        return text[at - 1].isHighSurrogate();
    if (unit.isHighSurrogate()) {
        return at + 1 < text.size() && text[at + 1].isLowSurrogate() &&
               QChar::combiningClass(QChar::surrogateToUcs4(unit, text[at + 1])) != 0;
    }
    return !foldTable().foldsAlone(unit);
}

} // namespace

TrackedFold foldTracked(QStringView text)
{
    // NFKC of a text is the NFKC of its pieces one after the other when each piece begins with a
    // character that joins nothing before it: what fold() does to a whole text.
    TrackedFold tracked;
    tracked.text.reserve(text.size());
    tracked.from.reserve(size_t(text.size()));
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start + 1;
        while (end < text.size() && joinsThePiece(text, end))
            ++end;
        const QStringView piece = text.sliced(start, end - start);
        if (!foldTable().foldUnits(piece, tracked.text))
            tracked.text.append(fold(piece));
        tracked.from.resize(size_t(tracked.text.size()), {start, end});
        start = end;
    }
    return tracked;
}

QStringView fold(QStringView text, QString &buffer)
{
    const FoldTable &table = foldTable();
    const qsizetype unchanged = table.unchangedUnits(text);
    if (unchanged == text.size())
        return text;
    buffer.resize(0);
    buffer.append(text.first(unchanged));
    if (!table.foldUnits(text.sliced(unchanged), buffer)) {
        buffer.resize(0);
        foldNormalizedText(text.toString().normalized(QString::NormalizationForm_KC), buffer);
    }
    return buffer;
}

QString fold(QStringView text)
{
    QString buffer;
    const QStringView folded = fold(text, buffer);
    return folded.data() == text.data() ? text.toString() : buffer;
}

} // namespace kanameda::search
