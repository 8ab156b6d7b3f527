#pragma once

#include <QByteArray>
#include <QByteArrayView>

// Link targets compared on their code page 932 bytes, without decoding them.
namespace kanameda::check {

// A target's bytes in the one spelling of each of its characters. Code page 932 spells a few
// hundred characters twice (the NEC and IBM rows: 0x8754 and 0xFA4A are both "Ⅰ"), and a target
// is decoded before the system is asked for it, so two spellings of a character name the same
// file. Every two-byte code is replaced by the code that code page 932 writes for its character;
// every other byte is kept. Two targets spell the same text exactly when their spellings are equal.
struct TargetSpelling
{
    QByteArrayView bytes;     // the target itself where it needs no change, else the buffer given
    bool decodesWhole = true; // false: a byte stands for no character (see cp932::decode())
};
TargetSpelling spellingOf(QByteArrayView target, QByteArray &buffer);

} // namespace kanameda::check
