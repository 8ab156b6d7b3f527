#pragma once

#include "catalogue/outcome.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// The checks of texts typed into the boxes of an entry before they are written: what a management
// file line cannot hold, and what would read back as something other than what was typed. Each
// finding names its box and what in it is refused, so that the user can put it right where it was
// typed.
namespace kanameda::typed_text {

// The longest text an edit box holds: a line longer than this is not offered for editing, since a
// box would cut it and a correction would write it back cut.
inline constexpr qsizetype longestEditableText = 200'000;

inline bool fitsEditBox(QStringView text)
{
    return text.size() <= longestEditableText;
}

// What one box holds that cannot be written as typed, as a message names it: characters (a line
// break as "改行") and words such as 「href」.
struct Finding
{
    QString box;
    QStringList items;
    friend bool operator==(const Finding &, const Finding &) = default;
};

// Characters no line can hold: those code page 932 cannot write, and line breaks, which would
// split the line. Each once, in order.
QStringList unwritable(QStringView text);

// What a link target cannot hold, besides unwritable(): characters that would read back as others
// ("¥", "‾" and the input-method marks), so that the target would name another path than the one
// on disk, and ">" or "<", which would end the target or the summary early.
QStringList unfitForTarget(QStringView target);

// What any box cannot hold, besides unwritable(): "¥" and "‾", which code page 932 writes as "\"
// and "~", so that they read back as those (the input-method marks read back as the character a
// Windows user sees for them, and count as typed).
QStringList readBackAsAscii(QStringView text);

// What a summary cannot hold, besides unwritable(): "<", which would end it early, and
// readBackAsAscii().
QStringList unfitForSummary(QStringView summary);

// What a classification or remarks line cannot hold, besides unwritable(): a link mark ("HREF",
// "href", "Href"), which would make the line read as one more entry, a line of the block's markup,
// which would end the block, and readBackAsAscii().
QStringList unfitForEntryText(QStringView text);

// Adds a finding for box when items is not empty.
void note(QList<Finding> &findings, const QString &box, const QStringList &items);

// One line per finding: the box, "：" and its items separated by blanks.
QString describe(const QList<Finding> &findings);

// Every item of the findings, each once, in order.
QStringList allItems(const QList<Finding> &findings);

// heading, then describe() on the lines below it; when "¥" or "‾" is among the items, a last line
// saying to type "￥" or "￣" instead.
QString refusalText(const QString &heading, const QList<Finding> &findings);

// The refusal of typed texts that cannot be written: refusalText() for the user, every item as
// what could not be encoded.
Outcome unwritableRefusal(const QString &heading, const QList<Finding> &findings);

} // namespace kanameda::typed_text
