/*
 * Writes records in one of four formats through a TextOutput. The constructor builds the JSON
 * field openings once, so each record only appends those prefixes and its escaped values; m_count
 * both counts records and decides how the JSON array opens and closes.
 */
#include "cli/record_writer.h"

namespace kanameda::cli {

RecordWriter::RecordWriter(TextOutput &out, Format format, std::initializer_list<const char *> fieldNames,
                           qsizetype pathField)
    : m_out(out), m_format(format), m_pathField(pathField)
{
    // For fields a and b, m_openings becomes {"a":" and ","b":", and m_byteOpenings becomes
    // ","a_bytes":" and ","b_bytes":"; each value's closing quote comes from the next opening or
    // the final "}.
    QByteArray separator = "{\"";
    for (const char *name : fieldNames) {
        m_openings.append(separator + name + "\":\"");
        m_byteOpenings.append(QByteArray("\",\"") + name + "_bytes\":\"");
        separator = "\",\"";
    }
}

void RecordWriter::add(std::initializer_list<QStringView> fields)
{
    switch (m_format) {
    case Format::Lines: {
        bool first = true;
        for (QStringView field : fields) {
            if (!first)
                m_out.writeAscii("\t");
            m_out.write(field, Escaping::Field);
            first = false;
        }
        m_out.writeAscii("\n");
        break;
    }
    case Format::Json:
        // The first record opens the array; each later one puts a comma after the previous object,
        // so finish only has to add the closing bracket.
        m_out.writeAscii(m_count == 0 ? "[\n" : ",\n");
        writeObject(fields);
        break;
    case Format::JsonLines:
        writeObject(fields);
        m_out.writeAscii("\n");
        break;
    case Format::NulPaths:
        // Only the field at m_pathField is written; the record's other fields are dropped.
        m_out.write(fields.begin()[m_pathField], Escaping::RawBytes);
        m_out.writeAscii(QByteArrayView("", 1));
        break;
    }
    ++m_count;
}

void RecordWriter::writeObject(std::initializer_list<QStringView> fields)
{
    qsizetype i = 0;
    for (QStringView field : fields) {
        m_out.writeAscii(m_openings.at(i++));
        m_out.write(field, Escaping::JsonString);
    }
    // A field holding bytes that are no characters: those bytes beside it, in base64.
    i = 0;
    for (QStringView field : fields) {
        if (holdsRawBytes(field)) {
            m_out.writeAscii(m_byteOpenings.at(i));
            m_out.writeAscii(bytesOf(field).toBase64());
        }
        ++i;
    }
    m_out.writeAscii("\"}");
}

void RecordWriter::finish()
{
    if (m_format == Format::Json)
        m_out.writeAscii(m_count == 0 ? "[]\n" : "\n]\n");
}

} // namespace kanameda::cli
