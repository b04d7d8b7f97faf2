#include "platform/ui/clipboard.h"

#include <cstring>
#include <map>
#include <memory>

namespace platform {

namespace clipboard_detail {

struct Clipboard {
    bool open = false;
    Window* opener = nullptr;
    std::map<std::uint32_t, std::unique_ptr<MemoryBlock>> data;
    std::map<std::u16string, std::uint32_t> formats; // names folded to upper case (ASCII)
    std::uint32_t nextFormat = 0xC000;
};

Clipboard& ClipboardState()
{
    static Clipboard clipboard;
    return clipboard;
}

std::u16string Folded(std::u16string_view name)
{
    std::u16string folded(name);
    for (char16_t& c : folded)
        if (c >= u'a' && c <= u'z')
            c = static_cast<char16_t>(c - 32);
    return folded;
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
    auto [it, added] = formats.emplace(clipboard_detail::Folded(name), ClipboardState().nextFormat);
    if (added)
        ++ClipboardState().nextFormat;
    return it->second;
}

bool OpenClipboard(Window* owner)
{
    auto& c = ClipboardState();
    if (c.open)
        return false;
    c.open = true;
    c.opener = owner;
    return true;
}

bool CloseClipboard()
{
    auto& c = ClipboardState();
    const bool wasOpen = c.open;
    c.open = false;
    c.opener = nullptr;
    return wasOpen;
}

bool EmptyClipboard()
{
    if (!ClipboardState().open)
        return false;
    ClipboardState().data.clear();
    return true;
}

bool SetClipboardData(std::uint32_t format, MemoryBlock* block)
{
    if (!ClipboardState().open || !block || format == 0)
        return false;
    ClipboardState().data[format].reset(block);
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
    return ClipboardState().data.count(format) != 0;
}

bool SetClipboardText(Window* owner, std::u16string_view text)
{
    if (!OpenClipboard(owner))
        return false;
    EmptyClipboard();
    MemoryBlock* block = AllocMemoryBlock((text.size() + 1) * sizeof(char16_t));
    std::memcpy(block->Lock(), text.data(), text.size() * sizeof(char16_t));
    block->Unlock();
    const bool ok = SetClipboardData(clipboard_format::UnicodeText, block);
    if (!ok)
        FreeMemoryBlock(block);
    CloseClipboard();
    return ok;
}

std::u16string GetClipboardText()
{
    const bool opened = OpenClipboard(nullptr);
    std::u16string text;
    auto it = ClipboardState().data.find(clipboard_format::UnicodeText);
    if (it != ClipboardState().data.end()) {
        MemoryBlock& b = *it->second;
        const std::size_t units = b.Size() / sizeof(char16_t);
        text.resize(units);
        std::memcpy(text.data(), b.Lock(), units * sizeof(char16_t));
        b.Unlock();
        text.resize(std::u16string_view(text.c_str()).size()); // up to the terminating 0
    }
    if (opened)
        CloseClipboard();
    return text;
}

void ResetClipboard()
{
    ClipboardState() = clipboard_detail::Clipboard{};
}

} // namespace platform
