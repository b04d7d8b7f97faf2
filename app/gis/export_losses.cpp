/*
 * Keeps on a layer the marks of what its import changed in form, and words the note that warns
 * what an export will write differently. SetLayerSourceForms stores the marks as pairs in the
 * layer's extra data and GetLayerSourceForms reads them back. ExportLossNote joins those marks,
 * checked against the layer's present columns, with what it finds by going through the entities
 * themselves.
 */
#include "app/gis/export_losses.h"

#include "app/model/curve_outline.h"
#include "app/model/drawing_records.h"
#include "app/model/entity.h"
#include "app/model/extra_data.h"
#include "app/model/line_entities.h"
#include "platform/core/number_text.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

const char16_t kArcsAsChordsNote[] =
    u"arcs écrits en segments (cordes à moins de 1 mm de l'arc et de 1/50 000 de son rayon)";

namespace export_losses_detail {

constexpr char16_t kDatesKey[] = u"DATES";
constexpr char16_t kMultipointKey[] = u"MULTIPOINT";

// Only polylines and points can answer true; a polyline does so as soon as one vertex has a Z
// other than 0, below zero included.
bool HasElevation(KxHandle handle)
{
    const cEnt entity(handle);
    if (entity.GetType() == kxEntPolyline) {
        bool raised = false;
        ForEachPolylineVertex(handle, [&](const cVer& vertex) { raised = raised || vertex.GetZ() != 0; });
        return raised;
    }
    double x = 0, y = 0, z = 0;
    return entity.GetType() == kxEntPoint && entity.GetInsertion(x, y, z) && z != 0;
}

// The display names of the layer's columns (the last part of each definition).
std::unordered_set<std::u16string_view> ColumnNames(std::u16string_view columns)
{
    // The set holds views into the caller's text, which must outlive it.
    std::unordered_set<std::u16string_view> names;
    // A definition "003DATE\I\8\DATE" gives "DATE"; one without a backslash gives no name.
    for (std::u16string_view definition : LayerColumnDefinitions(columns))
        if (const size_t slash = definition.rfind(u'\\'); slash != std::u16string_view::npos)
            names.insert(definition.substr(slash + 1));
    return names;
}

} // namespace export_losses_detail

using namespace export_losses_detail;

SourceForms GetLayerSourceForms(const cTable& layer)
{
    const cXData data(layer.GetXDataText());
    SourceForms forms;
    const std::u16string dates = AttributeValueOfStored(data.GetWholeValue(kDatesKey));
    std::vector<std::u16string_view> columns = ListPieces(dates, u',');
    // A comma ends a name: after the last one, no further (empty) name follows.
    if (columns.back().empty())
        columns.pop_back();
    // Copied into strings, since the pieces are views into the local text.
    forms.dateColumns.assign(columns.begin(), columns.end());
    forms.multipoints = !data.GetWholeValue(kMultipointKey).empty();
    return forms;
}

void SetLayerSourceForms(cTable& layer, const SourceForms& forms)
{
    // Starting from the present text keeps the layer's other pairs; the edits reach the layer only
    // through SetXDataText at the end.
    cXData data(layer.GetXDataText());
    std::u16string dates;
    for (const std::u16string& column : forms.dateColumns)
        dates += (dates.empty() ? u"" : u",") + column;
    if (dates.empty())
        data.RemoveKey(kDatesKey);
    else
        data.SetValue(kDatesKey, StoredAttributeValue(dates));
    // Reading back tests only that the value is not empty, so removing the key is what clears the
    // mark.
    if (forms.multipoints)
        data.SetValue(kMultipointKey, u"1");
    else
        data.RemoveKey(kMultipointKey);
    layer.SetXDataText(data.text);
}

std::u16string ExportLossNote(const cTable& layer, const std::vector<KxHandle>& entities)
{
    const SourceForms forms = GetLayerSourceForms(layer);
    std::vector<std::u16string> notes;
    const std::u16string columns = layer.GetXDataValue(u"COL");
    const std::unordered_set<std::u16string_view> names = ColumnNames(columns);
    std::u16string dates;
    // A date column since removed or renamed is not mentioned; the others keep their stored order.
    for (const std::u16string& date : forms.dateColumns)
        if (names.contains(date))
            dates += (dates.empty() ? u"" : u", ") + date;
    if (!dates.empty())
        notes.push_back(u"dates écrites en nombres entiers AAAAMMJJ : " + dates);
    int raised = 0;
    // Null handles are skipped, and each raised entity counts once however many of its vertices
    // are raised.
    for (KxHandle entity : entities)
        raised += entity && HasElevation(entity);
    if (raised > 0)
        notes.push_back(u"altitudes (Z ou M) de " + platform::FormatInteger(raised) + u" objet(s) non écrites");
    if (std::any_of(entities.begin(), entities.end(),
                    [](KxHandle entity) { return entity && EntityTypeOf(entity) != kxEntCircle && HasCurves(entity); }))
        notes.push_back(kArcsAsChordsNote);
    if (forms.multipoints)
        notes.push_back(u"multipoints écrits en points séparés, chacun avec les valeurs de son enregistrement");
    // Two notes A and B give "A ; B"; with none the result stays empty.
    std::u16string note;
    for (const std::u16string& text : notes)
        note += (note.empty() ? u"" : u" ; ") + text;
    return note;
}
