// The drawing's typed properties 401 to 599: identity, view colours, units, the active settings and
// records new entities take, the standard records, and the host's values.
#include "database/block.h"
#include "database/block_table.h"
#include "database/dim_style_table.h"
#include "database/drawing.h"
#include "database/layer_table.h"
#include "database/linetype.h"
#include "database/linetype_table.h"
#include "database/mline_style_table.h"
#include "database/prop_table.h"
#include "database/prop_values.h"
#include "database/text_style_table.h"
#include "database/view_table.h"
#include "foundation/color_text.h"
#include "foundation/ge_angle.h"
#include "foundation/handle_text.h"
#include "foundation/host_events.h"
#include "foundation/property_ids.h"

#include <cstring>
#include <string>

namespace kx {

namespace drawing_properties_detail {

// Serves a drawing's typed properties by number through the shared value cells: GetProp leaves the
// answer there, and PutProp takes the new value from them and is told which kind of cell was
// filled. Both first test the identifier by range, for view colours, active records and user
// values, and hand what is left to the rows of PropTable. Standard records are only read by range;
// a put to one goes on to the table, whose rows for them hold no functions. Because the cells are
// shared, a value has to be taken from them before another read fills them again.
constexpr int kFirstProp = kxPropDrawingGuid;

// Both ends are inclusive. GetProp and PutProp subtract the first from an identifier to index
// kViewColorOfProp, so the identifiers between them must stay consecutive and in that array's
// order: 416 gives index 2, kColorForeModel.
enum : int {
    kPropFirstViewColor = kxPropDrawingBackModelColor,
    kPropLastViewColor = kxPropDrawingPaperShadowColor,
};

// The view colours in identifier order from 414.
constexpr KxViewColor kViewColorOfProp[] = {
    kColorBackModel,   kColorBackPaper,   kColorForeModel, kColorForePaper,
    kColorCursorModel, kColorCursorPaper, kColorPaper,     kColorPaperShadow,
};

// The range is half open: with first 10 and count 10 it takes 10 to 19 and refuses 20. Callers
// then index an array by id - first, so count must not exceed that array's size.
bool InRange(int id, int first, int count)
{
    return id >= first && id < first + count;
}

// The colour text of an RGB value into the text cell.
void RgbToPropText(uint32_t value)
{
    std::u16string text;
    // The mask drops the top byte, so a stored 0xFF102030 gives the same text as 0x102030.
    ColorToText(value & 0xFFFFFF, text);
    SetTextCell(text);
}

// An RGB colour from the text cell; palette, by-layer and by-block texts are refused.
bool PropTextToRgb(uint32_t& output)
{
    uint32_t color = 0;
    // Output is written only after both tests pass, so PutProp can hand over the stored colour
    // itself and a refused text leaves it unchanged.
    if (!ParseColorText(false, TextCell(), color) || !IsRgbColor(color))
        return false;
    output = color & 0xFFFFFF;
    return true;
}

// Mask and value are separate so that one walk serves two tests: the same single flag for both
// asks whether it is set, while a field mask with a kind compares the whole field, which also
// works for a kind of 0. The first match in table order wins, and null means that no record
// matches.
KxDbTableRecord* FirstWithFlags(const KxDbSymbolTable& table, uint32_t mask, uint32_t value)
{
    for (KxDbTableRecord* record = table.First(); record; record = record->NextRecord())
        if ((record->Flags() & mask) == value)
            return record;
    return nullptr;
}

// The standard record an identifier of 531 to 539 names, or null.
KxDbTableRecord* StandardRecordOf(const KxDbDrawing& drawing, int id)
{
    constexpr uint32_t kind = kRecordLinetypeKindMask;
    switch (id) {
    case kxPropDrawingStandardLayer:
        return FirstWithFlags(drawing.Layers(), kRecordStandard, kRecordStandard);
    case kxPropDrawingContinuousLinetype:
        return FirstWithFlags(drawing.Linetypes(), kind, uint32_t(KxLinetypeKind::Continuous));
    case kxPropDrawingByLayerLinetype:
        return FirstWithFlags(drawing.Linetypes(), kind, uint32_t(KxLinetypeKind::ByLayer));
    case kxPropDrawingByBlockLinetype:
        return FirstWithFlags(drawing.Linetypes(), kind, uint32_t(KxLinetypeKind::ByBlock));
    case kxPropDrawingStandardTextStyle:
        return FirstWithFlags(drawing.TextStyles(), kRecordStandard, kRecordStandard);
    case kxPropDrawingStandardDimStyle:
        return FirstWithFlags(drawing.DimStyles(), kRecordStandard, kRecordStandard);
    case kxPropDrawingStandardMlineStyle:
        // Multiline styles mark their standard record with a flag of their own, so kRecordStandard
        // would not do here.
        return FirstWithFlags(drawing.MlineStyles(), kRecordStandardMline, kRecordStandardMline);
    case kxPropDrawingModelView:
        // The model view, like model space below, is found by its place and not by a flag: both
        // cases rely on that record staying first in its table.
        return drawing.Views().First();
    case kxPropDrawingModelSpace:
        return drawing.Blocks().First();
    default:
        return nullptr;
    }
}

// Null is allowed and means that no record is active. The text cell is then emptied, so the name
// left by an earlier read cannot be taken for this answer.
void FillRecordCells(const KxDbTableRecord* record)
{
    // The handle cell takes a pointer to a non-const record, while PropTable's read functions
    // reach their records through a const drawing.
    SetObjectHandleCell(const_cast<KxDbTableRecord*>(record));
    SetTextCell(record ? std::u16string_view(record->Name()) : std::u16string_view());
}

// A unit setting: a put outside its range is ignored and still answers true.
template <int32_t KxDrawingUnits::*Setting, int32_t Low, int32_t High>
constexpr KxPropSpec<KxDbDrawing> UnitRow(int32_t id)
{
    // The member and its limits are template arguments, so the put function captures nothing and
    // can itself be a template argument of ValueRow. Both limits are accepted: with 1 and 5, as
    // for lunits, a put of 5 is stored and a put of 6 leaves the old value.
    return ValueRow<KxDbDrawing, Through<&KxDbDrawing::units, Setting>{}, [](KxDbDrawing& drawing, int32_t value) {
        if (value >= Low && value <= High)
            drawing.units.*Setting = value;
    }>(id);
}

} // namespace drawing_properties_detail

// Null means that the identifier names no active record kept here, and callers use that as their
// test before going on to other cases. The current block is not among them: it has its own row in
// PropTable. Only the drawing is const; the table handed out can be changed, and PutProp does so.
KxDbSymbolTable* KxDbDrawing::ActiveRecordTable(int propertyId) const
{
    using namespace drawing_properties_detail;
    switch (propertyId) {
    case kxPropDrawingCurrentLayer:
        return layers_.get();
    case kxPropDrawingCurrentLinetype:
        return linetypes_.get();
    case kxPropDrawingCurrentTextStyle:
        return textStyles_.get();
    case kxPropDrawingCurrentDimStyle:
        return dimStyles_.get();
    case kxPropDrawingCurrentMlineStyle:
        return mlineStyles_.get();
    case kxPropDrawingCurrentView:
        return views_.get();
    default:
        return nullptr;
    }
}

// The table is built at compile time and shared by all drawings, so its functions keep no state
// and get the drawing as an argument. A row that has only a kind states the type of a property
// whose value GetProp or PutProp handles by range. The span stays valid for the whole run, since
// the array is static.
std::span<const KxPropSpec<KxDbDrawing>> KxDbDrawing::PropTable()
{
    using namespace drawing_properties_detail;
    using enum KxPropValue;
    using enum KxColorNumber;
    using D = KxDbDrawing;
    using U = KxDrawingUnits;
    using Cells = PropertyCells;
    using Cell = PropCellKind;
    static constexpr KxPropSpec<D> kProps[] = {
        // Served by range before the table is walked: the view colours, the current and standard
        // records and the first of each ten user values.
        {{kxPropDrawingBackModelColor, 0, 0, nullptr}, Int},
        {{kxPropDrawingBackPaperColor, 0, 0, nullptr}, Int},
        {{kxPropDrawingForeModelColor, 0, 0, nullptr}, Int},
        {{kxPropDrawingForePaperColor, 0, 0, nullptr}, Int},
        {{kxPropDrawingCursorModelColor, 0, 0, nullptr}, Int},
        {{kxPropDrawingCursorPaperColor, 0, 0, nullptr}, Int},
        {{kxPropDrawingPaperColor, 0, 0, nullptr}, Int},
        {{kxPropDrawingPaperShadowColor, 0, 0, nullptr}, Int},
        {{kxPropDrawingCurrentLayer, 0, 0, nullptr}, Handle},
        {{kxPropDrawingCurrentLinetype, 0, 0, nullptr}, Handle},
        {{kxPropDrawingCurrentTextStyle, 0, 0, nullptr}, Handle},
        {{kxPropDrawingCurrentDimStyle, 0, 0, nullptr}, Handle},
        {{kxPropDrawingCurrentMlineStyle, 0, 0, nullptr}, Handle},
        {{kxPropDrawingCurrentView, 0, 0, nullptr}, Handle},
        {{kxPropDrawingStandardLayer, 0, 0, nullptr}, Handle},
        {{kxPropDrawingContinuousLinetype, 0, 0, nullptr}, Handle},
        {{kxPropDrawingByLayerLinetype, 0, 0, nullptr}, Handle},
        {{kxPropDrawingByBlockLinetype, 0, 0, nullptr}, Handle},
        {{kxPropDrawingStandardTextStyle, 0, 0, nullptr}, Handle},
        {{kxPropDrawingStandardDimStyle, 0, 0, nullptr}, Handle},
        {{kxPropDrawingStandardMlineStyle, 0, 0, nullptr}, Handle},
        {{kxPropDrawingModelView, 0, 0, nullptr}, Handle},
        {{kxPropDrawingModelSpace, 0, 0, nullptr}, Handle},
        {{kxPropDrawingUserInt1, 0, 0, nullptr}, Int},
        {{kxPropDrawingUserReal1, 0, 0, nullptr}, Float},
        {{kxPropDrawingUserText1, 0, 0, nullptr}, Text},
        // The table's own rows: identity, units, the settings new entities take and the host's values.
        {{kxPropDrawingGuid, 0, 0, nullptr},
         Text,
         [](const D& d, Cells&) { return (SetTextCell(d.GuidToText()), true); },
         [](D& d, const Cells&, Cell) { return d.GuidFromText(TextCell()); }},
        ValueRow<D, &D::fileName_, &D::SetFileName>(kxPropDrawingFileName),
        ValueRow<D, &D::readOnly, &D::readOnly>(kxPropDrawingReadOnly),
        UnitRow<&U::lunits, 1, 5>(kxPropDrawingLunits),
        UnitRow<&U::luprec, 0, 8>(kxPropDrawingLuprec),
        UnitRow<&U::insunits, 0, 20>(kxPropDrawingInsunits),
        UnitRow<&U::aunits, 0, 4>(kxPropDrawingAunits),
        UnitRow<&U::auprec, 0, 8>(kxPropDrawingAuprec),
        {{kxPropDrawingAngbase, 0, 0, nullptr},
         Float,
         [](const D& d, Cells& cells) { return (cells.floatValue = d.units.angbase, true); },
         [](D& d, const Cells& cells, Cell) { return (d.units.angbase = NormalizeAngle(cells.floatValue), true); }},
        {{kxPropDrawingAngdir, 0, 0, nullptr},
         Bool,
         [](const D& d, Cells& cells) {
             // Both cells are filled, so the direction can be read as a number or as a flag.
             cells.intValue = d.units.angdir;
             return (cells.boolValue = d.units.angdir != 0, true);
         },
         [](D& d, const Cells& cells, Cell cell) {
             // Only these two cells can carry the direction; a put through another kind is refused
             // and changes nothing. The stored value is kept to 0 or 1, so an integer of 5 becomes
             // 1.
             if (cell != Cell::Int && cell != Cell::Bool)
                 return false;
             d.units.angdir = (cell == Cell::Int ? cells.intValue != 0 : cells.boolValue) ? 1 : 0;
             return true;
         }},
        ValueRow<D, Through<&D::units, &U::pointMode>{}, Through<&D::units, &U::pointMode>{}>(kxPropDrawingPointMode),
        ValueRow<D, Through<&D::units, &U::pointSize>{}, Through<&D::units, &U::pointSize>{}>(kxPropDrawingPointSize),
        ValueRow<D, &D::linetypeScale_, &D::SetLinetypeScale>(kxPropDrawingLinetypeScale),
        ValueRow<D, &D::lineweight_, &D::SetLineweight>(kxPropDrawingLineweight),
        ValueRow<D, &D::defaultLineweight_, &D::SetDefaultLineweight>(kxPropDrawingDefaultLineweight),
        ValueRow<D, &D::lineweightScale_, &D::SetLineweightScale>(kxPropDrawingLineweightScale),
        ValueRow<D, &D::lineweightDisplay_, &D::SetLineweightDisplay>(kxPropDrawingLineweightDisplay),
        ValueRow<D, &D::syncLayoutsZoom_, &D::SetSyncLayoutsZoom>(kxPropDrawingSyncLayoutsZoom),
        UnitRow<&U::cmljust, 0, 2>(kxPropDrawingCmljust),
        // A scale outside its range is ignored; the put still answers true.
        {{kxPropDrawingCmlscale, 0, 0, nullptr},
         Float,
         [](const D& d, Cells& cells) { return (cells.floatValue = d.units.cmlscale, true); },
         [](D& d, const Cells& cells, Cell) {
             // Both ends are excluded: 0 and 100000 leave the old scale, and so does a NaN, for
             // which both comparisons are false.
             if (cells.floatValue > 0 && cells.floatValue < 100000)
                 d.units.cmlscale = cells.floatValue;
             return true;
         }},
        ColorTextRow<D, &D::color_, &D::SetColorFromText>(kxPropDrawingColor),
        ColorTextRow<D, &D::borderColor_, &D::SetBorderColorFromText>(kxPropDrawingBorderColor),
        ColorIsRow<D, &D::color_, &D::SetColor, kColorByLayer>(kxPropDrawingColorByLayer),
        ColorIsRow<D, &D::color_, &D::SetColor, kColorByBlock>(kxPropDrawingColorByBlock),
        ColorIsRow<D, &D::borderColor_, &D::SetBorderColor, kColorByLayer>(kxPropDrawingBorderColorByLayer),
        ColorIsRow<D, &D::borderColor_, &D::SetBorderColor, kColorByBlock>(kxPropDrawingBorderColorByBlock),
        ColorNumberRow<D, &D::color_, &D::SetColorIndexed, PaletteIndex>(kxPropDrawingColorIndex),
        ColorNumberRow<D, &D::color_, &D::SetColorIndexed, Rgb>(kxPropDrawingColorRgb),
        ColorNumberRow<D, &D::borderColor_, &D::SetBorderColorIndexed, PaletteIndex>(kxPropDrawingBorderColorIndex),
        ColorNumberRow<D, &D::borderColor_, &D::SetBorderColorIndexed, Rgb>(kxPropDrawingBorderColorRgb),
        {{kxPropDrawingCurrentBlock, 0, 0, nullptr},
         Handle,
         [](const D& d, Cells&) { return (FillRecordCells(d.blocks_->Active()), true); },
         [](D& d, const Cells& cells, Cell cell) {
             // A name that no block has leaves the current block as it is.
             KxDbTableRecord* block = cell == Cell::Text ? d.blocks_->FindByName(TextCell())
                                                         : RecordOfKind(cells.handle, KxObjectType::Block);
             // A block of another drawing is refused, since this drawing's table must not make
             // active a record it does not hold. The cell kind is tested too: otherwise a put
             // through, say, the integer cell would act on whatever handle the cells still held.
             if (!block || block->Drawing() != &d || (cell != Cell::Text && cell != Cell::Handle))
                 return false;
             // The cast relies on how the record was found: by name in the block table, or by a
             // handle asked for as a Block.
             return d.blocks_->SetActive(static_cast<KxDbBlock*>(block));
         }},
        {{kxPropDrawingIdCounter, 0, 0, nullptr},
         Identifier,
         [](const D& d, Cells& cells) {
             cells.identifier = d.idCounter_;
             // The integer cell gets the low 32 bits only: a counter of 0x100000005 reads there as
             // 5. The hexadecimal text is made from the whole counter. The row has no put
             // function.
             cells.intValue = int32_t(uint32_t(d.idCounter_));
             return (SetTextCell(HandleToHex(d.idCounter_)), true);
         }},
        ValueRow<D, &D::comment_, &D::SetComment>(kxPropDrawingComment),
        ValueRow<D, &D::extraDataSize_, &D::SetExtraDataSize>(kxPropDrawingExtraDataSize),
        {{kxPropDrawingExtraData, 0, 0, nullptr},
         Handle,
         [](const D& d, Cells& cells) { return (cells.handle = d.extraData_.get(), true); },
         [](D& d, const Cells& cells, Cell) {
             // The bytes come from the host's address: none to copy from is refused.
             if (d.extraDataSize_ == 0)
                 return true;
             if (!cells.handle)
                 return false;
             // The length is the size set earlier through kxPropDrawingExtraDataSize, so the host
             // must put the size before the data and give an address with at least that many
             // readable bytes.
             std::memcpy(d.extraData_.get(), cells.handle, d.extraDataSize_);
             return true;
         }},
        ValueRow<D, &D::hostValue, &D::hostValue>(kxPropDrawingHostValue),
        ValueRow<D, &D::modified_, &D::SetModified>(kxPropDrawingModified),
    };
    return kProps;
}

// The range tests must come before the table: it lists only the first identifier of each user
// series, and its rows for identifiers served by range have no read function.
bool KxDbDrawing::GetProp(int id) const
{
    using namespace drawing_properties_detail;
    PropertyCells& cells = ValueCells();
    if (id >= kPropFirstViewColor && id <= kPropLastViewColor) {
        const uint32_t color = viewColors[size_t(kViewColorOfProp[id - kPropFirstViewColor])];
        // The integer cell keeps all 32 bits of the stored colour, while the text shows only its
        // low 24.
        cells.intValue = int32_t(color);
        RgbToPropText(color);
        return true;
    }
    // An active-record identifier answers true even when its table has no active record; the host
    // tells that case by the empty cells.
    if (KxDbSymbolTable* table = ActiveRecordTable(id)) {
        FillRecordCells(table->Active());
        return true;
    }
    // The identifiers from the standard layer to model space must stay consecutive for this test.
    // Unlike an active record, a standard one gives only its handle and not its name. The record
    // is searched for at each read, and the answer is true even when none is found.
    if (id >= kxPropDrawingStandardLayer && id <= kxPropDrawingModelSpace) {
        SetObjectHandleCell(StandardRecordOf(*this, id));
        return true;
    }
    // A user series runs on from its first identifier: kxPropDrawingUserInt1 + 3 reads
    // userInts[3], the fourth value.
    if (InRange(id, kxPropDrawingUserInt1, kUserValueCount)) {
        cells.intValue = userInts[size_t(id - kxPropDrawingUserInt1)];
        return true;
    }
    if (InRange(id, kxPropDrawingUserReal1, kUserValueCount)) {
        cells.floatValue = userReals[size_t(id - kxPropDrawingUserReal1)];
        return true;
    }
    if (InRange(id, kxPropDrawingUserText1, kUserValueCount)) {
        SetTextCell(userStrings_[size_t(id - kxPropDrawingUserText1)]);
        return true;
    }
    return ReadByTable(PropTable(), *this, id);
}

// True means that the put was taken, not that the value changed: a unit setting outside its range
// is ignored and still answers true.
bool KxDbDrawing::PutProp(int id, PropCellKind cellKind)
{
    using namespace drawing_properties_detail;
    const PropertyCells& cells = ValueCells();
    if (id >= kPropFirstViewColor && id <= kPropLastViewColor) {
        uint32_t& color = viewColors[size_t(kViewColorOfProp[id - kPropFirstViewColor])];
        if (cellKind == PropCellKind::Int) {
            // An integer is stored whole, top byte included, so GetProp gives back the same
            // number; a text put stores only 24 bits.
            color = uint32_t(cells.intValue);
            return true;
        }
        return cellKind == PropCellKind::Text && PropTextToRgb(color);
    }
    if (KxDbSymbolTable* table = ActiveRecordTable(id)) {
        if (cellKind == PropCellKind::Text)
            return table->SetActiveByName(TextCell());
        // Asking for the table's own kind keeps, for example, a layer's handle from becoming the
        // current linetype. A record that belongs to another drawing is refused as well.
        KxDbTableRecord* record = RecordOfKind(cells.handle, table->Kind());
        if (cellKind != PropCellKind::Handle || !record || record->Drawing() != this)
            return false;
        table->SetActiveRecord(record);
        return true;
    }
    // Each user series reads the cell of its own type without looking at cellKind, so the host has
    // to fill that very cell.
    if (InRange(id, kxPropDrawingUserInt1, kUserValueCount)) {
        userInts[size_t(id - kxPropDrawingUserInt1)] = cells.intValue;
        return true;
    }
    if (InRange(id, kxPropDrawingUserReal1, kUserValueCount)) {
        userReals[size_t(id - kxPropDrawingUserReal1)] = cells.floatValue;
        return true;
    }
    if (InRange(id, kxPropDrawingUserText1, kUserValueCount)) {
        SetUserString(id - kxPropDrawingUserText1, TextCell());
        return true;
    }
    return WriteByTable(PropTable(), *this, id, cellKind);
}

} // namespace kx
