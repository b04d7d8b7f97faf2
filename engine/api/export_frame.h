#pragma once
// What every exported function shares: turning a handle into the engine object it names after
// checking that the object is alive and carries the expected tag, and handing texts out through the
// engine's own buffers. A check that fails yields null; the export then returns its failure value.
#include "engine/api/Kadrix.h"
#include "platform/core/utf.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace platform {
class Window;
}

namespace kx {

class CTinPoint;
class CTinTrian;
class CVyObject;
class KxDbDrawing;
class KxDbEntity;
class KxDbBlock;
class KxDbTableRecord;
class KxVertex;
class KxCmdWindow;
class KxWindow;

KxDbDrawing* AsDrawing(KxHandle handle);
// kind 0 takes a record of any table; entity type 0 an entity of any type.
KxDbTableRecord* AsTableRecord(KxHandle handle, int kind = 0);
KxDbEntity* AsEntity(KxHandle handle, int type = 0);
CTinPoint* AsTinPoint(KxHandle handle);
CTinTrian* AsTinTriangle(KxHandle handle);
KxWindow* AsWindow(KxHandle handle);
KxCmdWindow* AsCmdWindow(KxHandle handle);
KxDbBlock* AsBlock(KxHandle handle);
KxVertex* AsVertex(KxHandle handle);
// A live list object with the marker, whatever its class; null otherwise.
CVyObject* AsMarkedObject(KxHandle handle, uint16_t marker);

// The window an engine dialog opens over: the host's window, or for none the active window (the
// top-level window holding the focus).
platform::Window* DialogOwner(KxHandle window);

// Every handle given to a host goes through here: from then on it passes the live check until its
// object is destroyed.
KxHandle ToHandle(CVyObject* object);
KxHandle ToHandle(KxDbDrawing* drawing);

// The shape of the exports that act on a checked object: 1 once done, 0 when the check failed.
template <class Object, class Act>
int ApplyTo(Object* object, Act act)
{
    if (!object)
        return 0;
    act(*object);
    return 1;
}

// A text argument; null reads as empty.
inline std::u16string_view TextArg(const KxChar* text)
{
    return text ? std::u16string_view(text) : std::u16string_view();
}

// A text in a caller's buffer of that many units: up to its terminator or the buffer's end, whichever
// comes first; null reads as empty.
inline std::u16string_view TextArg(const KxChar* buffer, size_t size)
{
    size_t length = 0;
    while (buffer && length < size && buffer[length])
        ++length;
    return std::u16string_view(buffer, length);
}

// A text handed out into a caller's buffer of that many units (at least one): cut to fit and
// terminated. Nothing is written to a null buffer.
inline void CopyText(std::u16string_view text, KxChar* buffer, size_t capacity)
{
    if (buffer)
        buffer[text.copy(buffer, capacity - 1)] = 0;
}

// A result buffer of an export: zero-terminated, cut to its size.
template <size_t N>
struct TextBuffer {
    std::array<KxChar, N> units{};

    const KxChar* Fill(std::u16string_view text)
    {
        CopyText(platform::Utf16Prefix(text, N - 1), units.data(), N);
        return units.data();
    }
};

} // namespace kx
