#pragma once

#include "pages/search/catalogue_index.h"
#include "pages/search/query.h"

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

// Why an entry was found: the field that holds a word of the search and the words around it.
namespace kanameda::search {

// The texts a search looks in, as written, in the order of Field.
using FieldTexts = std::array<QString, fieldCount>;

// An entry's texts with the memos of the document it links to (see CatalogueIndex::memos()).
FieldTexts fieldTexts(const EntryTexts &texts, const QString &memos);

// Where a word of a search stands in an entry, in the text as written.
struct HitPlace
{
    Field field = Field::Summary;
    qsizetype start = 0;
    qsizetype length = 0;
    friend bool operator==(const HitPlace &, const HitPlace &) = default;
};

// The first hit in an entry: the first of the chosen fields, in the order of Field, that holds a
// word of the query, and there the first place where a word begins (the longest word at that
// place). Words are found as the search finds them, folded (a word typed in hiragana is found in
// half-width katakana), and the place is that of the characters as written. None when no chosen
// field holds a word (the texts are not those searched).
std::optional<HitPlace> locateHit(const FieldTexts &texts, const Query &query, Fields fields);

// A hit with the words around it, as one line.
struct HitContext
{
    Field field = Field::Summary;
    // The hit and up to `width` characters of the text in all, the hit whole; "…" where the text
    // goes on; control characters (a tab, a line break) as spaces.
    QString excerpt;
    qsizetype hitStart = 0; // in excerpt
    qsizetype hitLength = 0;
    friend bool operator==(const HitContext &, const HitContext &) = default;
};

// The excerpt of `text` (the text of place.field) around place: a third of the room the hit
// leaves before it, the rest after, moved along where the text ends sooner.
HitContext hitContext(QStringView text, const HitPlace &place, qsizetype width);

} // namespace kanameda::search
