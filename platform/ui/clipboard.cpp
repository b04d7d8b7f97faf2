/*
 * Keeps one process's copy of the clipboard and exchanges it with a store that the session's
 * processes share. Opening loads the store into memory, the calls in between work on that copy,
 * and closing writes it back only if it was emptied or given data. Format numbers above the
 * predefined ones are handed out per process, so the store holds names, which are turned into
 * numbers on loading and back on saving.
 */
#include "platform/ui/clipboard.h"

#include "platform/core/ascii_case.h"
#include "platform/ui/clipboard_store.h"

#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

namespace clipboard_detail {

struct Clipboard {
    bool open = false;
    Window* opener = nullptr;
    // The map owns the blocks: replacing an entry or clearing the map frees them, and pointers
    // from GetClipboardData end with them.
    std::map<std::uint32_t, std::unique_ptr<MemoryBlock>> data;
    std::map<std::u16string, std::uint32_t> formats; // names folded to upper case (ASCII)
    std::uint32_t nextFormat = 0xC000;
    bool changed = false; // emptied or given data since it was opened: the store is written on closing
};

Clipboard& ClipboardState()
{
    static Clipboard clipboard;
    return clipboard;
}

constexpr std::uint32_t kFirstRegisteredFormat = 0xC000;

// Registered formats travel by name, predefined ones as "#" and their number.
std::u16string StoreName(std::uint32_t format)
{
    if (format < kFirstRegisteredFormat) {
        const std::string digits = std::to_string(format);
        return u"#" + std::u16string(digits.begin(), digits.end());
    }
    for (const auto& [name, number] : ClipboardState().formats)
        if (number == format)
            return name;
    return {};
}

std::uint32_t FormatOfStoreName(std::u16string_view name)
{
    // At most five digits, so the number cannot overflow. "#13" gives 13, while "#1a" and "#49152"
    // (0xC000) give 0, which LoadFromStore skips. Anything not of this length and shape is
    // registered as a name.
    if (name.size() > 1 && name.size() <= 6 && name[0] == u'#') {
        std::uint32_t number = 0;
        for (char16_t c : name.substr(1)) {
            if (c < u'0' || c > u'9')
                return 0;
            number = number * 10 + (c - u'0');
        }
        return number < kFirstRegisteredFormat ? number : 0;
    }
    return RegisterClipboardFormat(name);
}

// What another process of the session put on the clipboard replaces what this one last saw; without
// a readable store this process keeps its own content.
void LoadFromStore()
{
    std::optional<std::vector<ClipboardStoreEntry>> entries = ReadClipboardStore();
    if (!entries)
        return;
    auto& data = ClipboardState().data;
    // Frees the blocks of the previous load, so a pointer from GetClipboardData must not be used
    // past the next load.
    data.clear();
    for (ClipboardStoreEntry& entry : *entries) {
        const std::uint32_t format = FormatOfStoreName(entry.format);
        if (format == 0)
            continue;
        auto block = std::make_unique<MemoryBlock>(entry.bytes.size());
        std::memcpy(block->Lock(), entry.bytes.data(), entry.bytes.size());
        block->Unlock();
        data[format] = std::move(block);
    }
}

void SaveToStore()
{
    std::vector<ClipboardStoreEntry> entries;
    for (const auto& [format, block] : ClipboardState().data) {
        std::u16string name = StoreName(format);
        if (name.empty())
            continue;
        const std::byte* bytes = block->Lock();
        entries.push_back({std::move(name), std::vector<std::byte>(bytes, bytes + block->Size())});
        block->Unlock();
    }
    // An emptied clipboard is written too, as an empty list, so that other processes see it
    // emptied.
    WriteClipboardStore(entries);
}

} // namespace clipboard_detail

using clipboard_detail::ClipboardState;

MemoryBlock* AllocMemoryBlock(std::size_t size)
{
    return new MemoryBlock(size);
}
void FreeMemoryBlock(MemoryBlock* block)
{
    delete block;
}

std::uint32_t RegisterClipboardFormat(std::u16string_view name)
{
    if (name.empty())
        return 0;
    auto& formats = ClipboardState().formats;
    // The next number is used up only when the name is new: "Abc" gets 0xC000, "ABC" gets 0xC000
    // again, and the name after it 0xC001.
    auto [it, added] = formats.emplace(AsciiUppered(name), ClipboardState().nextFormat);
    if (added)
        ++ClipboardState().nextFormat;
    return it->second;
}

bool OpenClipboard(Window* owner)
{
    auto& c = ClipboardState();
    // Refused even to the owner that has it open: opens do not nest, and a second load would
    // discard unsaved changes.
    if (c.open)
        return false;
    c.open = true;
    c.opener = owner;
    c.changed = false;
    clipboard_detail::LoadFromStore();
    return true;
}

bool CloseClipboard()
{
    auto& c = ClipboardState();
    const bool wasOpen = c.open;
    // Closing after mere reading writes nothing, so it cannot overwrite what another process has
    // stored meanwhile.
    if (wasOpen && c.changed)
        clipboard_detail::SaveToStore();
    c.open = false;
    c.changed = false;
    c.opener = nullptr;
    return wasOpen;
}

bool EmptyClipboard()
{
    if (!ClipboardState().open)
        return false;
    ClipboardState().data.clear();
    ClipboardState().changed = true;
    return true;
}

bool SetClipboardData(std::uint32_t format, MemoryBlock* block)
{
    if (!ClipboardState().open || !block || format == 0)
        return false;
    // The block is freed with delete later on, so it must come from AllocMemoryBlock, and it must
    // not be one the clipboard already holds.
    ClipboardState().data[format].reset(block);
    ClipboardState().changed = true;
    return true;
}

MemoryBlock* GetClipboardData(std::uint32_t format)
{
    if (!ClipboardState().open)
        return nullptr;
    auto it = ClipboardState().data.find(format);
    return it == ClipboardState().data.end() ? nullptr : it->second.get();
}

bool IsClipboardFormatAvailable(std::uint32_t format)
{
    // While open, the answer comes from memory, which may hold changes not yet stored; loading
    // then would lose them.
    if (!ClipboardState().open)
        clipboard_detail::LoadFromStore();
    return ClipboardState().data.count(format) != 0;
}

bool SetClipboardText(Window* owner, std::u16string_view text)
{
    if (!OpenClipboard(owner))
        return false;
    EmptyClipboard();
    // One unit more than the text, left at the zero the block is filled with, is the terminator:
    // "ab" takes 6 bytes, of which 4 are copied.
    MemoryBlock* block = AllocMemoryBlock((text.size() + 1) * sizeof(char16_t));
    std::memcpy(block->Lock(), text.data(), text.size() * sizeof(char16_t));
    block->Unlock();
    const bool ok = SetClipboardData(clipboard_format::UnicodeText, block);
    // A refused block is still ours to free; an accepted one belongs to the clipboard.
    if (!ok)
        FreeMemoryBlock(block);
    CloseClipboard();
    return ok;
}

std::u16string GetClipboardText()
{
    // False when the clipboard is already open in this process: the text is then read from the
    // open content, and closing is left to whoever opened it.
    const bool opened = OpenClipboard(nullptr);
    std::u16string text;
    auto it = ClipboardState().data.find(clipboard_format::UnicodeText);
    if (it != ClipboardState().data.end()) {
        MemoryBlock& b = *it->second;
        // An odd last byte is dropped: 7 bytes give 3 units.
        const std::size_t units = b.Size() / sizeof(char16_t);
        text.resize(units);
        std::memcpy(text.data(), b.Lock(), units * sizeof(char16_t));
        b.Unlock();
        // Cuts at the first 0, so "ab", 0, "x" gives "ab"; a block without a terminator is kept
        // whole, as the string supplies its own.
        text.resize(std::u16string_view(text.c_str()).size()); // up to the terminating 0
    }
    if (opened)
        CloseClipboard();
    return text;
}

void ResetClipboard()
{
    // Numbering starts again at 0xC000, so format numbers obtained before the reset must be
    // registered anew.
    ClipboardState() = clipboard_detail::Clipboard{};
    RemoveClipboardStore();
}

} // namespace platform
