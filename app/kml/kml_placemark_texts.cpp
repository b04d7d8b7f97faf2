#include "app/kml/kml_placemark_texts.h"

#include "app/model/entity.h"
#include "app/model/line_entities.h"
#include "app/model/symbol_entities.h"
#include "app/model/text_entities.h"
#include "app/tables/attribute_table.h"
#include "app/takeoff/takeoff.h"
#include "platform/core/number_text.h"

namespace kml_placemark_texts_detail {

constexpr int kPolylineCarrier = 102, kReferenceCarrier = 105;
// How far around a polyline's extents its nearby block reference may stand, in drawing units.
constexpr double kNearbyReach = 5;

bool HasAttributeTable(KxHandle layer)
{
    return !cSIG::GetColumnsText(layer).empty();
}

// The block reference whose attributes serve the entity: the nearest reference of the named block
// for a polyline when asked for, else the entity itself when it is a reference; null when none.
KxHandle AttributeCarrier(KxHandle entity, bool nearby, const std::u16string& blockName, KxHandle view)
{
    const int kind = EntityTypeOf(entity);
    if (nearby && kind == kPolylineCarrier)
        return cPline(entity).FindNearestBlockRef(view, blockName, kNearbyReach);
    if (!nearby && kind == kReferenceCarrier)
        return entity;
    return nullptr;
}

std::u16string Measure(double value)
{
    return platform::FormatDoubleW(value, 'f', 3);
}

// The label the row's attribute gives, or empty.
std::u16string AttributeLabel(const KmlRowStyle& row, KxHandle entity, KxHandle view)
{
    const KxHandle layer = cEnt(entity).GetLayer();
    if (HasAttributeTable(layer)) {
        for (int i = 1, count = cSIG::GetColumnCount(layer); i < count; ++i) {
            const std::u16string name = cSIG::GetColumnName(layer, i);
            if (!name.empty() && row.labelAttribute.find(name) != std::u16string::npos)
                return row.labelAttribute + u" : " + cSIG::GetValue(entity, i - 1) + u"\n";
        }
    }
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

// A placemark's name when the row's settings give none: the value of the layer's first column, else
// the object's block (for a reference) or "Objet", with its identifier.
std::u16string DefaultLabel(KxHandle entity)
{
    const KxHandle layer = cEnt(entity).GetLayer();
    if (HasAttributeTable(layer) && cSIG::GetColumnCount(layer) > 1)
        if (std::u16string value = cSIG::GetValue(entity, 0); !value.empty())
            return value;
    const std::u16string what = EntityTypeOf(entity) == kReferenceCarrier ? RefBlockName(cBlockRef(entity)) : u"";
    return (what.empty() ? u"Objet" : what) + u" " + platform::FormatInteger(cEnt(entity).GetId());
}

// What a row that asks for nothing describes: every column of the layer's table, or every attribute
// of a block reference, then the length and the area the object has, or else its place.
std::u16string DefaultAttributeList(KxHandle entity)
{
    std::u16string list;
    const KxHandle layer = cEnt(entity).GetLayer();
    if (HasAttributeTable(layer)) {
        for (int i = 1, count = cSIG::GetColumnCount(layer); i < count; ++i)
            list += cSIG::GetColumnName(layer, i) + u"|";
    } else if (EntityTypeOf(entity) == kReferenceCarrier) {
        cBlockRef reference(entity);
        for (KxHandle a = reference.FirstAttribute(); a; a = reference.NextAttribute())
            list += cAtt(a).GetTag() + u"|";
    }
    const double length = cMetre::EntityLength(entity), area = cMetre::EntityArea(entity);
    if (length > 0)
        list += u"#Longueur|";
    if (area > 0)
        list += u"#Surface|";
    if (length <= 0 && area <= 0)
        list += u"#X|#Y|";
    return list;
}

} // namespace kml_placemark_texts_detail

using namespace kml_placemark_texts_detail;

std::u16string BuildLabel(const KmlRowStyle& row, KxHandle entity, KxHandle view)
{
    // A fixed label names every object that no attribute names, so that it holds on its own too;
    // an object still unnamed is named after its first value or itself.
    const std::u16string label = row.labelAttribute.empty() ? std::u16string() : AttributeLabel(row, entity, view);
    if (!label.empty())
        return label;
    return row.fixedLabel.empty() ? DefaultLabel(entity) : row.fixedLabel;
}

std::u16string BuildDescription(const KmlRowStyle& row, KxHandle entity, KxHandle view)
{
    const std::u16string asked = row.attributeList.empty() ? DefaultAttributeList(entity) : row.attributeList;
    const auto wants = [&](const std::u16string& name) { return asked.find(name + u"|") != std::u16string::npos; };
    std::u16string text;
    const KxHandle layer = cEnt(entity).GetLayer();
    if (HasAttributeTable(layer)) {
        for (int i = 1, count = cSIG::GetColumnCount(layer); i < count; ++i) {
            const std::u16string name = cSIG::GetColumnName(layer, i);
            if (!name.empty() && wants(name))
                text += name + u" : " + cSIG::GetValue(entity, i - 1) + u"\n";
        }
    } else {
        if (asked.empty())
            return {};
        // The row's own attributes follow its settings; the default ones are the reference's own.
        const bool nearby = !row.attributeList.empty() && row.nearbyAttributes;
        if (const KxHandle carrier = AttributeCarrier(entity, nearby, row.attributeBlock, view)) {
            cBlockRef reference(carrier);
            for (KxHandle a = reference.FirstAttribute(); a; a = reference.NextAttribute()) {
                const cAtt attribute(a);
                if (!attribute.GetTag().empty() && wants(attribute.GetTag()))
                    text += attribute.GetTag() + u" : " + attribute.GetValue() + u"\n";
            }
        }
    }
    if (wants(u"#Perimetre"))
        text += u"Perimetre : " + Measure(cMetre::EntityLength(entity)) + u"\n";
    if (wants(u"#Longueur"))
        text += u"Longueur : " + Measure(cMetre::EntityLength(entity)) + u"\n";
    if (wants(u"#Surface"))
        text += u"Surface : " + Measure(cMetre::EntityArea(entity)) + u"\n";
    double x = 0, y = 0, z = 0;
    if (!cEnt(entity).GetInsertion(x, y, z))
        x = y = z = 0;
    for (const auto& [name, value] : {std::pair{u"X", x}, {u"Y", y}, {u"Z", z}})
        if (wants(u"#" + std::u16string(name)))
            text += std::u16string(name) + u" : " + Measure(value) + u"\n";
    return text;
}
