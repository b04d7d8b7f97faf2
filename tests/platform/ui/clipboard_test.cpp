#include "ui_fixture.h"

#include "platform/ui/clipboard.h"

#include <cstring>

using namespace platform;

namespace {

class ClipboardTest : public ui_test::UiTest {};

TEST_F(ClipboardTest, RegisteredFormatsCarryMemoryBlocksBetweenOwners)
{
    const std::uint32_t format = RegisterClipboardFormat(u"CF_KADRIX2");
    EXPECT_GE(format, 0xC000u);
    EXPECT_EQ(RegisterClipboardFormat(u"cf_kadrix2"), format); // names compare without case
    EXPECT_NE(RegisterClipboardFormat(u"CF_OTHER"), format);
    EXPECT_EQ(RegisterClipboardFormat(u""), 0u);

    Window* engine = TopLevel();
    MemoryBlock* block = AllocMemoryBlock(40);
    ASSERT_EQ(block->Size(), 40u);
    std::byte* bytes = block->Lock();
    EXPECT_EQ(bytes[39], std::byte{0}); // zero-filled
    std::memcpy(bytes, "KXD", 3);
    block->Unlock();
    EXPECT_FALSE(SetClipboardData(format, block)); // not open: the block stays ours
    ASSERT_TRUE(OpenClipboard(engine));
    EXPECT_FALSE(OpenClipboard(engine)); // one opener at a time
    EXPECT_TRUE(EmptyClipboard());
    EXPECT_TRUE(SetClipboardData(format, block)); // now the clipboard's
    EXPECT_TRUE(CloseClipboard());

    EXPECT_TRUE(IsClipboardFormatAvailable(format));
    EXPECT_FALSE(IsClipboardFormatAvailable(clipboard_format::UnicodeText));
    EXPECT_EQ(GetClipboardData(format), nullptr); // closed
    ASSERT_TRUE(OpenClipboard(nullptr));
    MemoryBlock* read = GetClipboardData(format);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(std::memcmp(read->Lock(), "KXD", 3), 0);
    read->Unlock();
    CloseClipboard();

    // Text replaces everything; drawing data is gone after it.
    EXPECT_TRUE(SetClipboardText(engine, u"Cote 12,50 m"));
    EXPECT_EQ(GetClipboardText(), u"Cote 12,50 m");
    EXPECT_FALSE(IsClipboardFormatAvailable(format));
}

} // namespace
