#pragma once

#include "cli/text_output.h"

#include <QByteArray>
#include <QList>
#include <QStringView>

#include <initializer_list>

namespace kanameda::cli {

enum class Format
{
    Lines,     // one record a line, its fields separated by tabs
    Json,      // an array of objects, one record an object
    JsonLines, // one object a line, nothing around them
    NulPaths,  // the record's path alone, as it is, ended by a NUL (for xargs -0)
};

// Writes records of named text fields as they come: nothing is held back but the output buffer.
//   Lines: field<TAB>field…<LF>, each field escaped (\t \n \r \\, a byte that is no character
//          as \xNN).
//   Json:  "[", then one object a line, {"name":"value",…}, separated by commas, then "]"; an
//          empty array is "[]". A field holding bytes that are no characters (shown in its string
//          as U+FFFD) is followed, after the last field, by "name_bytes": those bytes in base64
//          (UTF-8 for its characters, each such byte as it is), so that a path can be used again.
//   JsonLines: {"name":"value",…}<LF> for each record, and nothing else.
//   NulPaths: the field named as the path, unescaped (a byte that is no character as that byte),
//          then a NUL byte.
class RecordWriter
{
public:
    // pathField: the place among the fields of the one NulPaths writes.
    RecordWriter(TextOutput &out, Format format, std::initializer_list<const char *> fieldNames,
                 qsizetype pathField = 0);

    // One record: a text for each field name, in the same order.
    void add(std::initializer_list<QStringView> fields);
    // Closes the JSON array; nothing for lines.
    void finish();

    qsizetype count() const { return m_count; }

private:
    void writeObject(std::initializer_list<QStringView> fields);

    TextOutput &m_out;
    Format m_format;
    // Json: what stands before each field's value ({"name":" or ","name":"), and what ends the object.
    QList<QByteArray> m_openings;
    QList<QByteArray> m_byteOpenings; // ","name_bytes":"
    qsizetype m_pathField;
    qsizetype m_count = 0;
};

} // namespace kanameda::cli
