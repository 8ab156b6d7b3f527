#pragma once

#include <QString>
#include <QStringView>

#include <utility>
#include <vector>

// Texts compared as people write Japanese, not as their characters are coded.
namespace kanameda::search {

// The form in which the search compares texts: two texts that a user reads as the same word fold
// to the same text.
//   - compatibility forms (NFKC): full-width Latin letters and digits, half-width katakana,
//     circled digits, the ideographic space and their like become their plain forms;
//   - letter case: capitals become small letters;
//   - kana: hiragana become katakana;
//   - the characters that code page 932 decodes in two ways, depending on the decoder, become one:
//     〜 and ～ (and so "~"), ー, － and − (and so "-"), ― and —, ∥ and ‖.
// A text holds a word when fold(text) contains fold(word).
QString fold(QStringView text);

// A folded text that knows where each of its units came from, so that a word found in it can be
// shown in the text as written.
struct TrackedFold
{
    QString text; // fold() of the original text
    // For each unit of text, the units of the original text that gave it: a character that folds
    // on its own gives its units; one that NFKC joins with the marks after it gives them all.
    std::vector<std::pair<qsizetype, qsizetype>> from; // [start, end) in the original text

    // The units of the original text that gave the folded units [start, start + length), as
    // (start, length); length > 0.
    std::pair<qsizetype, qsizetype> original(qsizetype start, qsizetype length) const
    {
        const qsizetype first = from[size_t(start)].first;
        return {first, from[size_t(start + length - 1)].second - first};
    }
};

// fold() of text, piece by piece: each character with the characters NFKC may join to it (its
// combining marks, the voicing mark of a half-width kana, the second half of a surrogate pair).
TrackedFold foldTracked(QStringView text);

// fold() without a copy where folding changes nothing: text itself then; otherwise the fold,
// written into `buffer` (its content replaced, its storage reused), which the view returned shows.
QStringView fold(QStringView text, QString &buffer);

} // namespace kanameda::search
