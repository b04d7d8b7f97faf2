#pragma once
// The clipboard's content kept in a file of the user's private runtime folder, so that every
// process of the user's session sees the same clipboard. Formats are kept by name (registered
// numbers differ from process to process); a predefined format is kept as "#" and its number.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct ClipboardStoreEntry {
    std::u16string format;
    std::vector<std::byte> bytes;
};

// Signature, entry count, then per entry the name's length and UTF-16 units and the data's size and
// bytes, all little-endian.
std::vector<std::byte> EncodeClipboardStore(const std::vector<ClipboardStoreEntry>& entries);
// None for anything that is not exactly such a store.
std::optional<std::vector<ClipboardStoreEntry>> DecodeClipboardStore(const std::byte* data, std::size_t size);

// None when there is no store, no private folder, or the file is damaged.
std::optional<std::vector<ClipboardStoreEntry>> ReadClipboardStore();
// Written beside the store and renamed over it, so a reader sees the old content or the new one.
bool WriteClipboardStore(const std::vector<ClipboardStoreEntry>& entries);
void RemoveClipboardStore();

} // namespace platform
