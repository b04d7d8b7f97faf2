/*
 * Keeps what the dimension kinds share, a style link and a text override, and answers text,
 * colour, lineweight and property requests from them. Setting either one marks the entity for
 * refresh and reports the changed property. The style is a plain pointer to a record found in a
 * drawing's style table, so Relink must rebind it when the entity goes to another drawing. Without
 * a style, the values come from a default set, and part colours and lineweights answer false.
 */
#include "entities/dim.h"

#include "database/dim_style.h"
#include "database/dim_style_table.h"
#include "database/drawing.h"
#include "database/prop_desc.h"
#include "database/text_style.h"
#include "entities/dim_measure_text.h"
#include "entities/dim_rows.h"
#include "entities/entity_rows.h"
#include "foundation/color_value.h"
#include "foundation/number_format.h"
#include "foundation/plain_number.h"
#include "foundation/property_cells.h"
#include "foundation/property_ids.h"
#include "platform/core/number_text.h"

namespace kx {

namespace dim_detail {

constexpr char16_t kDiameterSign = u'\u2205';

// "%%c" in either case becomes the diameter sign; a longer run of percent signs keeps the ones before.
std::u16string WithDiameterSigns(std::u16string_view text)
{
    std::u16string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // Or-ing with 0x20 folds C to c. In "%%%c" the first percent sign is followed by two more
        // and is copied; the match starts at the second, giving one percent sign and the diameter
        // sign.
        if (text[i] == u'%' && i + 2 < text.size() && text[i + 1] == u'%' && (text[i + 2] | 0x20) == u'c') {
            out += kDiameterSign;
            // Together with the loop's own step this passes all three characters.
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Null for an entity outside a drawing, which the two lookups below treat as a style not found.
KxDbDimStyleTable* StylesOf(const KxDbEntity& entity)
{
    KxDbDrawing* drawing = entity.GetDrawing();
    return drawing ? &drawing->DimStyles() : nullptr;
}

// The colour index the style gives a part by its selector's colour bits; none for the entity's own.
int PartColorIndex(const KxDimStyleValues& values, int part)
{
    // Only the low two bits count: kDimPartLine, 5, gives 1 and the dimension line colour;
    // kDimPartExtension, 10, gives 2 and the extension line colour.
    switch (part & 3) {
    case 1:
        return values.dimLineColor;
    case 2:
        return values.extLineColor;
    case 3:
        return values.textColor;
    default:
        return 0;
    }
}

} // namespace dim_detail

KxDbDim::KxDbDim(KxDbBlock* block, uint16_t typeCode, uint64_t objectId) : KxDbEntity(block, typeCode, objectId) {}

void KxDbDim::SetDimStyle(KxDbDimStyle* style)
{
    style_ = style;
    // Runs after the new style is stored, so an override of ApplyStyle sees the new one.
    ApplyStyle();
    MarkRefresh();
    Changed(kxPropDimStyle);
}

bool KxDbDim::SetDimStyleByName(std::u16string_view name)
{
    KxDbDimStyleTable* styles = dim_detail::StylesOf(*this);
    auto* style = styles ? static_cast<KxDbDimStyle*>(styles->FindByName(name)) : nullptr;
    if (!style)
        return false;
    SetDimStyle(style);
    return true;
}

bool KxDbDim::SetDimStyleBySerial(int32_t serial)
{
    KxDbDimStyleTable* styles = dim_detail::StylesOf(*this);
    auto* style = styles ? static_cast<KxDbDimStyle*>(styles->FindBySerial(serial)) : nullptr;
    if (!style)
        return false;
    SetDimStyle(style);
    return true;
}

void KxDbDim::Relink(KxDbDrawing& /*source*/, KxDbDrawing& target)
{
    if (style_) {
        KxDbDimStyleTable& styles = target.DimStyles();
        auto* same = static_cast<KxDbDimStyle*>(styles.FindByName(style_->Name()));
        if (!same) {
            same = styles.Add(style_->Name());
            if (same)
                KxDbDimStyle::CopyValues(*style_, *same);
        }
        // Null when the table refused the new style: the dimension then has no style instead of
        // one from the source drawing.
        style_ = same;
    }
    MarkRefresh();
}

// Measures the text after replacement, as SetTextOverride does: 253 characters with one "%%c"
// shrink to 251 and fit.
bool KxDbDim::OverrideFits(std::u16string_view text)
{
    return dim_detail::WithDiameterSigns(text).size() <= kMaxOverrideLength;
}

bool KxDbDim::SetTextOverride(std::u16string_view text)
{
    // Clearing an override that is already empty must not cause a refresh or a change notice.
    if (text.empty() && override_.empty())
        return true;
    std::u16string kept = dim_detail::WithDiameterSigns(text);
    if (kept.size() > kMaxOverrideLength)
        return false;
    override_ = std::move(kept);
    MarkRefresh();
    Changed(kxPropDimOverride);
    return true;
}

KxDbTableRecord* KxDbDim::MeasuringTextStyle() const
{
    return style_ ? style_->TextStyle() : nullptr;
}

KxDbTableRecord* KxDbDim::StyleRecord() const
{
    return style_;
}

const KxDimStyleValues& KxDbDim::StyleValues() const
{
    // One shared static set, so the returned reference stays valid when there is no style.
    static const KxDimStyleValues defaults;
    return style_ ? style_->values : defaults;
}

std::u16string KxDbDim::ComposedText(std::u16string_view number, std::u16string_view defaultPrefix) const
{
    std::u16string prefix, suffix;
    if (style_)
        style_->GetPrefixSuffix(prefix, suffix);
    if (prefix.empty())
        prefix = defaultPrefix;
    return ComposeDimText(override_, number, prefix, suffix);
}

double KxDbDim::TextHeight() const
{
    return StyleValues().textHeight;
}

// Zero is kept as given; only a negative value asks for the default, so with text height 2.5 a
// tolerance of -1 becomes 1.25.
double KxDbDim::Tolerance(double tolerance) const
{
    return tolerance < 0 ? TextHeight() / 2 : tolerance;
}

bool KxDbDim::PartColor(int part, uint32_t& color) const
{
    if (!style_)
        return false;
    const int index = dim_detail::PartColorIndex(style_->values, part);
    // Outside 1 to 256 the style names no colour for the part, and the caller's colour is left
    // untouched.
    if (index <= 0 || index > 256)
        return false;
    color = IndexColor(index);
    return true;
}

bool KxDbDim::PartLineweight(int part, int& lineweight) const
{
    if (!style_)
        return false;
    // Here -2 means no styled lineweight, whether the part has neither bit, as with arrow and
    // text, or the style itself holds -2.
    int styled = -2;
    if (part & 4)
        styled = style_->values.dimLineWeight;
    else if (part & 8)
        styled = style_->values.extLineWeight;
    if (styled == -2)
        return false;
    lineweight = styled;
    return true;
}

// The style pointer is taken as it is, so a copy bound for another drawing still needs Relink. The
// measured value is not copied.
void KxDbDim::CopyDimFrom(const KxDbDim& source)
{
    dimFlags_ = source.dimFlags_;
    style_ = source.style_;
    SetTextOverride(source.override_);
}

namespace dim_detail {

// The rows of every kind; the kinds list them in their own tables.
constexpr KxPropSpec<KxDbDim> kSharedProps[] = {
    DimStyleRow<KxDbDim>(),
    DimMeasuredRow<KxDbDim>(),
    DimOverrideRow<KxDbDim>(),
    DimElevationRow<KxDbDim>(),
};

} // namespace dim_detail

void KxDbDim::FillStyleRow(KxPropDesc& descriptor) const
{
    const KxDbDrawing* drawing = GetDrawing();
    if (!drawing)
        return;
    for (KxDbTableRecord* record = drawing->DimStyles().First(); record; record = record->NextRecord())
        descriptor.AddChoice(record->Serial());
    descriptor.SortChoices(*drawing);
}

// Takes a null row so that a kind can pass on the result of its own table lookup unchecked.
bool KxDbDim::ListDimRow(const KxPropRow* row, KxPropDesc& descriptor) const
{
    if (!row)
        return false;
    FillEntityRow(*this, *row, row->switches, descriptor);
    // The style row alone needs choices that depend on the drawing, so they are added after the
    // general filling.
    if (row->propertyId == kxPropDimStyle)
        FillStyleRow(descriptor);
    return true;
}

bool KxDbDim::GetDimPropText(int propertyId, std::u16string& text) const
{
    return TextByTable<KxDbDim>(dim_detail::kSharedProps, *this, propertyId, text);
}

bool KxDbDim::SetDimPropText(int propertyId, std::u16string_view text)
{
    return ParseByTable<KxDbDim>(dim_detail::kSharedProps, *this, propertyId, text);
}

bool KxDbDim::GetPropValue(int propertyId) const
{
    return ReadByTable<KxDbDim>(dim_detail::kSharedProps, *this, propertyId);
}

bool KxDbDim::PutPropValue(int propertyId, PropCellKind cell)
{
    return WriteByTable<KxDbDim>(dim_detail::kSharedProps, *this, propertyId, cell);
}

KxDbDimStyle* DimStyleForRecord(KxDbDrawing* drawing, uint64_t id)
{
    if (!drawing)
        return nullptr;
    KxDbDimStyleTable& styles = drawing->DimStyles();
    if (auto* style = static_cast<KxDbDimStyle*>(styles.FindById(id)))
        return style;
    // The first style is the fallback until a standard one turns up: with A, B and a standard
    // style, an unknown identifier gives the standard style; with only A and B it gives A.
    KxDbTableRecord* fallback = styles.First();
    for (KxDbTableRecord* record = styles.First(); record; record = record->NextRecord()) {
        if (record->IsStandard()) {
            fallback = record;
            break;
        }
    }
    // An empty table has nothing to fall back on, so the result is null and nothing is counted.
    if (fallback)
        ++drawing->danglingDimStyles;
    return static_cast<KxDbDimStyle*>(fallback);
}

} // namespace kx
