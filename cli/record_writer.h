#pragma once

#include "cli/text_output.h"

#include <QByteArray>
#include <QList>
#include <QStringView>

#include <initializer_list>

namespace kanameda::cli {

enum class Format
{
    Lines, // one record a line, its fields separated by tabs
    Json,  // an array of objects, one record an object
};

// Writes records of named text fields as they come: nothing is held back but the output buffer.
//   Lines: field<TAB>field…<LF>, each field escaped (\t \n \r \\).
//   Json:  "[", then one object a line, {"name":"value",…}, separated by commas, then "]"; an
//          empty array is "[]".
class RecordWriter
{
public:
    RecordWriter(TextOutput &out, Format format, std::initializer_list<const char *> fieldNames);

    // One record: a text for each field name, in the same order.
    void add(std::initializer_list<QStringView> fields);
    // Closes the JSON array; nothing for lines.
    void finish();

    qsizetype count() const { return m_count; }

private:
    TextOutput &m_out;
    Format m_format;
    // Json: what stands before each field's value ({"name":" or ","name":"), and what ends the object.
    QList<QByteArray> m_openings;
    qsizetype m_count = 0;
};

} // namespace kanameda::cli
