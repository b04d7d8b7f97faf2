/*
 * Supplies default print settings, works out the sheet rectangle, stores a layout's page setup in
 * the drawing stream and describes its paper in words. Paper size and origin are kept in
 * millimetres, and GetPaperRect alone converts them when the layout uses inches. PrintableSheet
 * asks a replaceable hook first and falls back to the whole sheet. Write and Read must keep the
 * same field order and widths; the scale ratio is not stored, so Read derives it again from the
 * scale.
 */
#include "database/layout_settings.h"

#include "database/paper_size.h"
#include "foundation/engine_options.h"
#include "foundation/lang_tables.h"
#include "foundation/number_format.h"
#include "foundation/registered_hook.h"
#include "foundation/vy_stream.h"
#include "platform/gfx/device_caps.h"

#include <utility>

namespace kx {

namespace layout_settings_detail {

// These bits are stored in the drawing as one byte, so changing a value would alter the meaning of
// saved layouts. Centring with forced black, for instance, is stored as 0x9.
enum : uint8_t {
    kPrintCenter = 0x1,
    kPrintFitToPaper = 0x2,
    kPrintScaleLineweights = 0x4,
    kPrintForceBlack = 0x8,
};

// The keys must match those FormatPaperSize asks for.
constexpr LangText kTexts[] = {
    {u"DG_PG_ALBUM", u"Album"},
    {u"DG_PG_BOOK", u"Book"},
};

} // namespace layout_settings_detail

// The inch display follows the engine's options at the moment of construction; later changes to
// the options do not reach existing settings.
KxPrintSettings::KxPrintSettings() : inchDisplay(CurrentOptions().printInInches)
{
    window.Set(0, 0, 100, 100);
}

// Expresses the scale as a ratio with 1 on one side: 2 gives 2:1 and 0.25 gives 1:4.
void KxPrintSettings::DeriveScaleRatio()
{
    if (scale >= 1) {
        ratioA = scale;
        ratioB = 1;
    } else {
        ratioA = 1;
        // A zero scale becomes 1:1, which avoids dividing by zero.
        ratioB = scale != 0 ? 1 / scale : 1;
    }
}

// Width and height are stored for the upright sheet and swapped here for landscape: 210 by 297
// becomes 297 across and 210 up. The paper fields themselves stay unchanged.
CGeRect KxLayoutSettings::GetPaperRect() const
{
    const bool landscape = paper.orientation == kPaperLandscape;
    const double across = landscape ? paper.height : paper.width;
    const double up = landscape ? paper.width : paper.height;
    CGeRect sheet;
    sheet.Set(originX, originY, originX + across, originY + up);
    // The origin is in millimetres too, so all four edges are divided, not just the size.
    if (units == kLayoutInches) {
        const double inch = platform::kMillimetresPerInch;
        sheet.Set(sheet.x1 / inch, sheet.y1 / inch, sheet.x2 / inch, sheet.y2 / inch);
    }
    return sheet;
}

// Returns the previous function so that a caller can put it back; registering null brings back the
// whole sheet.
PrintableSheetFn RegisterPrintableSheet(PrintableSheetFn printable)
{
    return std::exchange(RegisteredHook<PrintableSheetFn>(), printable);
}

CGeRect PrintableSheet(const KxLayoutSettings& layout)
{
    const PrintableSheetFn printable = RegisteredHook<PrintableSheetFn>();
    return printable ? printable(layout) : layout.GetPaperRect();
}

bool KxLayoutSettings::Write(CVyStream& stream) const
{
    using namespace layout_settings_detail;
    stream.WriteInt1(uint8_t(units), "Layout Units (KX_UNIT_...)");
    stream.WriteInt2(int16_t(paper.code), "Paper size, KX_PAPER_...");
    stream.WriteFloat8(paper.width, "Paper width, mm");
    stream.WriteFloat8(paper.height, "Paper height, mm");
    stream.WriteInt1(uint8_t(paper.orientation), "Paper orientation");
    stream.WriteFloat8(originX, "Paper origin X, mm");
    stream.WriteFloat8(originY, "Paper origin Y, mm");
    stream.WriteInt1(uint8_t(print.area), "Print area, KX_PRINT_DISPLAY, etc...");
    stream.WriteFloat8(print.window.x1, "Print rectangle, left");
    stream.WriteFloat8(print.window.y1, "Print rectangle, bottom");
    stream.WriteFloat8(print.window.x2, "Print rectangle, right");
    stream.WriteFloat8(print.window.y2, "Print rectangle, top");
    stream.WriteFloat8(print.offsetX, "Print offset, x");
    stream.WriteFloat8(print.offsetY, "Print offset, y");
    stream.WriteFloat8(print.scale, "Print scale");
    // Read takes this byte apart with the same masks, so a new switch needs its bit in both
    // places.
    const uint8_t flags = (print.center ? kPrintCenter : 0) | (print.fitToPaper ? kPrintFitToPaper : 0) |
        (print.scaleLineweights ? kPrintScaleLineweights : 0) | (print.forceBlack ? kPrintForceBlack : 0);
    stream.WriteInt1(flags, "Print flags");
    stream.WriteInt2(int16_t(print.copies), "Print - number of copies");
    return !stream.Failed();
}

bool KxLayoutSettings::Read(CVyStream& stream)
{
    using namespace layout_settings_detail;
    // Any stored value other than inches is read as millimetres, so units always ends up as one of
    // the two.
    units = stream.ReadInt1() == kLayoutInches ? kLayoutInches : kLayoutMillimetres;
    paper.code = stream.ReadInt2();
    paper.width = stream.ReadFloat8();
    paper.height = stream.ReadFloat8();
    paper.orientation = stream.ReadInt1();
    originX = stream.ReadFloat8();
    originY = stream.ReadFloat8();

    // Every saved print setting is read; the others are derived or come from the engine's settings.
    print = KxPrintSettings();
    print.area = stream.ReadInt1();
    print.window.x1 = stream.ReadFloat8();
    print.window.y1 = stream.ReadFloat8();
    print.window.x2 = stream.ReadFloat8();
    print.window.y2 = stream.ReadFloat8();
    print.window.Normalize();
    print.offsetX = stream.ReadFloat8();
    print.offsetY = stream.ReadFloat8();
    print.scale = stream.ReadFloat8();
    const uint8_t flags = stream.ReadInt1();
    print.center = (flags & kPrintCenter) != 0;
    print.fitToPaper = (flags & kPrintFitToPaper) != 0;
    print.scaleLineweights = (flags & kPrintScaleLineweights) != 0;
    print.forceBlack = (flags & kPrintForceBlack) != 0;
    print.copies = stream.ReadInt2();
    // Has to follow the reading of the scale; before it, the ratio would come from the default
    // scale.
    print.DeriveScaleRatio();
    return !stream.Failed();
}

// Gives an empty text for a layout that is not a paper layout. A user-defined size shows its
// stored width and height, which are not swapped for landscape as they are in GetPaperRect.
std::u16string FormatPaperSize(const KxLayoutSettings& layout)
{
    if (!layout.paperLayout)
        return {};
    std::u16string text = layout.paper.code != kPaperUserDefined
        ? GetPaperSizeName(layout.paper)
        : FormatReal(layout.paper.width, 1) + u" x " + FormatReal(layout.paper.height, 1) + u" mm";
    text += u", ";
    // Every orientation other than landscape gets the "Book" text.
    text += GetLangText(layout.paper.orientation == kPaperLandscape ? u"DG_PG_ALBUM" : u"DG_PG_BOOK");
    return text;
}

std::span<const LangText> LayoutStrings()
{
    return layout_settings_detail::kTexts;
}

void RegisterLayoutStrings()
{
    AddLangStrings(LayoutStrings());
}

} // namespace kx
