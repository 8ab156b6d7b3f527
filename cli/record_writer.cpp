#include "cli/record_writer.h"

namespace kanameda::cli {

RecordWriter::RecordWriter(TextOutput &out, Format format, std::initializer_list<const char *> fieldNames,
                           qsizetype pathField)
    : m_out(out), m_format(format), m_pathField(pathField)
{
    QByteArray separator = "{\"";
    for (const char *name : fieldNames) {
        m_openings.append(separator + name + "\":\"");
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
        m_out.writeAscii(m_count == 0 ? "[\n" : ",\n");
        writeObject(fields);
        break;
    case Format::JsonLines:
        writeObject(fields);
        m_out.writeAscii("\n");
        break;
    case Format::NulPaths:
        m_out.write(fields.begin()[m_pathField], Escaping::None);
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
    m_out.writeAscii("\"}");
}

void RecordWriter::finish()
{
    if (m_format == Format::Json)
        m_out.writeAscii(m_count == 0 ? "[]\n" : "\n]\n");
}

} // namespace kanameda::cli
