// The viewport's property table: its rows, their texts and its typed property values.
#include "entities/viewport.h"

#include "database/measure_text.h"
#include "database/prop_table.h"
#include "entities/entity_rows.h"
#include "foundation/number_format.h"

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
constexpr KxPropSpec<Vport> NumberRow(int32_t id, const char16_t* key, const char* name)
{
    return {{id, kPropKindText, 0, key},
            name,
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
    NumberRow<Left, &Vport::SetLeft>(kPropVportLeft, u"PROP_VPORT_LEFT", "kxPropVportLeft"),
    NumberRow<Bottom, &Vport::SetBottom>(kPropVportBottom, u"PROP_VPORT_BOTTOM", "kxPropVportBottom"),
    NoTypedValue(NumberRow<Right, &Vport::SetRight>(kPropVportRight, u"PROP_VPORT_RIGHT", "kxPropVportRight")),
    NoTypedValue(NumberRow<Top, &Vport::SetTop>(kPropVportTop, u"PROP_VPORT_TOP", "kxPropVportTop")),
    NumberRow<Width, &Vport::SetWidth>(kPropVportWidth, u"PROP_VPORT_WIDTH", "kxPropVportWidth"),
    NumberRow<Height, &Vport::SetHeight>(kPropVportHeight, u"PROP_VPORT_HEIGHT", "kxPropVportHeight"),
    NoTypedPut(NumberRow<ViewX, &Vport::SetViewCenterX>(kPropVportViewX, u"PROP_VPORT_VX", "kxPropVportViewX")),
    NoTypedPut(NumberRow<ViewY, &Vport::SetViewCenterY>(kPropVportViewY, u"PROP_VPORT_VY", "kxPropVportViewY")),
    NoTypedPut(NumberRow<Scale, SetScale>(kPropVportScale, u"PROP_VPORT_VSCALE", "kxPropVportScale")),
    {{kPropVportAngle, kPropKindText, 0, u"PROP_VPORT_VANGLE"},
     "kxPropVportAngle",
     KxPropValue::Float,
     [](const Vport& o, Cells& cells) { return (cells.floatValue = o.ViewAngle(), true); },
     nullptr,
     [](const Vport& o, Text& text) {
         return (text = FormatAngle(kAngleUnitOfDrawing, o.GetDrawing(), true, o.ViewAngle()), true);
     },
     [](Vport& o, Typed text) {
         return ParseAngleThen(o, text, [](Vport& vport, double angle) { vport.SetViewAngle(angle, true); });
     }},
    {{kPropVportFixedScale, kPropKindSwitch, 0, u"PROP_VPORT_FIXSCALE"},
     "kxPropVportFixedScale",
     KxPropValue::Bool,
     nullptr,
     nullptr,
     [](const Vport& o, Text& text) { return (text = FlagText(o.FixedScale()), true); },
     [](Vport& o, Typed text) { return ParseIntegerThen(text, [&](int32_t v) { o.SetFixedScale(v != 0); }); }},
    {{kPropVportFrozenCount, 0, 0, nullptr},
     "kxPropVportFrozenCount",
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
    FillEntityRow(*this, *entry, entry->propertyId == kPropVportScale && FixedScale() ? kPropReadOnly : 0, descriptor);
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
