/*
 * Checks reading a file through a memory mapping, and giving back the memory of parts already
 * read. The second half measures how much of the mapping is resident, as reported by Linux under
 * /proc. Released pages must come back from the file with the same contents when they are read
 * again.
 */
#include "platform/core/mapped_file.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <numeric>
#include <string>

namespace {

TEST(MappedFile, GivesAFilesBytesAndNothingForWhatIsNoReadableFile)
{
    ScratchFolder scratch;
    std::string bytes(70000, 'a');
    bytes[0] = '\0';
    bytes.back() = 'z';
    {
        const platform::MappedFile file(scratch.Write("data.bin", bytes));
        ASSERT_TRUE(file.IsOpen());
        EXPECT_EQ(file.Bytes(), bytes);
    }
    const platform::MappedFile empty(scratch.Write("empty.bin", ""));
    // An empty file counts as open, unlike a missing one. mmap refuses a length of zero, so this
    // case cannot go the usual way.
    EXPECT_TRUE(empty.IsOpen());
    EXPECT_TRUE(empty.Bytes().empty());
    for (const char* name : {"missing.bin", ""}) {
        const platform::MappedFile none(scratch.Path(name));
        EXPECT_FALSE(none.IsOpen()) << name;
        EXPECT_TRUE(none.Bytes().empty()) << name;
    }
}

// The bytes of the mapping starting at the address that are resident in this process.
size_t ResidentBytesOfMapping(const char* start)
{
    std::ifstream smaps("/proc/self/smaps");
    bool inMapping = false;
    for (std::string line; std::getline(smaps, line);) {
        const size_t dash = line.find('-');
        // A header line starts with "start-end", so its dash comes before the first space and its
        // first colon after it. In field lines such as "Rss:" the colon comes first. The address
        // must be the very start of a mapping, or the result is 0.
        if (dash != std::string::npos && dash < line.find(' ') && line.find(':') > line.find(' '))
            inMapping = std::stoull(line.substr(0, dash), nullptr, 16) == reinterpret_cast<uintptr_t>(start);
        else if (inMapping && line.rfind("Rss:", 0) == 0)
            return std::stoull(line.substr(4)) * 1024;
    }
    return 0;
}

TEST(MappedFile, GivesBackThePagesAReaderPassedAndReadsThemAgainAsTheyWere)
{
    constexpr size_t kSize = 12 * 1024 * 1024;
    ScratchFolder scratch;
    std::string bytes(kSize, '\0');
    // 251 does not divide the page size, so neighbouring pages differ and a page restored from the
    // wrong place would show.
    for (size_t i = 0; i < kSize; ++i)
        bytes[i] = static_cast<char>(i % 251);
    const platform::MappedFile file(scratch.Write("large.bin", bytes));
    ASSERT_TRUE(file.IsOpen());
    const char* start = file.Bytes().data();
    const auto readWhole = [&] { return std::accumulate(file.Bytes().begin(), file.Bytes().end(), size_t{0}); };
    // Summing touches every byte and so brings all pages into memory, which the measurement below
    // needs.
    const size_t sum = readWhole();
    ASSERT_GE(ResidentBytesOfMapping(start), kSize - 1024 * 1024);

    file.Passed(1024 * 1024);
    EXPECT_GE(ResidentBytesOfMapping(start), kSize - 1024 * 1024) << "a megabyte is too little to give back";
    file.Passed(kSize);
    EXPECT_LT(ResidentBytesOfMapping(start), 1024 * 1024);
    // The comparison reads the released pages again, which makes them resident once more.
    EXPECT_EQ(file.Bytes(), bytes);

    // A second pass from the start gives its pages back again.
    file.Passed(0);
    EXPECT_EQ(readWhole(), sum);
    file.Passed(kSize);
    EXPECT_LT(ResidentBytesOfMapping(start), 1024 * 1024);
}

} // namespace
