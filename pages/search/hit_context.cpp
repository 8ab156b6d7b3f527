/*
 * Finds where a search's words first stand in an entry's fields and cuts a one-line excerpt around
 * that place. locateHit folds each chosen field while tracking positions, so a hit found in the
 * folded text maps back to the characters as written. hitContext then takes that place in the same
 * unfolded text and sizes the excerpt around it, so a place from locateHit must be used with the
 * text of its own field.
 */
#include "pages/search/hit_context.h"

#include "pages/search/folding.h"

#include <algorithm>

namespace kanameda::search {

namespace {

// One QChar, so each ellipsis adds exactly one to excerpt.size() and so to hitStart.
const QString ellipsis = QStringLiteral("…");

// A place moved off the second half of a surrogate pair, towards `towards` (-1 or +1).
qsizetype characterBoundary(QStringView text, qsizetype at, int towards)
{
    // Only a place between a high and a low surrogate moves; the two ends of the text and every
    // other place stay as given.
    if (at > 0 && at < text.size() && text[at].isLowSurrogate() && text[at - 1].isHighSurrogate())
        return at + (towards < 0 ? -1 : 1);
    return at;
}

} // namespace

FieldTexts fieldTexts(const EntryTexts &texts, const QString &memos)
{
    FieldTexts fields;
    fields[size_t(Field::Summary)] = texts.summary;
    fields[size_t(Field::Classification)] = texts.classification;
    fields[size_t(Field::Remarks)] = texts.remarks;
    fields[size_t(Field::Target)] = texts.target;
    fields[size_t(Field::Memo)] = memos;
    return fields;
}

std::optional<HitPlace> locateHit(const FieldTexts &texts, const Query &query, Fields fields)
{
    for (int f = 0; f < fieldCount; ++f) {
        if (!fields.has(Field(f)) || texts[size_t(f)].isEmpty())
            continue;
        const TrackedFold folded = foldTracked(texts[size_t(f)]);
        qsizetype bestStart = -1;
        qsizetype bestLength = 0;
        for (const QString &word : query.words()) {
            const qsizetype at = folded.text.indexOf(word);
            if (at < 0)
                continue;
            // The earliest start wins; at an equal start the longer word wins, so a word that
            // contains another shows whole.
            if (bestStart < 0 || at < bestStart || (at == bestStart && word.size() > bestLength)) {
                bestStart = at;
                bestLength = word.size();
            }
        }
        if (bestStart >= 0) {
            const auto [start, length] = folded.original(bestStart, bestLength);
            return HitPlace{Field(f), start, length};
        }
    }
    return std::nullopt;
}

HitContext hitContext(QStringView text, const HitPlace &place, qsizetype width)
{
    const qsizetype hitEnd = place.start + place.length;
    const qsizetype room = std::max<qsizetype>(0, width - place.length);
    // Example: width 30 and a hit of 6 at 40 in 100 characters give room 24; a third (8) goes
    // before, so after is 16 and before 8, and the excerpt runs from 32 to 62. Near the end of the
    // text, after shrinks and before takes the rest of the room.
    const qsizetype after = std::min(text.size() - hitEnd, room - std::min(room / 3, place.start));
    const qsizetype before = std::min(place.start, room - after);
    // Both ends move inwards, so a split pair shortens the excerpt by one character rather than
    // widening it.
    const qsizetype first = characterBoundary(text, place.start - before, +1);
    const qsizetype last = characterBoundary(text, hitEnd + after, -1);

    HitContext context;
    context.field = place.field;
    if (first > 0)
        context.excerpt = ellipsis;
    // Counted from the adjusted first: in the example, 1 + 40 − 32 = 9.
    context.hitStart = context.excerpt.size() + place.start - first;
    context.hitLength = place.length;
    for (const QChar c : text.sliced(first, last - first))
        context.excerpt.append(c.unicode() < u' ' ? QChar(u' ') : c);
    if (last < text.size())
        context.excerpt.append(ellipsis);
    return context;
}

} // namespace kanameda::search
