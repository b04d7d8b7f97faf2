/*
 * Builds the engine's own cursors from character pictures and keeps the drawing cursor in use.
 * EngineCursor makes a picture's cursor on the first request and answers the stored one
 * afterwards; SetCursorKind turns a number into a standard shape, one of those cursors or a
 * handle, and DrawingCursor reads the result. The made cursors sit in a map outside the engine
 * areas, so ResetEngineContext brings back the arrow but leaves the map alone.
 */
#include "foundation/engine_cursors.h"

#include "foundation/engine_context.h"
#include "platform/ui/cursor_image.h"

#include <iterator>
#include <map>
#include <string_view>
#include <utility>

namespace kx {

namespace engine_cursors_detail {

using platform::Cursor;

constexpr int kSide = 16;

// A cursor picture: 'X' black, 'o' white, anything else transparent.
struct CursorArt {
    int resource;
    // The pixel that marks the pointed position, counted from 0 at the top left: {4, 4} is the
    // middle of the zoom picture's lens.
    platform::Point hotSpot;
    std::string_view rows[kSide];
};

// EngineCursor takes the first entry with a matching resource number, so a repeated number would
// hide the later picture.
constexpr CursorArt kArt[] = {
    {kPanCursor,
     {7, 7},
     {
         ".......X........", //
         "......XoX.......", //
         ".....XoooX......", //
         "....XXXoXXX.....", //
         ".......o........", //
         "...X...o...X....", //
         "..XX...o...XX...", //
         ".XooooooooooooX.", //
         "..XX...o...XX...", //
         "...X...o...X....", //
         ".......o........", //
         "....XXXoXXX.....", //
         ".....XoooX......", //
         "......XoX.......", //
         ".......X........", //
         "................", //
     }},
    {kPickCursor,
     {7, 7},
     {
         "................", //
         "................", //
         "................", //
         "...XXXXXXXXX....", //
         "...XoooooooX....", //
         "...Xo.....oX....", //
         "...Xo.....oX....", //
         "...Xo..X..oX....", //
         "...Xo.....oX....", //
         "...Xo.....oX....", //
         "...XoooooooX....", //
         "...XXXXXXXXX....", //
         "................", //
         "................", //
         "................", //
         "................", //
     }},
    {kZoomCursor,
     {4, 4},
     {
         "..XXXXX.........", //
         ".XoooooX........", //
         "Xoo...ooX.......", //
         "Xo.....oX.......", //
         "Xo.....oX.......", //
         "Xo.....oX.......", //
         "Xoo...ooX.......", //
         ".XoooooXX.......", //
         "..XXXXXooX......", //
         "........XooX....", //
         ".........XooX...", //
         "..........XooX..", //
         "...........XooX.", //
         "............XX..", //
         "................", //
         "................", //
     }},
    {kPointCursor,
     {7, 7},
     {
         ".......X........", //
         ".......X........", //
         ".......X........", //
         ".......X........", //
         ".......X........", //
         "................", //
         "................", //
         "XXXXX..X..XXXXX.", //
         "................", //
         "................", //
         ".......X........", //
         ".......X........", //
         ".......X........", //
         ".......X........", //
         ".......X........", //
         "................", //
     }},
};

// Evaluated at compile time. A row left out of a picture is an empty string_view, so it stops the
// build just as a row of the wrong length does.
constexpr bool RowsFillTheSide()
{
    for (const CursorArt& art : kArt)
        for (std::string_view row : art.rows)
            if (row.size() != size_t(kSide))
                return false;
    return true;
}
static_assert(RowsFillTheSide());

Cursor Make(const CursorArt& art)
{
    platform::CursorImage image{kSide, kSide, art.hotSpot, {}};
    // Pixels are appended row by row from the top, 256 in all. The top byte is opacity, which is
    // why transparent is 0 and black is 0xFF000000.
    for (std::string_view row : art.rows)
        for (char c : row)
            image.pixels.push_back(c == 'X' ? 0xFF000000u : c == 'o' ? 0xFFFFFFFFu : 0u);
    return platform::LoadCursorImage(std::move(image));
}

// Made once for the process, as resources are loaded once.
std::map<int, Cursor>& Made()
{
    static std::map<int, Cursor> made;
    return made;
}

struct DrawingCursorState {
    Cursor current = Cursor::Arrow;
};

} // namespace engine_cursors_detail

platform::Cursor EngineCursor(int resource)
{
    using namespace engine_cursors_detail;
    auto& made = Made();
    if (const auto found = made.find(resource); found != made.end())
        return found->second;
    for (const CursorArt& art : kArt)
        if (art.resource == resource)
            return made[resource] = Make(art);
    // An unknown number is not stored, so the map holds only cursors made from kArt.
    return Cursor::None;
}

platform::Cursor DrawingCursor()
{
    return EngineArea<engine_cursors_detail::DrawingCursorState>().current;
}

bool SetCursorKind(std::uintptr_t kind)
{
    using platform::Cursor;
    // The position in this table is the kind number, so reordering it would change the cursor
    // callers get.
    constexpr Cursor kStandard[] = {Cursor::None, Cursor::Arrow, Cursor::Cross, Cursor::Hand,
                                    Cursor::Help, Cursor::No,    Cursor::Wait};
    Cursor& current = EngineArea<engine_cursors_detail::DrawingCursorState>().current;
    // The tests depend on their order: 0 to 6 use the table and 7 and 8 the pictures, which leaves
    // 9 to 19 for the refusal, and 20 upwards is cast as it stands. A refused kind keeps the
    // current cursor.
    if (kind < std::size(kStandard))
        current = kStandard[kind];
    else if (kind == 7 || kind == 8)
        current = EngineCursor(kind == 7 ? kPickCursor : kPointCursor);
    else if (kind <= 19)
        return false;
    else
        current = Cursor(kind);
    return true;
}

} // namespace kx
