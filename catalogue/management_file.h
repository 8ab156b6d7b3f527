#pragma once

#include "catalogue/text_line.h"
#include "catalogue/write_result.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// The management file f_index.htm: one per managed folder, an HTML table with one entry block per
// registered folder or file, code page 932, CR LF. Every change goes through the scratch copy
// f_index.000 and then replaces f_index.htm atomically; a failed step leaves f_index.htm as it was.
namespace kanameda::management_file {

inline const QString fileName = QStringLiteral("f_index.htm");
inline const QString scratchFileName = QStringLiteral("f_index.000");

enum class HeaderForm
{
    FiveLines, // "<!--", "ritsuboe", "-->", "<HTML>", "<TABLE BORDER>": appends into an empty file, deletion,
               // correction
    TwoLines,  // "<HTML>", "<TABLE BORDER>": rebuild from a composition table
};

QStringList headerLines(HeaderForm form);
inline const QString closingLine = QStringLiteral("</TABLE></HTML>");

// One entry as written: the seven-line block "<TR><TD>", link line, "</TD><TD>", classification,
// "</TD><TD>", remarks, "</TD></TR>". Lines carried over from a reading keep their source bytes.
struct EntryBlock
{
    TextLine linkLine;
    TextLine classification;
    TextLine remarks;
};

struct LinkParts
{
    QString target;
    QString summary;
    friend bool operator==(const LinkParts &, const LinkParts &) = default;
};

struct FixedEntries
{
    QStringList displayStrings;
    QStringList classifications;
    QStringList remarks;
};

// Paths of the management file and of its scratch copy in folder.
QString path(const QString &folder);
QString scratchPath(const QString &folder);

// Whether folder's file listing holds "f_index.htm" (exact name, ordinary visible file).
bool exists(const QString &folder);

// Creates a 0-byte f_index.htm. Never truncates or replaces anything already under that name
// (a hidden file, a folder): that gives AlreadyExists.
WriteResult createEmpty(const QString &folder);

// "<A HREF=" + target + ">" + summary + "</A>"
QString formatLinkLine(const QString &target, const QString &summary);

// True when the line holds "HREF", "href" or "Href" anywhere (other letter cases are not link lines).
bool isLinkLine(QStringView line);

// Target: between the first "=" and the first ">"; summary: after that ">" up to the first "<"
// found from the line's second character. A missing "=" reads as if it stood just before the
// line, a missing ">" or later "<" as if it stood just after it; a ">" before the "=" gives an
// empty target. So a malformed line always yields texts and never stops a reading.
LinkParts parseLinkLine(QStringView line);

// "【" + target + "】" + summary
QString displayString(const QString &target, const QString &summary);
// Target: from the second character up to the character before the first "】"; summary: after it.
LinkParts splitDisplayString(const QString &display);

// The lines of folder's management file, each with its source bytes; nullopt when it cannot be
// read. Accepts CR LF, LF and a last line without an ending.
std::optional<QList<TextLine>> readLines(const QString &folder);

// The bytes of folder's management file as they stand; nullopt when it cannot be read.
std::optional<QByteArray> readBytes(const QString &folder);

// A management file held in memory as bytes, its lines decoded only when asked for: for readers
// that need a few lines of a large file.
class FileLines
{
public:
    explicit FileLines(QByteArray bytes);

    qsizetype count() const { return m_lines.size(); }
    // The bytes of line i without its ending; empty past the last line.
    QByteArrayView bytes(qsizetype i) const;
    QString text(qsizetype i) const;
    // Line i with its source bytes; an empty line past the last line.
    TextLine line(qsizetype i) const;

    // The indices of the lines that may pass the link-line test, in order: every link line and a
    // few more, which the caller tests on their characters.
    QList<qsizetype> possibleLinkLines() const;
    // The indices of every line that passes the link-line test, in order.
    QList<qsizetype> linkLines() const;

    // The tolerant reading of the block whose link line is line i; *next receives the index of
    // the first line after the block.
    EntryBlock tolerantBlock(qsizetype i, qsizetype *next = nullptr) const;

    struct Span
    {
        qsizetype begin;
        qsizetype length;
    };

private:
    QByteArray m_bytes;
    QList<Span> m_lines;
};

// One display string per link line, in file order.
std::optional<QStringList> readDisplayStrings(const QString &folder);

// The fixed reading: for each link line, its display string, the second line after it as
// classification and the fourth as remarks. A block cut short by the end of the file reads as
// empty texts.
std::optional<FixedEntries> readFixedEntries(const QString &folder);

// The fixed reading with each entry's three lines kept as read (source bytes, so they can be
// written back unchanged), and the bytes of the whole file it was made from, to tell later whether
// the file has changed since.
struct FixedBlocks
{
    FixedEntries entries;
    QList<EntryBlock> blocks;
    QByteArray fileBytes;
};
std::optional<FixedBlocks> readFixedBlocks(const QString &folder);

// The tolerant reading: for each link line, the line itself, then classification and remarks,
// allowing for a missing classification or remarks line.
std::optional<QList<EntryBlock>> readTolerantEntries(const QString &folder);

// Every line but the last of the existing file (all of it dropped when it is 0 bytes, and then
// the five-line header written), then the new blocks, then the closing line. Refuses with
// NoManagementFile when there is no f_index.htm; never creates one.
WriteResult append(const QString &folder, const QList<EntryBlock> &blocks);

// The header, the blocks in the given order, the closing line. Creates f_index.htm when the folder has
// none yet (a rebuild may aim at such a folder); a folder named f_index.htm is never replaced.
WriteResult rewrite(const QString &folder, HeaderForm header, const QList<EntryBlock> &blocks);

// Replaces f_index.htm by a 0-byte file (atomically, as every change); the scratch copy is left
// holding the five-line header and the closing line, the table that no entry is left in.
// When a step of any change fails, f_index.htm keeps its old bytes, no temporary file is left and
// the result is IoError with the system's message.
WriteResult makeEmpty(const QString &folder);

// The bytes a rewrite would write (for benchmarks and checks); nullopt with the characters that
// cannot be written in *unencodable. A line break (CR or LF) inside a composed text is one of those:
// written, it would split its line and shift the rest of the block. Append and rewrite refuse the
// same texts with Unencodable, writing nothing.
std::optional<QByteArray> encodeFile(HeaderForm header, const QList<EntryBlock> &blocks,
                                     QString *unencodable = nullptr);

} // namespace kanameda::management_file
