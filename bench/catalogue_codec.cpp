// Code page 932 decoding and encoding of a 100,000-entry management file's bytes, beside glibc's
// iconv doing the same work.

#include "catalogue/cp932.h"
#include "support/synthetic_catalogue.h"

#include <benchmark/benchmark.h>

#include <iconv.h>

#include <vector>

namespace {

using namespace kanameda;

const QByteArray &fileBytes()
{
    static const QByteArray bytes = bench::syntheticManagementFile(100000);
    return bytes;
}

void setBytes(benchmark::State &state)
{
    state.SetBytesProcessed(state.iterations() * fileBytes().size());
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

void decodeTables(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(cp932::decode(fileBytes()));
    setBytes(state);
}
BENCHMARK(decodeTables)->Unit(benchmark::kMillisecond);

void decodeIconv(benchmark::State &state)
{
    std::vector<char> out(fileBytes().size() * 2 + 16);
    iconv_t cd = iconv_open("UTF-16LE", "CP932");
    for (auto _ : state) {
        iconvRun(cd, fileBytes().constData(), fileBytes().size(), out);
        benchmark::DoNotOptimize(out.data());
    }
    iconv_close(cd);
    setBytes(state);
}
BENCHMARK(decodeIconv)->Unit(benchmark::kMillisecond);

void encodeTables(benchmark::State &state)
{
    const QString text = cp932::decode(fileBytes());
    for (auto _ : state)
        benchmark::DoNotOptimize(cp932::encode(text));
    setBytes(state);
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
    setBytes(state);
}
BENCHMARK(encodeIconv)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
