#pragma once

#include "catalogue/outcome.h"

#include <QString>

// The two memo fields in the header of a .JWC document: memo 1 in bytes 41-72, memo 2 in bytes
// 73-104 (counted from 1), code page 932, ended by NUL or by the field's end.
namespace kanameda::document_memo {

inline constexpr int memo1Offset = 40; // from 0
inline constexpr int memo2Offset = 72;
inline constexpr int fieldLength = 32;
inline constexpr int headerLength = 104;

struct Memos
{
    QString memo1;
    QString memo2;
};

// Reads both fields. A missing or unreadable file, or one too short, gives what its bytes give
// (empty where they are missing). Each field is split into characters as cp932::decode splits
// bytes, and never past its end: a lead byte in a field's last place, or one that makes no
// character with the byte after it, is a character of its own. Bytes that form no character are
// kept (see cp932::decode), so writing back what was read restores them.
Memos read(const QString &documentPath);

// The memos as the texts of an entry (a registration takes its summary and remarks from them):
// every byte that forms no character is left out. Mostly that is a two-byte character cut in half
// at a field's end; a byte that forms no character shows as nothing readable in any program, and
// one standing before the markup of a management file could take it as its second byte. The
// document keeps all its bytes.
Memos readForEntry(const QString &documentPath);

// Writes both fields in place: the text from the field's first byte, NUL after it; characters
// that do not fit are dropped, and a two-byte character that would start at the field's last byte
// is dropped and that byte set to NUL. A memo that reads back as the field already reads is left
// as it is, so writing back what was read restores every byte of a field; an empty memo clears
// its field. Never changes a byte outside bytes 41-104 and never lengthens the file: a folder, a
// file shorter than 104 bytes or a name not ending in "jwc" (any letter case) is refused with
// NotADocument; a memo with characters code page 932 cannot write, or with "¥" or "‾" (which would
// read back as "\" and "~"), is refused with Unencodable.
// Nothing is written on refusal.
Outcome write(const QString &documentPath, const QString &memo1, const QString &memo2);

// Whether documentPath is a document whose memos can be written: an ordinary file whose name ends
// in "jwc" (any letter case) and that holds the whole header. What write() takes.
bool holdsMemos(const QString &documentPath);

// How a name is told to be a .JWC document. A memo write and the Registration page look at the
// last three characters ("JWC"); the Auxiliary page looks at the last four (".JWC"). Choosing a
// file on either page first drops the blanks that end the name.
struct JwcEnding
{
    bool withDot = false;
    bool afterTrailingBlanks = false;
};

// Whether name ends in "JWC" (".JWC" with withDot) in any letter case.
bool hasJwcEnding(const QString &name, JwcEnding ending = {});

} // namespace kanameda::document_memo
