// Record stream throughput: entity-like records of ten mixed fields, written and read in the binary
// file and memory forms (10 million fields per pass) and in the annotated text form (1 million).
#include "foundation/vy_stream.h"

#include "platform/core/utf.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using kx::CVyStream;

namespace record_stream_bench {

// Must equal the number of writes in WriteRecords, since the reported throughput is multiplied by
// it.
constexpr int kFieldsPerRecord = 10;
constexpr int kBinaryRecords = 1000000;
constexpr int kTextRecords = 100000;

// ReadRecords takes the fields back by position, so a change to the order or width of a field here
// must be made there as well. Only the writing side passes field names.
void WriteRecords(CVyStream& s, int records)
{
    for (int i = 0; i < records; ++i) {
        s.WriteInt2(101, "Type");
        s.WriteInt8(i, "ID");
        s.WriteInt8(7, "Layer ID");
        // The constant is above the largest signed 32-bit value; the cast keeps its bits and gives
        // -2147483392.
        s.WriteInt4(static_cast<int32_t>(0x80000100), "Color");
        s.WriteFloat4(1.0f, "Linetype scale");
        s.WriteInt4(0x2000, "Flags");
        s.WriteInt2(-1, "Lineweight");
        s.WriteFloat8(i * 0.25, "Z coord");
        s.WriteInt1(255, "Alpha");
        s.WriteText(u"Borne", "Name");
    }
}

// Adds up something from every field so that no read can be dropped as unused. Fractions are cut
// off, so the 0.75 written as record 3's Z coord adds 0.
int64_t ReadRecords(CVyStream& s, int records)
{
    char16_t name[64];
    int64_t sum = 0;
    for (int i = 0; i < records; ++i) {
        sum += s.ReadInt2();
        sum += s.ReadInt8();
        sum += s.ReadInt8();
        sum += s.ReadInt4();
        sum += static_cast<int64_t>(s.ReadFloat4());
        sum += s.ReadInt4();
        sum += s.ReadInt2();
        sum += static_cast<int64_t>(s.ReadFloat8());
        sum += s.ReadInt1();
        // The buffer has no initial content, so its first character is used only when the read
        // reports success.
        sum += s.ReadText(name, 64) ? name[0] : 0;
    }
    return sum;
}

// The process number keeps two runs at the same time from sharing a file, and the name keeps the
// writing and reading benchmarks apart, as in record_stream_bench_1234_read.
std::u16string ScratchPath(const char* name)
{
    auto path =
        std::filesystem::temp_directory_path() / ("record_stream_bench_" + std::to_string(getpid()) + "_" + name);
    return platform::Utf8ToUtf16(path.string());
}

void CountFields(benchmark::State& state, int records)
{
    // The iteration count is 64 bits wide and comes first, so the whole product is worked out in
    // 64 bits: 500 passes of the binary records make 5 billion fields, more than an int holds.
    state.SetItemsProcessed(state.iterations() * records * kFieldsPerRecord);
}

void BM_FileWrite(benchmark::State& state, bool text, int records)
{
    std::u16string path = ScratchPath("write");
    CVyStream s;
    s.Init();
    s.SetTextMode(text);
    for (auto _ : state) {
        // Opening and closing are inside the timed loop, so each pass pays for a complete file and
        // not just for the field calls.
        s.Open(path, true);
        WriteRecords(s, records);
        benchmark::DoNotOptimize(s.Close());
    }
    if (s.Failed())
        state.SkipWithError("write failed");
    CountFields(state, records);
    std::filesystem::remove(platform::Utf16ToUtf8(path));
}

void BM_FileRead(benchmark::State& state, bool text, int records)
{
    std::u16string path = ScratchPath("read");
    CVyStream s;
    s.Init();
    s.SetTextMode(text);
    // The file is written once before timing starts, by the same stream in the same mode, so the
    // reads meet the form they expect.
    s.Open(path, true);
    WriteRecords(s, records);
    s.Close();
    for (auto _ : state) {
        // Reopening brings the stream back to the first record for each pass.
        s.Open(path, false);
        benchmark::DoNotOptimize(ReadRecords(s, records));
        s.Close();
    }
    if (s.Failed())
        state.SkipWithError("read failed");
    CountFields(state, records);
    std::filesystem::remove(platform::Utf16ToUtf8(path));
}

// A save to memory is two passes: counting the bytes, then copying them into a block of that size.
void BM_MemoryCount(benchmark::State& state)
{
    CVyStream s;
    s.Init();
    for (auto _ : state) {
        s.OpenMemory(1, nullptr);
        WriteRecords(s, kBinaryRecords);
        benchmark::DoNotOptimize(s.Close());
    }
    CountFields(state, kBinaryRecords);
}

// A block holding the records, sized by a counting pass with the margin a save to memory adds.
std::vector<unsigned char> FilledBlock(CVyStream& s)
{
    s.OpenMemory(1, nullptr);
    WriteRecords(s, kBinaryRecords);
    // Close answers the byte count of the counting pass, so it has to run before the block can be
    // allocated and the stream opened again on it.
    std::vector<unsigned char> block(s.Close() + 8);
    // The size is passed in 32 bits, so kBinaryRecords can grow only while the block stays below 4
    // GiB.
    s.OpenMemory(static_cast<uint32_t>(block.size()), block.data());
    WriteRecords(s, kBinaryRecords);
    s.Close();
    return block;
}

void BM_MemoryWrite(benchmark::State& state)
{
    CVyStream s;
    s.Init();
    // The block has already been filled once, so the timed passes overwrite memory in use and do
    // not pay for its first touch. It must keep its size while the stream is open on it.
    std::vector<unsigned char> block = FilledBlock(s);
    for (auto _ : state) {
        s.OpenMemory(static_cast<uint32_t>(block.size()), block.data());
        WriteRecords(s, kBinaryRecords);
        benchmark::DoNotOptimize(s.Close());
    }
    if (s.Failed())
        state.SkipWithError("write failed");
    CountFields(state, kBinaryRecords);
}

void BM_MemoryRead(benchmark::State& state)
{
    CVyStream s;
    s.Init();
    std::vector<unsigned char> block = FilledBlock(s);
    for (auto _ : state) {
        // The size given includes the spare bytes, so it is the record count, not the end of the
        // block, that stops the reading.
        s.OpenMemory(static_cast<uint32_t>(block.size()), block.data());
        benchmark::DoNotOptimize(ReadRecords(s, kBinaryRecords));
        s.Close();
    }
    if (s.Failed())
        state.SkipWithError("read failed");
    CountFields(state, kBinaryRecords);
}

BENCHMARK_CAPTURE(BM_FileWrite, binary, false, kBinaryRecords)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FileRead, binary, false, kBinaryRecords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemoryCount)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemoryWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemoryRead)->Unit(benchmark::kMillisecond);
// The text form runs a tenth of the records, so compare it with the binary form by items per
// second, not by time per pass.
BENCHMARK_CAPTURE(BM_FileWrite, text, true, kTextRecords)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FileRead, text, true, kTextRecords)->Unit(benchmark::kMillisecond);

} // namespace record_stream_bench
