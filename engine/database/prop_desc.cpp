/*
 * Builds the descriptors that the property window shows as rows. FillPropRow turns a table row
 * into a header or a value row, to which choices can then be added and, for layers, linetypes and
 * styles, sorted by name. Set has to come before both steps, because it empties the choice list
 * and stores the id from which SortChoices finds its table. Choice values are plain integers, such
 * as colour positions, lineweights or record serial numbers.
 */
#include "database/prop_desc.h"

#include "database/dim_style_table.h"
#include "database/drawing.h"
#include "database/entity.h"
#include "database/layer.h"
#include "database/layer_table.h"
#include "database/linetype_table.h"
#include "database/mline_style_table.h"
#include "database/text_style_table.h"
#include "foundation/lang_tables.h"
#include "foundation/property_ids.h"
#include "platform/core/ascii_case.h"

#include <algorithm>

namespace kx {

namespace prop_desc_detail {

// The table whose serial numbers a choice row of this property offers, or null.
const KxDbSymbolTable* ChoiceTable(const KxDbDrawing& drawing, int32_t propertyId)
{
    // A property not named here gets null, and SortChoices then leaves its choices in the order
    // they were added.
    switch (propertyId) {
    case 511:
    case kxPropEntLayer:
        return &drawing.Layers();
    case 512:
    case kxPropEntLinetype:
        return &drawing.Linetypes();
    case 514:
    case 3401:
    case 3431:
    case 3451:
    case 3481:
        return &drawing.TextStyles();
    case 515:
    case 4001:
    case 4502:
        return &drawing.DimStyles();
    case 516:
    case 3351:
        return &drawing.MlineStyles();
    default:
        return nullptr;
    }
}

constexpr int32_t kLineweights[] = {-1, -2, -3, 0,  5,  9,  13,  15,  18,  20,  25,  30,  35, 40,
                                    50, 53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};

} // namespace prop_desc_detail

int32_t ColorListPosition(const KxDbDrawing* drawing, uint32_t color)
{
    if (!drawing)
        return -1;
    const auto& colors = drawing->ColorList();
    // A colour listed twice gives the position of its first entry.
    const auto found = std::find(colors.begin(), colors.end(), color);
    return found == colors.end() ? -1 : int32_t(found - colors.begin());
}

bool ColorAtListPosition(const KxDbDrawing* drawing, int32_t position, uint32_t& color)
{
    if (!drawing || position < 0 || size_t(position) >= drawing->ColorList().size())
        return false;
    color = drawing->ColorList()[size_t(position)];
    return true;
}

void KxPropDesc::SetHeader(std::u16string_view text)
{
    id = 0;
    kind = kPropKindHeader;
    readOnly = 1;
    locked = 0;
    relist = 0;
    choices.clear();
    // A header's text is not split at "//": up to 31 characters of it become the caption as they
    // stand.
    caption.assign(text.substr(0, kMaxCaption));
    help.clear();
}

bool KxPropDesc::Set(int32_t propertyId, int32_t rowKind, std::u16string_view text, int switches)
{
    // Every "//" starts the help text over: the help is what follows the last one.
    const size_t first = text.find(u"//");
    // Without a "//" the search gives npos and the minimum falls to kMaxCaption. The text
    // "Scale//Old//New" gives the caption "Scale" and the help "New".
    caption.assign(text.substr(0, std::min(first, kMaxCaption)));
    help.clear();
    if (first != std::u16string_view::npos) {
        const size_t last = text.rfind(u"//");
        // last + 2 is at most the length of the text, so a text ending in "//" gives an empty help
        // and substr does not throw.
        help.assign(text.substr(last + 2, kMaxHelp));
    }
    id = propertyId;
    kind = rowKind;
    // kPropLocked alone is enough to make the row read-only; callers need not pass both switches.
    readOnly = (switches & (kPropReadOnly | kPropLocked)) ? 1 : 0;
    relist = (switches & kPropRelist) ? 1 : 0;
    locked = (switches & kPropLocked) ? 1 : 0;
    choices.clear();
    return true;
}

void KxPropDesc::SetText(std::u16string_view text)
{
    help.assign(text);
}

void KxPropDesc::SetChoices(std::u16string_view first, std::u16string_view second, std::u16string_view third)
{
    choiceCaptions[0].assign(first.substr(0, kMaxChoiceCaption));
    choiceCaptions[1].assign(second.substr(0, kMaxChoiceCaption));
    choiceCaptions[2].assign(third.substr(0, kMaxChoiceCaption));
}

void KxPropDesc::SetNoYesChoices()
{
    SetChoices(GetLangText(u"PROP_NO"), GetLangText(u"PROP_YES"), {});
}

void KxPropDesc::AddChoice(int32_t value)
{
    // The other methods that add choices go through here, so the limit covers them too.
    if (choices.size() < kMaxChoices)
        choices.push_back(value);
}

void KxPropDesc::AddColorListChoices(const KxDbDrawing* drawing, int32_t pickChoice)
{
    if (drawing)
        for (size_t i = 0; i < drawing->ColorList().size(); ++i)
            AddChoice(int32_t(i));
    AddChoice(pickChoice);
}

void KxPropDesc::AddLineweightChoices()
{
    for (int32_t lineweight : prop_desc_detail::kLineweights)
        AddChoice(lineweight);
}

void KxPropDesc::AddFilteredLayerChoices(const KxDbDrawing& drawing, const KxDbTableRecord* own)
{
    KxDbLayerTable& layers = drawing.Layers();
    std::vector<const KxDbTableRecord*> offered;
    for (const KxDbLayer* layer = layers.FirstInFilter(); layer; layer = layers.NextInFilter(layer))
        offered.push_back(layer);
    // Each extra layer is looked up in the list as it stands by then, so a layer that is both
    // active and `own` is added once. With A and B shown and C in both roles, the choices are A,
    // B, C.
    for (const KxDbTableRecord* extra : {static_cast<const KxDbTableRecord*>(layers.Active()), own})
        if (extra && std::find(offered.begin(), offered.end(), extra) == offered.end())
            offered.push_back(extra);
    for (const KxDbTableRecord* layer : offered)
        AddChoice(layer->Serial());
}

void KxPropDesc::SortChoices(const KxDbDrawing& drawing)
{
    const KxDbSymbolTable* table = prop_desc_detail::ChoiceTable(drawing, id);
    if (!table)
        return;
    // A serial number that names no record sorts after every named one.
    auto nameOf = [table](int32_t serial) -> const KxDbTableRecord* { return table->FindBySerial(serial); };
    // Being stable, the sort keeps the added order among names that compare equal and among serial
    // numbers without a record.
    std::stable_sort(choices.begin(), choices.end(), [&](int32_t a, int32_t b) {
        const KxDbTableRecord* first = nameOf(a);
        const KxDbTableRecord* second = nameOf(b);
        // Two missing records must compare false both ways, or the ordering would contradict
        // itself. If serial 7 names a record and 9 does not, 7 goes before 9 whatever its name.
        if (!first || !second)
            return first != nullptr && second == nullptr;
        return platform::AsciiLowered(first->Name()) < platform::AsciiLowered(second->Name());
    });
}

void FillPropRow(const KxPropRow& row, int switches, KxPropDesc& descriptor)
{
    // The switches given have no effect on a header, since SetHeader sets its own.
    if (row.kind == kPropKindHeader)
        descriptor.SetHeader(GetLangText(row.key));
    else
        descriptor.Set(row.propertyId, row.kind, GetLangText(row.key), switches);
}

} // namespace kx
