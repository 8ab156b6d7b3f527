// Code page 932 decoding and encoding beside glibc's iconv doing the same work on the same bytes.
//
// Decoding is measured both ways a reader uses it: into a text kept across runs (decodeInto(), and
// iconv into a kept buffer) and into a fresh text each run (decode(), and iconv into a fresh
// QString). Both sides produce UTF-16; before timing, each input is checked to be decoded whole by
// iconv and to give the same text on both sides. Inputs: a 100,000-entry management file
// (Japanese texts, mostly two-byte characters, with ASCII markup), the same file with every
// non-ASCII byte made a letter (ASCII only), and lines of Japanese words with no markup.

#include "catalogue/cp932.h"
#include "support/synthetic_catalogue.h"

#include <QRandomGenerator>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <iconv.h>

#include <vector>

namespace {

using namespace kanameda;

enum class Input
{
    ManagementFile,
    Ascii,
    Japanese
};

const QByteArray &fileBytes()
{
    static const QByteArray bytes = bench::syntheticManagementFile(100000);
    return bytes;
}

QByteArray asciiBytes()
{
    QByteArray bytes = fileBytes();
    for (char &b : bytes)
        if (static_cast<unsigned char>(b) >= 0x80)
            b = static_cast<char>('a' + static_cast<unsigned char>(b) % 26);
    return bytes;
}

// Lines of 10 to 40 characters of kanji, kana and full-width marks, about as long as the file.
QByteArray japaneseBytes()
{
    const QStringList words = {
        QStringLiteral("設計"),     QStringLiteral("資料"),         QStringLiteral("議事録"),
        QStringLiteral("見積書"),   QStringLiteral("報告書"),       QStringLiteral("仕様"),
        QStringLiteral("図面"),     QStringLiteral("予算"),         QStringLiteral("年度"),
        QStringLiteral("確認"),     QStringLiteral("東京"),         QStringLiteral("大阪"),
        QStringLiteral("について"), QStringLiteral("の"),           QStringLiteral("を"),
        QStringLiteral("、"),       QStringLiteral("。"),           QStringLiteral("（案）"),
        QStringLiteral("①"),        QStringLiteral("プロジェクト"), QStringLiteral("鑑"),
        QStringLiteral("齟齬"),     QStringLiteral("髙"),           QStringLiteral("ｶﾅ"),
    };
    QRandomGenerator random(932);
    QString text;
    while (text.size() < fileBytes().size() / 2) {
        const int length = random.bounded(10, 41);
        const qsizetype lineStart = text.size();
        while (text.size() - lineStart < length)
            text += words[random.bounded(int(words.size()))];
        text += QStringLiteral("\r\n");
    }
    return cp932::encode(text).bytes;
}

const QByteArray &inputBytes(Input input)
{
    switch (input) {
    case Input::Ascii: {
        static const QByteArray bytes = asciiBytes();
        return bytes;
    }
    case Input::Japanese: {
        static const QByteArray bytes = japaneseBytes();
        return bytes;
    }
    case Input::ManagementFile:
        break;
    }
    return fileBytes();
}

void setBytes(benchmark::State &state, qsizetype size)
{
    state.SetBytesProcessed(state.iterations() * size);
}

void iconvRun(iconv_t cd, const char *data, size_t size, std::vector<char> &out)
{
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char *in = const_cast<char *>(data);
    size_t inLeft = size;
    char *o = out.data();
    size_t outLeft = out.size();
    iconv(cd, &in, &inLeft, &o, &outLeft);
}

// Decodes bytes into `out` (room for bytes.size() characters, as one byte never gives more than
// one UTF-16 unit) and returns the number of characters written, or -1 when iconv stopped early.
qsizetype iconvDecode(iconv_t cd, QByteArrayView bytes, char16_t *out)
{
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char *in = const_cast<char *>(bytes.data());
    size_t inLeft = size_t(bytes.size());
    char *o = reinterpret_cast<char *>(out);
    size_t outLeft = size_t(bytes.size()) * sizeof(char16_t);
    if (iconv(cd, &in, &inLeft, &o, &outLeft) == static_cast<size_t>(-1) || inLeft != 0)
        return -1;
    return (o - reinterpret_cast<char *>(out)) / qsizetype(sizeof(char16_t));
}

class Iconv
{
public:
    Iconv() : cd(iconv_open("UTF-16LE", "CP932")) {}
    ~Iconv() { iconv_close(cd); }
    Iconv(const Iconv &) = delete;
    Iconv &operator=(const Iconv &) = delete;
    iconv_t cd;
};

// Whether iconv decodes `input` whole, to the same text as cp932::decode().
bool sameOnBothSides(Input input)
{
    const QByteArray &bytes = inputBytes(input);
    Iconv converter;
    QString text(bytes.size(), Qt::Uninitialized);
    const qsizetype length = iconvDecode(converter.cd, bytes, reinterpret_cast<char16_t *>(text.data()));
    if (length < 0)
        return false;
    text.truncate(length);
    return text == cp932::decode(bytes);
}

bool checkInput(benchmark::State &state, Input input)
{
    if (sameOnBothSides(input))
        return true;
    state.SkipWithError("iconv and the tables do not decode this input alike");
    return false;
}

void decodeReuseTables(benchmark::State &state, Input input)
{
    if (!checkInput(state, input))
        return;
    const QByteArray &bytes = inputBytes(input);
    QString text;
    for (auto _ : state) {
        cp932::decodeInto(bytes, text);
        benchmark::DoNotOptimize(text.constData());
        benchmark::ClobberMemory();
    }
    setBytes(state, bytes.size());
}

void decodeReuseIconv(benchmark::State &state, Input input)
{
    if (!checkInput(state, input))
        return;
    const QByteArray &bytes = inputBytes(input);
    Iconv converter;
    QString text;
    for (auto _ : state) {
        text.resize(bytes.size());
        text.truncate(iconvDecode(converter.cd, bytes, reinterpret_cast<char16_t *>(text.data())));
        benchmark::DoNotOptimize(text.constData());
        benchmark::ClobberMemory();
    }
    setBytes(state, bytes.size());
}

void decodeAllocatingTables(benchmark::State &state, Input input)
{
    if (!checkInput(state, input))
        return;
    const QByteArray &bytes = inputBytes(input);
    for (auto _ : state)
        benchmark::DoNotOptimize(cp932::decode(bytes));
    setBytes(state, bytes.size());
}

void decodeAllocatingIconv(benchmark::State &state, Input input)
{
    if (!checkInput(state, input))
        return;
    const QByteArray &bytes = inputBytes(input);
    Iconv converter;
    for (auto _ : state) {
        QString text(bytes.size(), Qt::Uninitialized);
        text.truncate(iconvDecode(converter.cd, bytes, reinterpret_cast<char16_t *>(text.data())));
        benchmark::DoNotOptimize(text);
    }
    setBytes(state, bytes.size());
}

#define DECODE_BENCHMARKS(function)                                                                          \
    BENCHMARK_CAPTURE(function, file, Input::ManagementFile)->Unit(benchmark::kMillisecond);                 \
    BENCHMARK_CAPTURE(function, ascii, Input::Ascii)->Unit(benchmark::kMillisecond);                         \
    BENCHMARK_CAPTURE(function, japanese, Input::Japanese)->Unit(benchmark::kMillisecond)

DECODE_BENCHMARKS(decodeReuseTables);
DECODE_BENCHMARKS(decodeReuseIconv);
DECODE_BENCHMARKS(decodeAllocatingTables);
DECODE_BENCHMARKS(decodeAllocatingIconv);

void encodeTables(benchmark::State &state)
{
    const QString text = cp932::decode(fileBytes());
    for (auto _ : state)
        benchmark::DoNotOptimize(cp932::encode(text));
    setBytes(state, fileBytes().size());
}
BENCHMARK(encodeTables)->Unit(benchmark::kMillisecond);

void encodeIconv(benchmark::State &state)
{
    const QString text = cp932::decode(fileBytes());
    std::vector<char> out(fileBytes().size() + 16);
    iconv_t cd = iconv_open("CP932", "UTF-16LE");
    for (auto _ : state) {
        iconvRun(cd, reinterpret_cast<const char *>(text.utf16()), size_t(text.size()) * 2, out);
        benchmark::DoNotOptimize(out.data());
    }
    iconv_close(cd);
    setBytes(state, fileBytes().size());
}
BENCHMARK(encodeIconv)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
