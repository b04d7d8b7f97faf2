/*
 * Manages the shared shortcut table, which maps a key, its kind and its modifiers to a command id.
 * Put keeps each such combination to one entry, so FindShortcut can stop at its first match.
 */
#include "commands/shortcut_table.h"

#include "platform/ui/input.h"

namespace kx {

namespace shortcut_table_detail {

// A known combination gets the new id in place, even in a full table; only a new one can fail for
// lack of room.
bool Put(const KxShortcut& wanted)
{
    KxShortcutTable& table = Shortcuts();
    for (int i = 0; i < table.count; ++i) {
        KxShortcut& entry = table.entries[size_t(i)];
        if (entry.key == wanted.key && entry.kind == wanted.kind && entry.modifiers == wanted.modifiers) {
            entry = wanted;
            return true;
        }
    }
    if (table.count >= KxShortcutTable::kMaxEntries)
        return false;
    table.entries[size_t(table.count++)] = wanted;
    return true;
}

} // namespace shortcut_table_detail

void SetDefaultShortcuts()
{
    AddLetterShortcut(403, u"E");
    AddLetterShortcut(421, u"W");
    AddLetterShortcut(4, u"S");
    constexpr int kF = int(platform::key::F1) - 1; // F1 is kF + 1
    AddKeyShortcut(kF + 1, 1001);
    AddKeyShortcut(kF + 2, 1016);
    AddKeyShortcut(kF + 3, 1014);
    AddKeyShortcut(kF + 7, 1011);
    AddKeyShortcut(kF + 8, 1015);
    AddKeyShortcut(kF + 9, 1012);
}

// Key first, then id; AddLetterShortcut takes them the other way round.
bool AddKeyShortcut(int key, int id)
{
    return shortcut_table_detail::Put({id, 0, key, kShortcutVirtualKey, 0});
}

bool AddLetterShortcut(int id, std::u16string_view letter)
{
    if (letter.empty())
        return false;
    // Only the first character counts, and its case is kept: "E" and "e" make two entries.
    return shortcut_table_detail::Put({id, 0, int(letter.front()), kShortcutCharacter, kShortcutCtrl});
}

std::optional<KxShortcut> FindShortcut(uint8_t kind, int key, int modifiers)
{
    const KxShortcutTable& table = Shortcuts();
    for (int i = 0; i < table.count; ++i) {
        const KxShortcut& entry = table.entries[size_t(i)];
        if (entry.kind == kind && entry.key == key && entry.modifiers == modifiers)
            return entry;
    }
    return std::nullopt;
}

char16_t KeyToChar(uint32_t virtualKey, bool shift, bool capsLock)
{
    const bool letter = virtualKey >= 'A' && virtualKey <= 'Z';
    // Caps Lock is passed on for letters alone, so it cannot turn a digit into its shifted sign.
    const char16_t c = platform::KeyToCharacter(virtualKey, shift, letter && capsLock);
    // Enter is the one control character the command line takes.
    return c < u' ' && c != u'\r' ? 0 : c;
}

} // namespace kx
