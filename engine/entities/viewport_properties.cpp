// The viewport's property table: its rows, their texts and its typed property values.
#include "entities/viewport.h"

#include "database/measure_text.h"
#include "database/prop_table.h"
#include "entities/entity_rows.h"
#include "foundation/number_format.h"
#include "foundation/property_ids.h"

#include <functional>
#include <string>

namespace kx {

namespace viewport_properties_detail {

constexpr int kNumberPrecision = 5;

using Vport = KxDbViewport;
using Cells = PropertyCells;
using Cell = PropCellKind;
using Text = std::u16string;
using Typed = std::u16string_view;

// A row shown as a plain number and typed as one; the typed get and put serve it too unless the
// row is taken out of them below.
template <double (*Value)(const Vport&), auto Set>
constexpr KxPropSpec<Vport> NumberRow(int32_t id, const char16_t* key)
{
    return {{id, kPropKindText, 0, key},
            KxPropValue::Float,
            [](const Vport& o, Cells& cells) { return (cells.floatValue = Value(o), true); },
            [](Vport& o, const Cells& cells, Cell) { return (std::invoke(Set, o, cells.floatValue), true); },
            [](const Vport& o, Text& text) { return (text = FormatReal(Value(o), kNumberPrecision), true); },
            [](Vport& o, Typed text) { return ParseNumberThen(text, [&](double v) { std::invoke(Set, o, v); }); }};
}

// The typed put does not serve the view's rows, and neither typed get nor put the right and top
// sides.
constexpr KxPropSpec<Vport> NoTypedPut(KxPropSpec<Vport> spec)
{
    spec.write = nullptr;
    return spec;
}

constexpr KxPropSpec<Vport> NoTypedValue(KxPropSpec<Vport> spec)
{
    spec.read = nullptr;
    return NoTypedPut(spec);
}

double Left(const Vport& o)
{
    return o.SheetRect().x1;
}
double Bottom(const Vport& o)
{
    return o.SheetRect().y1;
}
double Right(const Vport& o)
{
    return o.SheetRect().x2;
}
double Top(const Vport& o)
{
    return o.SheetRect().y2;
}
double Width(const Vport& o)
{
    return o.SheetRect().Width();
}
double Height(const Vport& o)
{
    return o.SheetRect().Height();
}
double ViewX(const Vport& o)
{
    return o.ViewCenter().x;
}
double ViewY(const Vport& o)
{
    return o.ViewCenter().y;
}
double Scale(const Vport& o)
{
    return o.ViewScale();
}
void SetScale(Vport& o, double scale)
{
    o.SetViewScale(true, scale);
}

constexpr KxPropSpec<Vport> kProps[] = {
    {{0, kPropKindHeader, 0, u"PROP_VPORT"}},
    NumberRow<Left, &Vport::SetLeft>(kxPropVportLeft, u"PROP_VPORT_LEFT"),
    NumberRow<Bottom, &Vport::SetBottom>(kxPropVportBottom, u"PROP_VPORT_BOTTOM"),
    NoTypedValue(NumberRow<Right, &Vport::SetRight>(kxPropVportRight, u"PROP_VPORT_RIGHT")),
    NoTypedValue(NumberRow<Top, &Vport::SetTop>(kxPropVportTop, u"PROP_VPORT_TOP")),
    NumberRow<Width, &Vport::SetWidth>(kxPropVportWidth, u"PROP_VPORT_WIDTH"),
    NumberRow<Height, &Vport::SetHeight>(kxPropVportHeight, u"PROP_VPORT_HEIGHT"),
    NoTypedPut(NumberRow<ViewX, &Vport::SetViewCenterX>(kxPropVportViewX, u"PROP_VPORT_VX")),
    NoTypedPut(NumberRow<ViewY, &Vport::SetViewCenterY>(kxPropVportViewY, u"PROP_VPORT_VY")),
    NoTypedPut(NumberRow<Scale, SetScale>(kxPropVportScale, u"PROP_VPORT_VSCALE")),
    {{kxPropVportAngle, kPropKindText, 0, u"PROP_VPORT_VANGLE"},
     KxPropValue::Float,
     [](const Vport& o, Cells& cells) { return (cells.floatValue = o.ViewAngle(), true); },
     nullptr,
     [](const Vport& o, Text& text) {
         return (text = FormatAngle(kAngleUnitOfDrawing, o.GetDrawing(), true, o.ViewAngle()), true);
     },
     [](Vport& o, Typed text) {
         return ParseAngleThen(o, text, [](Vport& vport, double angle) { vport.SetViewAngle(angle, true); });
     }},
    {{kxPropVportFixedScale, kPropKindSwitch, 0, u"PROP_VPORT_FIXSCALE"},
     KxPropValue::Bool,
     nullptr,
     nullptr,
     [](const Vport& o, Text& text) { return (text = FlagText(o.FixedScale()), true); },
     [](Vport& o, Typed text) { return ParseIntegerThen(text, [&](int32_t v) { o.SetFixedScale(v != 0); }); }},
    {{kxPropVportFrozenCount, 0, 0, nullptr},
     KxPropValue::Int,
     [](const Vport& o, Cells& cells) { return (cells.intValue = o.FrozenCount(), true); }},
};

} // namespace viewport_properties_detail

std::span<const KxPropSpec<KxDbViewport>> KxDbViewport::PropTable()
{
    return viewport_properties_detail::kProps;
}

int KxDbViewport::GetSubCount() const
{
    return ListedRowCount<KxDbViewport>(viewport_properties_detail::kProps);
}

// A kept scale is not typed.
bool KxDbViewport::ListProps(int row, KxPropDesc& descriptor) const
{
    const KxPropRow* entry = ListedRow<KxDbViewport>(viewport_properties_detail::kProps, row);
    if (!entry)
        return false;
    FillEntityRow(*this, *entry, entry->propertyId == kxPropVportScale && FixedScale() ? kPropReadOnly : 0, descriptor);
    return true;
}

bool KxDbViewport::GetPropText(int propertyId, std::u16string& text) const
{
    return TextByTable<KxDbViewport>(viewport_properties_detail::kProps, *this, propertyId, text);
}

bool KxDbViewport::SetPropText(int propertyId, std::u16string_view text)
{
    return ParseByTable<KxDbViewport>(viewport_properties_detail::kProps, *this, propertyId, text);
}

bool KxDbViewport::GetPropValue(int propertyId) const
{
    return ReadByTable<KxDbViewport>(viewport_properties_detail::kProps, *this, propertyId);
}

bool KxDbViewport::PutPropValue(int propertyId, PropCellKind cell)
{
    return WriteByTable<KxDbViewport>(viewport_properties_detail::kProps, *this, propertyId, cell);
}

} // namespace kx
