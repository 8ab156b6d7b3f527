/*
 * Checks texts typed into an entry's boxes and turns what they refuse into a message. Each check
 * returns display items built by addCharacters, each once, in the order first met. The caller
 * passes each box's list to note(), which keeps one Finding per box. describe(), allItems() and
 * refusalText() then format the collected findings, and unwritableRefusal() wraps them into an
 * Outcome.
 */
#include "catalogue/typed_text.h"

#include "catalogue/cp932.h"
#include "catalogue/link_line.h"
#include "catalogue/management_file.h"

#include <algorithm>

namespace kanameda::typed_text {

namespace {

const QString fullWidthHint = QStringLiteral("「¥」は「￥」、「‾」は「￣」（全角）で入力して下さい。");

bool isLineBreak(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

// The characters of text as items, a surrogate pair counting as one and a line break named.
void addCharacters(QStringList &items, QStringView characters)
{
    for (qsizetype i = 0; i < characters.size();) {
        // A high surrogate followed by another character is sliced as one two-unit item; one at
        // the very end is taken alone, so the slice never runs past the text.
        const qsizetype length = characters[i].isHighSurrogate() && i + 1 < characters.size() ? 2 : 1;
        const QString item =
            isLineBreak(characters[i]) ? QStringLiteral("改行") : characters.sliced(i, length).toString();
        if (!items.contains(item))
            items.append(item);
        i += length;
    }
}

QStringList charactersAmong(QStringView text, QStringView refused)
{
    QString found;
    // Each refused character goes into found once, in text order: target "a>b<c>" with refused
    // "<>" gives ">" then "<".
    for (const QChar c : text) {
        // The refused characters are one or two: a plain loop, not a search call per character.
        if (std::find(refused.begin(), refused.end(), c) != refused.end() && !found.contains(c))
            found += c;
    }
    QStringList items;
    addCharacters(items, found);
    return items;
}

} // namespace

QStringList unwritable(QStringView text)
{
    QStringList items;
    bool plainAscii = true;
    // Line breaks are noted here as they come. The code page 932 check runs only when some
    // character is at or above 0x80, so plain ASCII text skips it.
    for (const QChar c : text) {
        if (c.unicode() >= 0x80)
            plainAscii = false;
        else if (isLineBreak(c))
            addCharacters(items, QStringView(&c, 1));
    }
    if (!plainAscii)
        addCharacters(items, cp932::unencodableCharacters(text));
    return items;
}

QStringList unfitForTarget(QStringView target)
{
    QStringList items = charactersAmong(target, u"<>");
    addCharacters(items, cp932::charactersReadBackAsOthers(target));
    return items;
}

QStringList readBackAsAscii(QStringView text)
{
    QStringList items;
    addCharacters(items, cp932::asciiLookalikes(text));
    return items;
}

QStringList unfitForSummary(QStringView summary)
{
    return charactersAmong(summary, u"<") + readBackAsAscii(summary);
}

QStringList unfitForEntryText(QStringView text)
{
    QStringList items;
    for (const QString &mark : LinkLine::linkMarks(text))
        items.append(QStringLiteral("「") + mark + QStringLiteral("」"));
    for (const QByteArrayView markup :
         {management_file::markup::blockOpening, management_file::markup::blockSeparator,
          management_file::markup::blockClosing}) {
        // Only a text equal to a whole markup line is refused; a text holding the markup among
        // other characters passes this check.
        if (text == QLatin1StringView(markup))
            items.append(QStringLiteral("「") + text.toString() + QStringLiteral("」"));
    }
    return items + readBackAsAscii(text);
}

void note(QList<Finding> &findings, const QString &box, const QStringList &items)
{
    if (items.isEmpty())
        return;
    // A box noted before gets the new items added to its existing finding, so each box stays one
    // line, in the place where it was first noted.
    auto found =
        std::find_if(findings.begin(), findings.end(), [&](const Finding &f) { return f.box == box; });
    if (found == findings.end()) {
        findings.append({box, {}});
        found = findings.end() - 1;
    }
    for (const QString &item : items) {
        if (!found->items.contains(item))
            found->items.append(item);
    }
}

QString describe(const QList<Finding> &findings)
{
    QStringList lines;
    // A box "X" with items "<" and "改行" gives the line "X：< 改行".
    for (const Finding &finding : findings)
        lines.append(finding.box + QStringLiteral("：") + finding.items.join(QLatin1Char(' ')));
    return lines.join(QLatin1Char('\n'));
}

QStringList allItems(const QList<Finding> &findings)
{
    QStringList items;
    for (const Finding &finding : findings) {
        for (const QString &item : finding.items) {
            if (!items.contains(item))
                items.append(item);
        }
    }
    return items;
}

QString refusalText(const QString &heading, const QList<Finding> &findings)
{
    QString text = heading + QLatin1Char('\n') + describe(findings);
    const QStringList items = allItems(findings);
    if (items.contains(QStringLiteral("\u00A5")) || items.contains(QStringLiteral("\u203E")))
        text += QLatin1Char('\n') + fullWidthHint;
    return text;
}

Outcome unwritableRefusal(const QString &heading, const QList<Finding> &findings)
{
    // The items are joined with nothing between them to form the text that could not be encoded.
    return Outcome::cannotEncode(allItems(findings).join(QString())).toldAs(refusalText(heading, findings));
}

} // namespace kanameda::typed_text
