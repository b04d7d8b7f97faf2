/*
 * Takes the clipboard through its open, empty, set and close sequence, then checks what a later
 * reader finds, in this process and after a forked one has written. Content passes between
 * processes through one store file in the XDG_RUNTIME_DIR folder, where entries are labelled by
 * format name, since each process numbers its registered formats itself. Damaged store data is
 * refused as a whole, and a folder open to others is not used.
 */
#include "ui_fixture.h"

#include "platform/core/runtime_folder.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/clipboard_store.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

using namespace platform;

namespace {

class ClipboardTest : public ui_test::UiTest {};

std::filesystem::path StoreFile()
{
    return std::filesystem::path(std::getenv("XDG_RUNTIME_DIR")) / "veldra-clipboard";
}

// Copies the characters without a terminating zero, so Bytes("x") is one byte long.
std::vector<std::byte> Bytes(std::string_view text)
{
    const auto* first = reinterpret_cast<const std::byte*>(text.data());
    return {first, first + text.size()};
}

TEST_F(ClipboardTest, RegisteredFormatsCarryMemoryBlocksBetweenOwners)
{
    const std::uint32_t format = RegisterClipboardFormat(u"CF_KADRIX2");
    // Registered formats are numbered from 0xC000 up; 0 means that the name was refused.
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
    // The block still belongs to the clipboard, so it is locked, read and unlocked, but not freed.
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

TEST_F(ClipboardTest, AnotherProcessSeesTheContentByFormatName)
{
    // The child registers its formats in another order, so its numbers differ from ours.
    const std::uint32_t shared = RegisterClipboardFormat(u"CF_SHARED");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Drops the registrations inherited through fork, so that CF_PADDING takes the number that
        // CF_SHARED has in the parent.
        ResetClipboard();
        const std::uint32_t padding = RegisterClipboardFormat(u"CF_PADDING");
        const std::uint32_t childShared = RegisterClipboardFormat(u"cf_shared");
        // SetClipboardText comes first because it replaces everything; the block is then added
        // without EmptyClipboard, so the parent finds both formats.
        bool ok = childShared != shared && padding == shared && SetClipboardText(nullptr, u"Borne 7") &&
            OpenClipboard(nullptr);
        MemoryBlock* block = AllocMemoryBlock(4);
        // Four bytes take in the terminating zero, which the parent's string comparison relies on.
        std::memcpy(block->Lock(), "KXD", 4);
        block->Unlock();
        ok = ok && SetClipboardData(childShared, block) && CloseClipboard();
        // _exit ends the child without running exit handlers or the rest of the test framework;
        // the parent learns the outcome from the exit code.
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    EXPECT_TRUE(IsClipboardFormatAvailable(shared));
    // The child registered this name but stored nothing under it. The numbers differ between the
    // two processes, so only a lookup by name gives the right answer.
    EXPECT_FALSE(IsClipboardFormatAvailable(RegisterClipboardFormat(u"CF_PADDING")));
    EXPECT_EQ(GetClipboardText(), u"Borne 7");
    ASSERT_TRUE(OpenClipboard(nullptr));
    MemoryBlock* read = GetClipboardData(shared);
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->Size(), 4u);
    EXPECT_STREQ(reinterpret_cast<const char*>(read->Lock()), "KXD");
    read->Unlock();
    CloseClipboard();
    // Only the store itself is left in the folder: the write went through a renamed scratch file.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(StoreFile().parent_path()))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"veldra-clipboard"});
    EXPECT_EQ(std::filesystem::status(StoreFile()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(ClipboardTest, StoreDecodingRefusesDamagedContent)
{
    // The second entry has no bytes, which is valid: a format may be present with empty data.
    const std::vector<ClipboardStoreEntry> entries = {{u"CF_KADRIX2", Bytes("drawing")}, {u"#13", {}}};
    const std::vector<std::byte> good = EncodeClipboardStore(entries);
    const auto decoded = DecodeClipboardStore(good.data(), good.size());
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->size(), 2u);
    EXPECT_EQ((*decoded)[0].format, u"CF_KADRIX2");
    EXPECT_EQ((*decoded)[0].bytes, Bytes("drawing"));
    EXPECT_EQ((*decoded)[1].format, u"#13");

    struct Case {
        const char* what;
        std::vector<std::byte> bytes;
    };
    // Four cases start as copies of the good data and are damaged below by index, so the order of
    // this list matters.
    std::vector<Case> cases = {
        {"empty", {}},
        {"another signature", good},
        {"cut short", {good.begin(), good.end() - 1}},
        {"a byte too many", good},
        {"an empty format name", EncodeClipboardStore({{u"", Bytes("x")}})},
        {"a name too long", EncodeClipboardStore({{std::u16string(256, u'N'), {}}})},
        {"more entries than written", good},
        {"a size past the end", good},
    };
    cases[1].bytes[0] = std::byte{'X'};
    cases[3].bytes.push_back(std::byte{0});
    // Byte 4 is the low byte of the entry count: 3 are announced, 2 follow.
    cases[6].bytes[4] = std::byte{3};
    // 8 bytes of header, 2 of name length and 20 for the ten UTF-16 units of CF_KADRIX2 come
    // first; byte 7 of the 8-byte little-endian size is then index 37.
    cases[7].bytes[8 + 2 + 20 + 7] = std::byte{0x7F}; // the high byte of the first entry's size
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(DecodeClipboardStore(c.bytes.data(), c.bytes.size()));
    }

    // A damaged store on disk leaves the clipboard empty, and the next write mends it.
    std::ofstream(StoreFile(), std::ios::binary) << "VCLP\x05garbage";
    EXPECT_FALSE(IsClipboardFormatAvailable(clipboard_format::UnicodeText));
    EXPECT_EQ(GetClipboardText(), u"");
    ASSERT_TRUE(SetClipboardText(nullptr, u"ok"));
    EXPECT_TRUE(ReadClipboardStore());
}

TEST_F(ClipboardTest, AFolderOpenToOthersIsNotUsed)
{
    // Copied into a string, because setenv may invalidate the pointer that getenv returned.
    const std::string scratch = std::getenv("XDG_RUNTIME_DIR");
    const std::string open = scratch + "/shared";
    ASSERT_EQ(mkdir(open.c_str(), 0755), 0);
    // mkdir reduces its mode by the umask; chmod sets exactly 0755, so group and others do have
    // access.
    chmod(open.c_str(), 0755);
    setenv("XDG_RUNTIME_DIR", open.c_str(), 1);
    // The checks from here to the restore are EXPECT, not ASSERT, so a failed one cannot skip
    // putting the variable back.
    EXPECT_EQ(RuntimeFolder(), "");
    // The clipboard still serves this process, and nothing was written into the open folder.
    EXPECT_TRUE(SetClipboardText(nullptr, u"local"));
    EXPECT_EQ(GetClipboardText(), u"local");
    EXPECT_TRUE(std::filesystem::is_empty(open));
    setenv("XDG_RUNTIME_DIR", scratch.c_str(), 1);
    EXPECT_EQ(RuntimeFolder(), scratch);
    std::filesystem::remove(open);
}

} // namespace
