#pragma once
// The engine's keyboard shortcuts: a key (a virtual key, or a typed character) with its Shift and
// Ctrl modifiers runs a command id in the drawing window that has the focus.
#include "foundation/engine_context.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace kx {

enum KxShortcutKind : uint8_t {
    kShortcutVirtualKey = 0,
    kShortcutCharacter = 1,
};

// Modifier bits of a shortcut.
inline constexpr int kShortcutShift = 1;
inline constexpr int kShortcutCtrl = 2;

struct KxShortcut {
    int32_t id = 0;
    int32_t param = 0;
    int32_t key = 0;
    uint8_t kind = kShortcutVirtualKey;
    int32_t modifiers = 0;
};

struct KxShortcutTable {
    static constexpr int kMaxEntries = 100;
    std::array<KxShortcut, kMaxEntries> entries{};
    int count = 0;
};

inline KxShortcutTable& Shortcuts()
{
    return EngineArea<KxShortcutTable>();
}

// Adds the engine's defaults, replacing the entries of the same keys: Ctrl+E zoom extents, Ctrl+W
// the ZOOM command, Ctrl+S save, F1 help, F2 ortho, F3 object snap, F7 grid, F8 polar tracking, F9
// grid snap. The table is empty until start-up adds them.
void SetDefaultShortcuts();
// The entry of the key without modifiers replaced, or a new one; false when the table is full.
bool AddKeyShortcut(int key, int id);
// Ctrl and the first character of the text (none: false); replaced or appended like a key.
bool AddLetterShortcut(int id, std::u16string_view letter);
std::optional<KxShortcut> FindShortcut(uint8_t kind, int key, int modifiers);

// The character the key types on the drawing window's command line, or 0: Caps Lock applies to
// letters only.
char16_t KeyToChar(uint32_t virtualKey, bool shift, bool capsLock);

} // namespace kx
