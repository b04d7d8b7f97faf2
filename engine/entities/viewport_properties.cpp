// The viewport's property table: its rows, their texts and its typed property values.
#include "entities/viewport.h"

#include "database/prop_table.h"
#include "entities/entity_rows.h"
#include "foundation/property_ids.h"

#include <string>

namespace kx {

namespace viewport_properties_detail {

// The number of decimals in the texts of the plain number rows; the angle and switch rows do not
// use it.
constexpr int kNumberPrecision = 5;

using Vport = KxDbViewport;

// Named once so that the rows can take it as a template argument and share one format.
constexpr auto NumberText = DecimalsText<kNumberPrecision>;

// Adapts the base's setter to the object-and-value form the table calls, with the flag fixed to
// true.
void SetScale(Vport& o, double scale)
{
    o.SetViewScale(true, scale);
}
// Here the flag comes last, while SetViewScale takes it first. A bool and a double convert into
// each other silently, so swapped arguments could compile unnoticed.
void SetAngle(Vport& o, double angle)
{
    o.SetViewAngle(angle, true);
}

// Rows shown and typed as plain numbers. The typed put does not serve the view's rows, and neither
// typed get nor put the right and top sides.
constexpr KxPropSpec<Vport> kProps[] = {
    {{0, kPropKindHeader, 0, u"PROP_VPORT"}},
    RealRow<Vport, Through<&Vport::SheetRect, &CGeRect::x1>{}, &Vport::SetLeft, NumberText>(kxPropVportLeft,
                                                                                            u"PROP_VPORT_LEFT"),
    RealRow<Vport, Through<&Vport::SheetRect, &CGeRect::y1>{}, &Vport::SetBottom, NumberText>(kxPropVportBottom,
                                                                                              u"PROP_VPORT_BOTTOM"),
    WithoutTypedValue(RealRow<Vport, Through<&Vport::SheetRect, &CGeRect::x2>{}, &Vport::SetRight, NumberText>(
        kxPropVportRight, u"PROP_VPORT_RIGHT")),
    WithoutTypedValue(RealRow<Vport, Through<&Vport::SheetRect, &CGeRect::y2>{}, &Vport::SetTop, NumberText>(
        kxPropVportTop, u"PROP_VPORT_TOP")),
    RealRow<Vport, Through<&Vport::SheetRect, &CGeRect::Width>{}, &Vport::SetWidth, NumberText>(kxPropVportWidth,
                                                                                                u"PROP_VPORT_WIDTH"),
    RealRow<Vport, Through<&Vport::SheetRect, &CGeRect::Height>{}, &Vport::SetHeight, NumberText>(kxPropVportHeight,
                                                                                                  u"PROP_VPORT_HEIGHT"),
    WithoutTypedPut(RealRow<Vport, kPointX<&Vport::ViewCenter>, &Vport::SetViewCenterX, NumberText>(kxPropVportViewX,
                                                                                                    u"PROP_VPORT_VX")),
    WithoutTypedPut(RealRow<Vport, kPointY<&Vport::ViewCenter>, &Vport::SetViewCenterY, NumberText>(kxPropVportViewY,
                                                                                                    u"PROP_VPORT_VY")),
    WithoutTypedPut(RealRow<Vport, &Vport::ViewScale, SetScale, NumberText>(kxPropVportScale, u"PROP_VPORT_VSCALE")),
    WithoutTypedPut(AngleRow<Vport, &Vport::ViewAngle, SetAngle>(kxPropVportAngle, u"PROP_VPORT_VANGLE")),
    WithoutTypedValue(
        SwitchRow<Vport, &Vport::FixedScale, &Vport::SetFixedScale>(kxPropVportFixedScale, u"PROP_VPORT_FIXSCALE")),
    ValueRow<Vport, &Vport::FrozenCount>(kxPropVportFrozenCount),
};

} // namespace viewport_properties_detail

// The table is a namespace-scope constant, so the returned span stays valid for the whole run of
// the program.
std::span<const KxPropSpec<KxDbViewport>> KxDbViewport::PropTable()
{
    return viewport_properties_detail::kProps;
}

// Counted from the same table that ListProps reads, so a row added there needs no second change
// here.
int KxDbViewport::GetSubCount() const
{
    return ListedRowCount<KxDbViewport>(viewport_properties_detail::kProps);
}

// A kept scale is not typed.
bool KxDbViewport::ListProps(int row, KxPropDesc& descriptor) const
{
    // The row is a position among the listed rows, not a property id. A position without an entry
    // returns false and leaves the descriptor as it was.
    const KxPropRow* entry = ListedRow<KxDbViewport>(viewport_properties_detail::kProps, row);
    if (!entry)
        return false;
    // The scale row becomes read-only while the scale is fixed. This depends on the viewport's
    // state at the time of the call, so it cannot stand in the constant table, and a descriptor
    // filled earlier does not follow a later change of the switch.
    FillEntityRow(*this, *entry, entry->propertyId == kxPropVportScale && FixedScale() ? kPropReadOnly : 0, descriptor);
    return true;
}

bool KxDbViewport::GetPropText(int propertyId, std::u16string& text) const
{
    return TextByTable<KxDbViewport>(viewport_properties_detail::kProps, *this, propertyId, text);
}

// Typed text reaches the frame through the setters named in the table. A width of 12 ends in
// SetWidth(12), which keeps the left side and puts the right one 12 beyond it.
bool KxDbViewport::SetPropText(int propertyId, std::u16string_view text)
{
    return ParseByTable<KxDbViewport>(viewport_properties_detail::kProps, *this, propertyId, text);
}

// Only a bool is returned, so the value itself does not come back through the result.
bool KxDbViewport::GetPropValue(int propertyId) const
{
    return ReadByTable<KxDbViewport>(viewport_properties_detail::kProps, *this, propertyId);
}

// Serves fewer rows than typed text does: the right and top sides and the view's centre, scale and
// angle can be changed through SetPropText but are marked in the table as closed to this call.
bool KxDbViewport::PutPropValue(int propertyId, PropCellKind cell)
{
    return WriteByTable<KxDbViewport>(viewport_properties_detail::kProps, *this, propertyId, cell);
}

} // namespace kx
