#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>

namespace kanameda::search {

// The texts of an entry that a search looks in.
enum class Field : quint8
{
    Summary,        // 概要
    Classification, // 分類
    Remarks,        // 備考
    Target,         // リンク先
    Memo,           // メモ: the two memo fields of a .JWC document the entry links to
};
inline constexpr int fieldCount = 5;

namespace messages {
// The fields' names, in the order of Field: the choices of the fields searched, and where a hit
// was found.
inline const std::array<QString, fieldCount> fieldNames = {QStringLiteral("概要"), QStringLiteral("分類"),
                                                           QStringLiteral("備考"), QStringLiteral("リンク先"),
                                                           QStringLiteral("メモ")};
} // namespace messages

// A choice of fields.
class Fields
{
public:
    constexpr Fields() = default;
    static constexpr Fields all() { return Fields((1u << fieldCount) - 1); }

    bool has(Field field) const { return (m_bits >> int(field)) & 1u; }
    Fields &set(Field field, bool on = true)
    {
        m_bits = on ? (m_bits | (1u << int(field))) : (m_bits & ~(1u << int(field)));
        return *this;
    }
    bool isEmpty() const { return m_bits == 0; }
    bool isAll() const { return *this == all(); }
    friend bool operator==(const Fields &, const Fields &) = default;

private:
    constexpr explicit Fields(unsigned bits) : m_bits(bits) {}
    unsigned m_bits = 0;
};

// A search text as words: an entry is a hit when its chosen fields hold every word. Words are
// separated by blanks (the ideographic space among them) and kept folded (see fold()).
class Query
{
public:
    Query() = default;
    explicit Query(QStringView text);

    const QStringList &words() const { return m_words; }
    bool isEmpty() const { return m_words.isEmpty(); }

private:
    QStringList m_words;
};

} // namespace kanameda::search
