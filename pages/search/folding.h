#pragma once

#include <QString>
#include <QStringView>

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

// fold() without a copy where folding changes nothing: text itself then; otherwise the fold,
// written into `buffer` (its content replaced, its storage reused), which the view returned shows.
QStringView fold(QStringView text, QString &buffer);

} // namespace kanameda::search
