// The block reference's property table: its rows, their texts and its typed property values, and
// the rows of its attributes' values after its own. A typed text that is no number puts 0, and a
// value the reference refuses still counts as handled.
#include "entities/attrib.h"
#include "entities/block_ref.h"

#include "database/block.h"
#include "database/block_table.h"
#include "database/drawing.h"
#include "database/measure_text.h"
#include "database/prop_table.h"
#include "database/prop_values.h"
#include "entities/entity_rows.h"
#include "foundation/lang_tables.h"
#include "foundation/number_format.h"
#include "foundation/property_ids.h"
#include "platform/core/number_text.h"

#include <iterator>
#include <string>

namespace kx {

namespace block_ref_properties_detail {

// Feeds ScaleText, so both scale rows and the unit scale row show their numbers with the same
// setting.
constexpr int kScalePrecision = 5;

using Ref = KxDbBlockRef;
using Cells = PropertyCells;
using Cell = PropCellKind;
using Text = std::u16string;
using Typed = std::u16string_view;

// Indexed directly by the block's GetUnits() value, so the order is part of the meaning: 4 picks
// IU_MILLI and 6 IU_METER. A new unit goes at the end; one inserted in the middle would shift the
// captions after it.
constexpr const char16_t* kUnitKeys[] = {
    u"IU_UNDEF", u"IU_INCH",      u"IU_FEET",   u"IU_MILE",  u"IU_MILLI", u"IU_CENTI", u"IU_METER",
    u"IU_KILOM", u"IU_MICROINCH", u"IU_MILS",   u"IU_YARDS", u"IU_ANGST", u"IU_NANOM", u"IU_MICRON",
    u"IU_DECIM", u"IU_DEKAM",     u"IU_HECTOM", u"IU_GIGAM", u"IU_ASTRO", u"IU_LIGHT", u"IU_PARS",
};

// The caption of a language text: the part before its help text.
std::u16string_view CaptionOf(std::u16string_view text)
{
    // Without a "//" find answers npos and substr keeps the whole text. The result is a view into
    // the caller's text and must not outlive it.
    return text.substr(0, text.find(u"//"));
}

bool HasUserFlag(const KxDbBlock* block)
{
    // A null block counts as having no flag, so callers may pass the inserted block of an unbound
    // reference.
    return block && (block->Flags() & kBlockFlagUser);
}

// A typed number the reference cannot read is taken as 0.
constexpr KxTyped kZeroIfNone = KxTyped::NoneAsZero;

double TypedNumber(Typed text)
{
    // As a scale the 0 is refused by the setters, whose values must exceed the tolerance, so
    // typing "abc" there leaves the scales as they were.
    return ParseBoxNumber(text).value_or(0);
}

constexpr auto ScaleText = DecimalsText<kScalePrecision>;

// The inserted block's unit: its caption, "?" for none known.
bool UnitsText(const Ref& o, Text& text)
{
    // An unbound reference gets -1, which fails the range test below and shows as "?", as does a
    // unit past the end of the key table.
    const int units = o.InsertedBlock() ? o.InsertedBlock()->GetUnits() : -1;
    text = units >= 0 && units < int(std::size(kUnitKeys)) ? std::u16string(CaptionOf(GetLangText(kUnitKeys[units])))
                                                           : u"?";
    return true;
}

// Order matters here: ListProps takes the rows up to the second header by position, and kOwnRows
// counts those before it. The value rows after that header are not listed; they serve only typed
// access by property identifier.
constexpr KxPropSpec<Ref> kProps[] = {
    {{0, kPropKindHeader, 0, u"PROP_BLKREF"}},
    {{kxPropBlkRefBlock, kPropKindChoice, 0, u"PROP_BLKREF_NAME"},
     KxPropValue::Handle,
     [](const Ref& o, Cells&) { return (RecordToCells(o.InsertedBlock()), true); },
     [](Ref& o, const Cells& cells, Cell cell) {
         // The block can be given by name in the text cell or by record handle; a cell of another
         // kind is refused before anything is read from it.
         if (cell == Cell::Text)
             return o.SetBlockByName(TextCell());
         if (cell != Cell::Handle)
             return false;
         // The cast relies on asking for a record of the Block kind. The handle may still name a
         // block of another drawing, which the comparison below keeps out, since a reference can
         // insert only blocks of its own drawing.
         auto* block = static_cast<KxDbBlock*>(RecordOfKind(cells.handle, KxObjectType::Block));
         return block && block->Drawing() == o.GetDrawing() && o.SetBlock(block);
     },
     [](const Ref& o, Text& text) {
         // The text is the block's serial number, not its name, matching the choices ListProps
         // adds and the number the row's parser hands to SetBlockBySerial. It is empty while
         // unbound.
         return (text = o.InsertedBlock() ? platform::FormatInteger(o.InsertedBlock()->Serial()) : Text(), true);
     },
     [](Ref& o, Typed text) { return (ParseIntegerThen(text, [&](int32_t v) { o.SetBlockBySerial(v); }), true); }},
    RealRow<Ref, kPointX<&Ref::position>, &Ref::SetX, DistanceText, kZeroIfNone>(kxPropBlkRefX, u"PROP_BLKREF_X"),
    RealRow<Ref, kPointY<&Ref::position>, &Ref::SetY, DistanceText, kZeroIfNone>(kxPropBlkRefY, u"PROP_BLKREF_Y"),
    WithoutTypedValue(RealRow<Ref, &Ref::Z, &Ref::SetZ, DistanceText, kZeroIfNone>(kxPropEntZ, u"PROP_ENT_Z")),
    {{kxPropBlkRefScaleX, kPropKindText, 0, u"PROP_BLKREF_SCX"},
     KxPropValue::Float,
     [](const Ref& o, Cells& cells) { return (cells.floatValue = o.scaleX, true); },
     [](Ref& o, const Cells& cells, Cell) { return o.SetScaleX(cells.floatValue); },
     [](const Ref& o, Text& text) { return ScaleText(o, o.scaleX, text); },
     [](Ref& o, Typed text) { // A user block keeps its scales equal.
         // SetScale takes the one typed number for both axes; the Y row is read-only for such a
         // block, so this row is the way to type its scale.
         if (HasUserFlag(o.InsertedBlock()))
             o.SetScale(TypedNumber(text));
         else
             o.SetScaleX(TypedNumber(text));
         return true;
     }},
    RealRow<Ref, &Ref::scaleY, &Ref::SetScaleY, ScaleText, kZeroIfNone>(kxPropBlkRefScaleY, u"PROP_BLKREF_SCY"),
    AngleRow<Ref, &Ref::rotation, &Ref::SetAngle, KxTyped::AlwaysTaken>(kxPropBlkRefAngle, u"PROP_BLKREF_ANGLE"),
    {{kPropBlkRefUnits, kPropKindText, kPropReadOnly, u"PROP_BLKREF_UNIT"},
     KxPropValue::None,
     nullptr,
     nullptr,
     UnitsText},
    {{kPropBlkRefUnitScale, kPropKindText, kPropReadOnly, u"PROP_BLKREF_UNITFAC"},
     KxPropValue::None,
     nullptr,
     nullptr,
     [](const Ref& o, Text& text) {
         // An unbound reference shows a factor of 1.
         return ScaleText(o, o.InsertedBlock() ? o.InsertedBlock()->GetUnitScale() : 1, text);
     }},
    {{0, kPropKindHeader, 0, u"PROP_BLKATT"}},
    ValueRow<Ref, &Ref::scaleX, &Ref::SetScale>(kxPropBlkRefScale),
    ValueRow<Ref, [](const Ref& o) { return o.scaleX == o.scaleY; }>(kxPropBlkRefUniform),
    ValueRow<Ref, &Ref::ShowsAttributes>(kxPropBlkRefHasAttribs),
};
// The rows before the attributes' header.
constexpr int kOwnRows = 10;

// The attribute of a value row (kPropBlkRefFirstAttrib and on), null past the last or while the
// reference does not show its attributes.
KxDbAttrib* AttributeOfRow(const Ref& ref, int propertyId)
{
    // Identifier 30102 gives index 2, so the walk below takes two steps and ends on the third
    // attribute. Identifiers under 30100 give a negative index and belong to no attribute.
    int index = propertyId - kPropBlkRefFirstAttrib;
    if (index < 0 || !ref.ShowsAttributes())
        return nullptr;
    KxDbAttrib* attribute = ref.FirstAttribute();
    while (attribute && index-- > 0)
        attribute = static_cast<KxDbAttrib*>(attribute->Next());
    return attribute;
}

} // namespace block_ref_properties_detail

std::span<const KxPropSpec<KxDbBlockRef>> KxDbBlockRef::PropTable()
{
    // The table is a constant with static storage, so the span stays valid for the whole run.
    return block_ref_properties_detail::kProps;
}

int KxDbBlockRef::GetSubCount() const
{
    using namespace block_ref_properties_detail;
    // With three attributes shown this is 10 + 1 + 3 = 14, the extra one being the attributes'
    // header.
    return ShowsAttributes() ? kOwnRows + 1 + AttributeCount() : kOwnRows;
}

bool KxDbBlockRef::ListProps(int row, KxPropDesc& descriptor) const
{
    using namespace block_ref_properties_detail;
    // GetSubCount counts the header as soon as the block has definitions, even when no attribute
    // has been made yet; the last test then keeps a header with nothing under it from being
    // listed.
    if (row < 0 || row >= GetSubCount() || (row >= kOwnRows && !FirstAttribute()))
        return false;
    if (row > kOwnRows) {
        // Row 10 is the header, so row 11 becomes identifier 30100, the first attribute, and row
        // 12 becomes 30101. AttributeOfRow undoes this same sum, so the two must change together.
        const int propertyId = kPropBlkRefFirstAttrib + (row - kOwnRows - 1);
        const KxDbAttrib* attribute = AttributeOfRow(*this, propertyId);
        if (attribute)
            descriptor.Set(propertyId, kPropKindText, attribute->Tag(), 0);
        return attribute != nullptr;
    }
    // Only rows 0 to 10 get here, the attributes' header included. The result is dereferenced
    // unchecked, so the table must keep a listed row for each of them.
    const KxPropRow& entry = *ListedRow<Ref>(kProps, row);
    // Y is locked for a user block because typing X already sets both scales; an edit of Y alone
    // would make them differ.
    const int switches =
        entry.propertyId == kxPropBlkRefScaleY && HasUserFlag(inserted_) ? kPropReadOnly : entry.switches;
    FillEntityRow(*this, entry, switches, descriptor);
    // Offers the ordinary blocks of the drawing except the one holding this reference. A block
    // that leads back here through other blocks is still offered, and SetBlock refuses it when
    // chosen.
    if (entry.propertyId == kxPropBlkRefBlock)
        if (const KxDbDrawing* drawing = GetDrawing())
            for (KxDbBlock* block = drawing->Blocks().FirstBlock(); block; block = block->NextBlock())
                if (block->Type() == kBlockOrdinary && block != Block())
                    descriptor.AddChoice(block->Serial());
    return true;
}

bool KxDbBlockRef::GetPropText(int propertyId, std::u16string& text) const
{
    using namespace block_ref_properties_detail;
    // The lambda answers for the attribute value rows, whose identifiers are not in the table.
    // When no attribute matches, it leaves the text untouched and answers false.
    return TextByTable<Ref>(kProps, *this, propertyId, text, [&] {
        const KxDbAttrib* attribute = AttributeOfRow(*this, propertyId);
        if (attribute)
            text = attribute->Value();
        return attribute != nullptr;
    });
}

bool KxDbBlockRef::SetPropText(int propertyId, std::u16string_view text)
{
    using namespace block_ref_properties_detail;
    return ParseByTable<Ref>(kProps, *this, propertyId, text, [&] {
        KxDbAttrib* attribute = AttributeOfRow(*this, propertyId);
        if (attribute) {
            // The value goes in first because the geometry is then rebuilt from the attribute's
            // new text.
            attribute->SetValue(text);
            attribute->UpdateGeometry();
        }
        return attribute != nullptr;
    });
}

bool KxDbBlockRef::GetPropValue(int propertyId) const
{
    // There is no fallback for attributes as in GetPropText: their values can be read and set as
    // text only.
    return ReadByTable<KxDbBlockRef>(block_ref_properties_detail::kProps, *this, propertyId);
}

bool KxDbBlockRef::PutPropValue(int propertyId, PropCellKind cell)
{
    // The cell kind tells the row's writer where the value was put; the block row uses it to
    // choose between name and handle.
    return WriteByTable<KxDbBlockRef>(block_ref_properties_detail::kProps, *this, propertyId, cell);
}

} // namespace kx
