#pragma once

#include "catalogue/text_line.h"
#include "catalogue/write_result.h"

#include <QByteArrayView>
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

// The markup lines of an entry block, which is written as seven lines: blockOpening, the link
// line, blockSeparator, the classification, blockSeparator, the remarks, blockClosing. Plain
// ASCII, so comparing a line's bytes with them is comparing its text.
namespace markup {
inline constexpr QByteArrayView blockOpening{"<TR><TD>"};
inline constexpr QByteArrayView blockSeparator{"</TD><TD>"};
inline constexpr QByteArrayView blockClosing{"</TD></TR>"};
} // namespace markup

// One entry as written: the seven-line block of markup::. Lines carried over from a reading keep
// their source bytes.
struct EntryBlock
{
    TextLine linkLine;
    TextLine classification;
    TextLine remarks;
};

// Paths of the management file and of its scratch copy in folder.
QString path(const QString &folder);
QString scratchPath(const QString &folder);

// Whether folder's file listing holds "f_index.htm" (exact name, ordinary visible file).
bool exists(const QString &folder);

// Creates a 0-byte f_index.htm. Never truncates or replaces anything already under that name
// (a hidden file, a folder): that gives AlreadyExists.
WriteResult createEmpty(const QString &folder);

class Snapshot;

// Where a line of a read file begins among its bytes; noLine for a line past the end of the file.
using LineStart = quint32;
inline constexpr LineStart noLine = 0xFFFFFFFFu;

// Where one entry block of a read file stands: its link line and the lines a reading takes as
// classification and remarks (noLine where the block lacks them). `row` is the link line's place
// among the file's link lines, every line tested.
struct EntryLines
{
    qint32 row = -1;
    LineStart link = noLine;
    LineStart classification = noLine;
    LineStart remarks = noLine;
};

// The bytes of a new management file: the header, entry blocks in order, the closing line. Blocks
// composed in the program are encoded; lines carried over from a reading keep their bytes. Texts
// that cannot be written are collected instead, so that a caller can refuse and write nothing.
class FileContent
{
public:
    // No header: lines that follow those of an existing file.
    FileContent() = default;
    explicit FileContent(HeaderForm header);

    void add(const EntryBlock &block);
    // The entry's three lines byte for byte.
    void add(const Snapshot &snapshot, const EntryLines &entry);
    // The entry with its link line written as `linkLine`, its classification and remarks byte for
    // byte.
    void add(const Snapshot &snapshot, const EntryLines &entry, const QString &linkLine);

    // Every character that cannot be written (code page 932 lacks it, or a line break inside a
    // text, which would split its line), each once; empty when all can be.
    const QString &unwritable() const { return m_unwritable; }
    bool isWritable() const { return m_unwritable.isEmpty(); }

    void reserve(qsizetype bytes) { m_bytes.reserve(bytes); }

    // The whole file, closing line included. The content is empty afterwards.
    QByteArray finish();

private:
    void addBytes(QByteArrayView line);
    void addLine(const TextLine &line);
    void addText(const QString &text);

    QByteArray m_bytes;
    QString m_unwritable;
};

// The bytes of a file with the given header and blocks; nullopt with the characters that cannot be
// written in *unwritable.
std::optional<QByteArray> encodeFile(HeaderForm header, const QList<EntryBlock> &blocks,
                                     QString *unwritable = nullptr);

} // namespace kanameda::management_file
