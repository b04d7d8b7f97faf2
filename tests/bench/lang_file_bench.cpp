// The language file read at every start: its texts put on the tags a table already holds (the
// update read), for a table and file of 2,000 tags and of eight times as many, timed in the same run.
// growth_per_tag is the larger read's time per tag over the smaller one's: 1 when the read is
// linear, about 8 when each record walks the table.
#include "elapsed.h"
#include "foundation/lang_file.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

namespace lang_file_bench {

constexpr int kTags = 2'000, kGrowth = 8;

struct TableAndFile {
    kx::CVyLangTable table;
    std::string file;
};

std::u16string Tag(int number)
{
    const std::string digits = std::to_string(number);
    return u"TAG_" + std::u16string(digits.begin(), digits.end());
}

// A table of that many tags with empty texts, and a file giving each a text, in the opposite order.
void Make(TableAndFile& made, int tags)
{
    kx::CVyLangTable texts;
    for (int i = 0; i < tags; ++i) {
        made.table.Append(Tag(i), u"");
        texts.Append(Tag(tags - 1 - i), u"texte traduit");
    }
    kx::WriteLangFile(texts, false, made.file);
}

double BestReadMs(TableAndFile& made, int rounds)
{
    double best = 1e9;
    for (int round = 0; round < rounds; ++round) {
        const auto start = bench::ThreadCpuClock::now();
        benchmark::DoNotOptimize(kx::ReadLangFile(made.table, false, made.file));
        best = std::min(best, bench::Milliseconds(bench::ThreadCpuClock::now() - start));
    }
    return best;
}

void BM_UpdateReadOfALanguageFile(benchmark::State& state)
{
    TableAndFile small, large;
    Make(small, kTags);
    Make(large, kTags * kGrowth);
    double smallMs = 0, largeMs = 0;
    for (auto _ : state) {
        smallMs = BestReadMs(small, 5);
        largeMs = BestReadMs(large, 3);
    }
    state.counters["small_ms"] = smallMs;
    state.counters["large_ms"] = largeMs;
    state.counters["growth_per_tag"] = largeMs / kGrowth / smallMs;
}
BENCHMARK(BM_UpdateReadOfALanguageFile)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace lang_file_bench
