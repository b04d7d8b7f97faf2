// The painters of list values in the property window: colour swatches, lineweight samples, names of
// table records and the texts of enumerated values, for value cells and the in-place list alike.
#include "dialogs/prop_window.h"

#include "database/block.h"
#include "database/drawing.h"
#include "database/entity.h"
#include "database/layer.h"
#include "database/paper_size.h"
#include "database/prop_desc.h"
#include "database/symbol_table.h"
#include "database/table_record.h"
#include "dialogs/lineweight_item.h"
#include "dialogs/prop_button_pictures.h"
#include "foundation/color_resolve.h"
#include "foundation/color_text.h"
#include "foundation/color_value.h"
#include "foundation/lang_tables.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace kx {

namespace prop_value_painters_detail {

constexpr size_t kMaxEnumText = 30;
constexpr size_t kMaxPaperText = 31;

bool IsOneOf(int32_t id, std::initializer_list<int32_t> ids)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The key of a value in a table of (value, key) pairs; none when the value is not listed.
std::u16string_view KeyOf(int32_t value, std::initializer_list<std::pair<int32_t, std::u16string_view>> keys)
{
    // The keys listed below are string literals, so the returned view stays valid after the
    // temporary list is gone.
    for (const auto& [listed, key] : keys)
        if (listed == value)
            return key;
    return {};
}

// Yields a language key, not the text to show; DrawValue looks the text up. An empty key covers
// both a property without enumerated values here and a value outside its range, and DrawValue then
// writes nothing.
std::u16string_view EnumKey(int32_t propertyId, int32_t value)
{
    static constexpr std::u16string_view kUnits[] = {
        u"IU_UNDEF", u"IU_INCH",      u"IU_FEET",   u"IU_MILE",  u"IU_MILLI", u"IU_CENTI", u"IU_METER",
        u"IU_KILOM", u"IU_MICROINCH", u"IU_MILS",   u"IU_YARDS", u"IU_ANGST", u"IU_NANOM", u"IU_MICRON",
        u"IU_DECIM", u"IU_DEKAM",     u"IU_HECTOM", u"IU_GIGAM", u"IU_ASTRO", u"IU_LIGHT", u"IU_PARS"};
    static constexpr std::u16string_view kPointStyles[] = {u"DG_SPT_PIXEL", u"DG_SPT_NONE", u"DG_SPT_PLUS", u"DG_SPT_X",
                                                           u"DG_SPT_TICK"};
    // The value is the index into the array, so the order of the entries matters and the bound
    // must follow their number: 21 units allow 0 to 20, and 4 picks IU_MILLI.
    if (propertyId == 424)
        return value >= 0 && value <= 20 ? kUnits[value] : std::u16string_view();
    if (propertyId == 3107)
        return value >= 0 && value <= 4 ? kPointStyles[value] : std::u16string_view();
    // These values have gaps, so they are looked up as pairs instead of by position; 7, for
    // instance, finds no key.
    if (IsOneOf(propertyId, {3301, 3356}))
        return KeyOf(value,
                     {{0, u"PROP_PLINE_F_BULGE"},
                      {5, u"PROP_PLINE_F_QUAD"},
                      {6, u"PROP_PLINE_F_CUBIC"},
                      {99, u"PROP_PLINE_F_SPLINE"},
                      {101, u"PROP_PLINE_F_ROUND"},
                      {102, u"PROP_PLINE_F_LINQUAD"}});
    if (IsOneOf(propertyId, {3405, 3435, 3454, 3735}))
        return KeyOf(value,
                     {{0, u"PROP_TEXT_LEFBOT"},
                      {1, u"PROP_TEXT_CENBOT"},
                      {2, u"PROP_TEXT_RIGBOT"},
                      {3, u"PROP_TEXT_LEFCEN"},
                      {4, u"PROP_TEXT_CENTER"},
                      {5, u"PROP_TEXT_RIGCEN"},
                      {6, u"PROP_TEXT_LEFTOP"},
                      {7, u"PROP_TEXT_CENTOP"},
                      {8, u"PROP_TEXT_RIGTOP"},
                      {11, u"PROP_TEXT_ALIGNED"},
                      {12, u"PROP_TEXT_FIT"}});
    return {};
}

// The table whose record names a row's values.
const KxDbSymbolTable* NameTable(const KxDbDrawing& drawing, int32_t propertyId)
{
    constexpr int kLayers = 1, kLinetypes = 2, kTextStyles = 3, kDimStyles = 4, kBlocks = 5, kMlineStyles = 8;
    if (IsOneOf(propertyId, {511, 3013}))
        return drawing.TableOfKind(kLayers);
    if (IsOneOf(propertyId, {512, 3014}))
        return drawing.TableOfKind(kLinetypes);
    if (IsOneOf(propertyId, {514, 3401, 3431, 3451, 3481, 3734}))
        return drawing.TableOfKind(kTextStyles);
    if (IsOneOf(propertyId, {515, 4001, 4502}))
        return drawing.TableOfKind(kDimStyles);
    if (IsOneOf(propertyId, {516, 3351}))
        return drawing.TableOfKind(kMlineStyles);
    if (propertyId == 3531)
        return drawing.TableOfKind(kBlocks);
    return nullptr;
}

// The value is the record's serial, not its position in the table. A serial that finds no record
// gives an empty text, so the cell stays blank.
std::u16string RecordName(const KxDbSymbolTable& table, int32_t value, bool blocks)
{
    const KxDbTableRecord* record = table.FindBySerial(value);
    if (!record)
        return {};
    return blocks ? record->Name() : record->GetDisplayName();
}

std::u16string PaperName(int32_t value)
{
    std::u16string name(GetLangText(u"PAPER_CUSTOM").substr(0, kMaxPaperText));
    if (value == kPaperUserDefined)
        return name;
    // An unlisted code ends here with the custom name, so GetPaperSize is asked only for codes in
    // the list.
    const std::vector<int32_t> codes = PaperSizeCodes();
    if (std::find(codes.begin(), codes.end(), value) == codes.end())
        return name;
    KxPaperSize paper;
    GetPaperSize(paper, value);
    return GetPaperSizeName(paper);
}

// The value is a position in the colour list, not a colour, except for the two pick choices, which
// show the mark and a fixed text. The caller supplies the by-layer colour, because which layer
// counts depends on the property.
void DrawColourSwatch(platform::Canvas& dc, const platform::Rect& rect, const KxDbDrawing& drawing, int32_t value,
                      uint32_t byLayerRgb)
{
    // White goes under the 16-pixel swatch column, so the colour is seen against white in a
    // selected row too.
    dc.FillRect({rect.left, rect.top, rect.left + 16, rect.bottom}, platform::Brush::SolidColor(0xFFFFFF));
    // Centres the 10-pixel swatch in the row: with top 0 and bottom 18 the result is (19 - 10) / 2
    // = 4, so the box runs from 4 to 14.
    const int top = rect.top + ((rect.bottom - rect.top + 1) - 10) / 2;
    if (value == kChoicePickColor || value == kChoicePickDrawingColor) {
        if (const auto mark = PropButtonPicture(110))
            dc.Blit({rect.left + 2, top}, *mark, {0, 0, 10, 10});
        dc.TextOut({rect.left + 18, rect.top + 2}, GetLangText(u"PROP_ENT_SELCOLOR"));
        return;
    }
    uint32_t colour = 0;
    const bool listed = ColorAtListPosition(&drawing, value, colour);
    // By-layer takes the colour the caller resolved; other listed colours are resolved here. A
    // position that is not listed leaves a black swatch without text.
    const uint32_t fill = !listed ? 0 : colour == kColorByLayer ? byLayerRgb : ResolveColorRGB(colour, nullptr);
    dc.SelectPen({platform::PenStyle::Solid, 1, 0});
    dc.SelectBrush(platform::Brush::SolidColor(fill & 0xFFFFFF));
    dc.Rectangle({rect.left + 2, top, rect.left + 12, top + 10});
    if (listed)
        dc.TextOut({rect.left + 18, rect.top + 2}, ColorToDisplayText(colour));
}

} // namespace prop_value_painters_detail

// Paints one value, choosing the painter by property id. The background is filled first, so a
// property without a painter, or a window without a drawing, still gets an empty cell in the right
// colour.
void KxPropWindow::DrawValue(const platform::Rect& rect, int32_t propertyId, int32_t value, platform::Canvas& dc,
                             bool selected) const
{
    using namespace prop_value_painters_detail;
    // These four settings are put back at the end for the caller; an early return in between would
    // leave them changed.
    const platform::Color savedText = dc.TextColor();
    const platform::BackgroundMode savedMode = dc.GetBackgroundMode();
    const unsigned savedAlign = dc.TextAlign();
    const std::optional<platform::Region> savedClip = dc.ClipRegion();
    dc.SetTextColor(selected ? colors_.groupText : colors_.text);
    dc.SetBackgroundMode(platform::BackgroundMode::Transparent);
    dc.SetTextAlign(platform::text_align::kLeft);
    dc.SelectFont(font_);
    // Keeps long names inside the cell. Intersecting can only narrow the region, so the saved one
    // has to be selected again afterwards.
    dc.IntersectClipRect(rect);
    dc.FillRect(rect, platform::Brush::SolidColor(selected ? colors_.currentNameCell : colors_.valueCell));

    const KxDbDrawing* drawing = Drawing();
    const KxDbBlock* block = Block();
    // By-layer samples come from the current layer for drawing rows, else from the layer of the
    // first selected entity of the chosen kind.
    const KxDbEntity* first = nullptr;
    // The search stops at the first match. Without one, entityLayer stays null and by-layer entity
    // samples fall back to black and to lineweight 0.
    if (block && kindFilter_ != 0)
        for (const KxEntPtr* member = block->Selection().First(); member && !first; member = member->NextPtr())
            if (kindFilter_ == kSelKindAll || member->entity->TypeCode() == kindFilter_)
                first = member->entity;
    const KxDbSymbolTable* layers = drawing ? drawing->ActiveRecordTable(511) : nullptr;
    const auto* currentLayer = layers ? static_cast<const KxDbLayer*>(layers->Active()) : nullptr;
    const auto* entityLayer = first ? static_cast<const KxDbLayer*>(first->Layer()) : nullptr;
    // Properties 502 and 3004 take the layer's border colour for by-layer, 501 and 3003 its
    // Color().
    auto layerRgb = [](const KxDbLayer* layer, bool border) {
        return layer ? ResolveColorRGB(border ? layer->BorderColor() : layer->Color(), nullptr) : 0u;
    };
    const platform::Point textAt{rect.left + 2, rect.top + 2};

    if (drawing) {
        // The first branch that fits wins. The last two are lookups, where a null table or an
        // empty key means no match, so a new id belongs in just one of the lists.
        if (propertyId == 82) {
            dc.TextOut(textAt, PaperName(value));
        } else if (propertyId == 432 || propertyId == 3016) {
            const KxDbLayer* layer = propertyId == 432 ? currentLayer : entityLayer;
            DrawLineweightItem(rect, dc, *drawing, value, layer ? layer->Lineweight() : 0);
        } else if (IsOneOf(propertyId, {501, 502})) {
            DrawColourSwatch(dc, rect, *drawing, value, layerRgb(currentLayer, propertyId == 502));
        } else if (IsOneOf(propertyId, {3003, 3004})) {
            DrawColourSwatch(dc, rect, *drawing, value, layerRgb(entityLayer, propertyId == 3004));
        } else if (const KxDbSymbolTable* table = NameTable(*drawing, propertyId)) {
            // Property 3531 names blocks, which show Name(); the other tables show
            // GetDisplayName().
            dc.TextOut(textAt, RecordName(*table, value, propertyId == 3531));
        } else if (const std::u16string_view key = EnumKey(propertyId, value); !key.empty()) {
            dc.TextOut(textAt, GetLangText(key).substr(0, kMaxEnumText));
        }
    }

    dc.SelectClipRegion(savedClip);
    dc.SetTextColor(savedText);
    dc.SetBackgroundMode(savedMode);
    dc.SetTextAlign(savedAlign);
}

} // namespace kx
