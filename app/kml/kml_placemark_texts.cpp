/*
 * Builds the name and description of one placemark from what its row asks for. Both look in the
 * attribute table of the entity's layer and can turn to a block reference picked by
 * AttributeCarrier. A label is one attribute or the fixed text, while a description gathers a line
 * for every name found in the row's list, followed by the measures.
 */
#include "app/kml/kml_placemark_texts.h"

#include "app/model/entity.h"
#include "app/model/line_entities.h"
#include "app/model/symbol_entities.h"
#include "app/model/text_entities.h"
#include "app/tables/attribute_table.h"
#include "app/takeoff/takeoff.h"
#include "platform/core/number_text.h"

namespace kml_placemark_texts_detail {

// How far around a polyline's extents its nearby block reference may stand, in drawing units.
constexpr double kNearbyReach = 5;

// The block reference whose attributes serve the entity: the nearest reference of the named block
// for a polyline when asked for, else the entity itself when it is a reference; null when none.
KxHandle AttributeCarrier(KxHandle entity, bool nearby, const std::u16string& blockName, KxHandle view)
{
    // The two cases exclude each other: with nearby set, a block reference does not serve itself
    // and the result is null, as it is for a polyline without nearby.
    const int kind = EntityTypeOf(entity);
    if (nearby && kind == kxEntPolyline)
        return cPline(entity).FindNearestBlockRef(view, blockName, kNearbyReach);
    if (!nearby && kind == kxEntBlockRef)
        return entity;
    return nullptr;
}

std::u16string Measure(double value)
{
    // Three decimals are written even when they are zeros, so 12.5 becomes "12.500".
    return platform::FormatDoubleW(value, 'f', 3);
}

// The label the row's attribute gives, or empty.
std::u16string AttributeLabel(const KmlRowStyle& row, KxHandle entity, KxHandle view)
{
    const TableColumns columns(cEnt(entity).GetLayer());
    if (!columns.Empty()) {
        // Column 0 is left out, and the values count from 0 at column 1, hence the i - 1. The
        // first matching column ends the search.
        for (int i = 1, count = columns.Count(); i < count; ++i) {
            const std::u16string name = columns.Name(i);
            if (!name.empty() && row.labelAttribute.find(name) != std::u16string::npos)
                return row.labelAttribute + u" : " + cSIG::GetValue(entity, i - 1) + u"\n";
        }
    }
    // Also reached when the layer has a table but none of its columns matches, unlike in
    // BuildDescription, where a table rules out the block's attributes.
    const KxHandle carrier = AttributeCarrier(entity, row.nearbyLabel, row.labelBlock, view);
    if (!carrier)
        return {};
    cBlockRef reference(carrier);
    for (KxHandle a = reference.FirstAttribute(); a; a = reference.NextAttribute()) {
        const cAtt attribute(a);
        const std::u16string tag = attribute.GetTag();
        if (!tag.empty() && row.labelAttribute.find(tag) != std::u16string::npos)
            return tag + u" : " + attribute.GetValue();
    }
    return {};
}

} // namespace kml_placemark_texts_detail

using namespace kml_placemark_texts_detail;

std::u16string BuildLabel(const KmlRowStyle& row, KxHandle entity, KxHandle view)
{
    // A fixed label names every object that no attribute names, so that it holds on its own too.
    const std::u16string label = row.labelAttribute.empty() ? std::u16string() : AttributeLabel(row, entity, view);
    return label.empty() ? row.fixedLabel : label;
}

std::u16string BuildDescription(const KmlRowStyle& row, KxHandle entity, KxHandle view)
{
    const std::u16string& asked = row.attributeList;
    if (asked.empty())
        return {};
    // Each name in the list ends with a bar, so searching with the bar keeps "RUE" from matching
    // "RUE_NOM|".
    const auto wants = [&](const std::u16string& name) { return asked.find(name + u"|") != std::u16string::npos; };
    std::u16string text;
    const TableColumns columns(cEnt(entity).GetLayer());
    if (!columns.Empty()) {
        const int count = columns.Count();
        // One value fewer than there are columns, because column 0 is not among them; column i is
        // therefore values[i - 1].
        const std::vector<std::u16string> values = cEnt(entity).GetAttributeValues(static_cast<size_t>(count - 1));
        for (int i = 1; i < count; ++i) {
            const std::u16string name = columns.Name(i);
            if (!name.empty() && wants(name))
                text += name + u" : " + values[static_cast<size_t>(i - 1)] + u"\n";
        }
    } else if (const KxHandle carrier = AttributeCarrier(entity, row.nearbyAttributes, row.attributeBlock, view)) {
        cBlockRef reference(carrier);
        for (KxHandle a = reference.FirstAttribute(); a; a = reference.NextAttribute()) {
            const cAtt attribute(a);
            if (!attribute.GetTag().empty() && wants(attribute.GetTag()))
                text += attribute.GetTag() + u" : " + attribute.GetValue() + u"\n";
        }
    }
    // Perimeter and length are the same measure under two captions, so a list naming both gives
    // two lines with one number.
    if (wants(u"#Perimetre"))
        text += u"Perimetre : " + Measure(cMetre::EntityLength(entity)) + u"\n";
    if (wants(u"#Longueur"))
        text += u"Longueur : " + Measure(cMetre::EntityLength(entity)) + u"\n";
    if (wants(u"#Surface"))
        text += u"Surface : " + Measure(cMetre::EntityArea(entity)) + u"\n";
    double x = 0, y = 0, z = 0;
    // An entity without an insertion point shows 0.000 for the coordinates asked for, whatever the
    // failed call left in the variables.
    if (!cEnt(entity).GetInsertion(x, y, z))
        x = y = z = 0;
    for (const auto& [name, value] : {std::pair{u"X", x}, {u"Y", y}, {u"Z", z}})
        if (wants(u"#" + std::u16string(name)))
            text += std::u16string(name) + u" : " + Measure(value) + u"\n";
    return text;
}
