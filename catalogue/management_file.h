#pragma once

#include "catalogue/link_line.h"
#include "catalogue/outcome.h"
#include "catalogue/result.h"
#include "catalogue/text_line.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <initializer_list>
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

class Snapshot;

// One entry as written: the seven-line block of markup::. A block composed in the program writes
// its link line from a LinkLine, so that the writer can make sure the line reads back as that
// target and summary; lines carried over from a reading keep their source bytes; a link line
// edited as a whole (a correction) is written as typed.
class EntryBlock
{
public:
    EntryBlock(const LinkLine &link, const QString &classification, const QString &remarks);

    const TextLine &linkLine() const { return m_linkLine; }
    const TextLine &classification() const { return m_classification; }
    const TextLine &remarks() const { return m_remarks; }
    // The link the block was composed from; nullopt for a link line read or edited as text.
    const std::optional<LinkLine> &link() const { return m_link; }

    // Edits. A line whose text does not change keeps its source bytes.
    void setLinkLineText(const QString &text);
    void setClassification(const QString &text) { m_classification.setText(text); }
    void setRemarks(const QString &text) { m_remarks.setText(text); }

private:
    friend class Snapshot;
    EntryBlock(TextLine linkLine, TextLine classification, TextLine remarks)
        : m_linkLine(std::move(linkLine)), m_classification(std::move(classification)),
          m_remarks(std::move(remarks))
    {
    }

    TextLine m_linkLine;
    TextLine m_classification;
    TextLine m_remarks;
    std::optional<LinkLine> m_link;
};

// Paths of the management file and of its scratch copy in folder.
QString path(const QString &folder);
QString scratchPath(const QString &folder);

// Whether folder's file listing holds "f_index.htm" (exact name, ordinary visible file).
bool exists(const QString &folder);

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

// The whole bytes of a management file as the writer checked them: only FileContent (and the
// snapshot's append) make one, so nothing else reaches a management file.
class CheckedContent
{
public:
    CheckedContent() = default;
    const QByteArray &bytes() const { return m_bytes; }

private:
    friend class FileContent;
    friend class Snapshot;
    explicit CheckedContent(QByteArray bytes) : m_bytes(std::move(bytes)) {}
    QByteArray m_bytes;
};

// The bytes of a new management file: the header, entry blocks in order, the closing line. Blocks
// composed in the program are encoded; lines carried over from a reading keep their bytes.
//
// Every line written anew is checked to read back as written, and what would not is collected
// instead of written, so that nothing reaches the file: characters code page 932 lacks; line
// breaks, which would split a line; "¥" and "‾", which read back as "\" and "~"; in a link line
// composed from a LinkLine, anything that would read back as another target or summary (">" or
// "<" in the target, "<" in the summary, the input-method marks in the target; in the summary
// those marks count as written, as the character a Windows user sees); in a link line edited as a
// whole, anything that would read back as another target; a byte that forms no character and
// could take the markup after it as its second byte; in a classification or remarks line, a link
// mark or a line of block markup, which would make the line read as another entry or end its
// block (see typed_text, whose rules these are).
class FileContent
{
public:
    // No header: lines that follow those of an existing file.
    FileContent() = default;
    explicit FileContent(HeaderForm header);

    void add(const EntryBlock &block);
    // The entry's three lines byte for byte.
    void add(const Snapshot &snapshot, const EntryLines &entry);
    // The entry with its link line written anew from `link`, its classification and remarks byte
    // for byte.
    void add(const Snapshot &snapshot, const EntryLines &entry, const LinkLine &link);

    // What cannot be written as it stands, each once, in order: characters, and words such as
    // 「href」 for the link marks. Empty when everything can be.
    const QString &unwritable() const { return m_unwritable; }
    bool isWritable() const { return m_unwritable.isEmpty(); }

    void reserve(qsizetype bytes) { m_bytes.reserve(bytes); }

    // The whole file, closing line included; Unencodable, naming unwritable(), when anything
    // cannot be written. The content is empty afterwards.
    Result<CheckedContent> finish();

private:
    void addBytes(QByteArrayView line);
    // The lines, each ended by CR LF.
    void addLines(std::initializer_list<QByteArrayView> lines);
    void addLinkLine(const TextLine &line, const std::optional<LinkLine> &link);
    void addEntryText(const TextLine &line);
    // Encodes text and ends the line; returns where its bytes begin.
    qsizetype addText(const QString &text);
    // Characters (each a character of its own) or one word in brackets.
    void refuse(QStringView items);
    void refuse(const QStringList &items);

    QByteArray m_bytes;
    QString m_unwritable;
};

// The bytes of a file with the given header and blocks, or why they cannot be written.
Result<CheckedContent> encodeFile(HeaderForm header, const QList<EntryBlock> &blocks);

} // namespace kanameda::management_file
