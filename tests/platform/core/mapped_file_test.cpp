#include "platform/core/mapped_file.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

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
    EXPECT_TRUE(empty.IsOpen());
    EXPECT_TRUE(empty.Bytes().empty());
    for (const char* name : {"missing.bin", ""}) {
        const platform::MappedFile none(scratch.Path(name));
        EXPECT_FALSE(none.IsOpen()) << name;
        EXPECT_TRUE(none.Bytes().empty()) << name;
    }
}

} // namespace
