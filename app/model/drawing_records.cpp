/*
 * Finds, adds, copies, describes and counts a drawing's layers, text styles and blocks. Most
 * functions work through a cTable cursor that is first set to a table kind and then placed on a
 * record; the setters that follow write to that record, so this order matters. The
 * select-or-create functions also change the drawing's current layer or style. Layer descriptions
 * are kept as nested pairs in the layer's extra data, and entity counts come from one engine call
 * whose results are kept in a map.
 */
#include "app/model/drawing_records.h"

#include "app/model/engine_properties.h"
#include "app/model/entity.h"
#include "app/model/extra_data.h"
#include "app/model/selectable_entities.h"
#include "app/model/shared_functions.h"

#include <algorithm>
#include <string_view>
#include <vector>

bool HasNoName(const std::u16string& name)
{
    // The name comparison is exact, so "nouveau" counts as a name; the search finds nothing for an
    // empty text as well as for one of spaces alone.
    return name == u"Nouveau" || name.find_first_not_of(u' ') == std::u16string::npos;
}

KxHandle FindNamedObject(KxHandle drawing, const std::u16string& name, int kind)
{
    return EngineApi::kxDrwGetObjectByName(drawing, kind, NonEmptyText(name).c_str());
}

// Colour, linetype and lineweight serve only when the layer is added; a layer found by name keeps
// its own. If adding fails, the cursor is left on null, the current layer stays as it was and the
// result is null.
KxHandle SelectOrCreateLayer(cTable& cursor, KxHandle drawing, const std::u16string& name,
                             const std::u16string& colourText, KxHandle linetype, int lineweight)
{
    cursor.InitLayers();
    KxHandle layer = FindNamedObject(drawing, name, cTable::kLayer);
    if (!layer)
        layer = EngineApi::kxDrwAddLayer(drawing, NonEmptyText(name).c_str(), NonEmptyText(colourText).c_str(),
                                         linetype, lineweight);
    cursor.SetHandle(layer);
    // GetColorValue reads the record the cursor is on, so this has to follow SetHandle.
    cursor.SetRememberedColor(cursor.GetColorValue());
    if (layer)
        PutHandle(drawing, kxPropDrawingCurrentLayer, layer);
    return layer;
}

KxHandle CopyLayerTo(cTable& cursor, KxHandle targetDrawing, KxHandle sourceLayer)
{
    if (!sourceLayer)
        return nullptr;
    const cTable source = cTable::AttachLayer(sourceLayer);
    const std::u16string colour = source.GetColorText();
    cursor.InitLayers();
    cursor.SetHandle(EngineApi::kxDrwAddLayer(
        targetDrawing, NonEmptyText(source.GetName()).c_str(), NonEmptyText(colour).c_str(),
        PropHandle(sourceLayer, kxPropLayerLinetype), PropInt(sourceLayer, kxPropLayerLineweight)));
    // The add call takes only name, colour, linetype and lineweight; the rest is written through
    // the cursor, which must already be on the new layer.
    cursor.SetBorderColorText(colour);
    cursor.SetPrintable(source.IsPrintable());
    cursor.SetComment(source.GetComment());
    return cursor.GetHandle();
}

KxHandle SelectOrCreateTextStyle(cTable& cursor, KxHandle drawing, const std::u16string& name,
                                 const std::u16string& fontFile)
{
    cursor.InitTextStyles();
    KxHandle style = FindNamedObject(drawing, name, cTable::kTextStyle);
    if (!style)
        style = EngineApi::kxDrwAddTextStyle(drawing, NonEmptyText(name).c_str(), fontFile.c_str());
    cursor.SetHandle(style);
    if (style)
        PutHandle(drawing, kxPropDrawingCurrentTextStyle, style);
    return style;
}

// A style already in the target is returned untouched: it gets none of the source's settings and
// does not become current. Only a missing one goes through SelectOrCreateTextStyle and the setters
// below.
KxHandle CopyTextStyleTo(const cTable& sourceStyle, KxHandle targetDrawing)
{
    const std::u16string name = sourceStyle.GetName();
    if (const KxHandle existing = FindNamedObject(targetDrawing, name, cTable::kTextStyle))
        return existing;
    cTable target;
    const KxHandle style = SelectOrCreateTextStyle(target, targetDrawing, name, sourceStyle.GetFontFile());
    target.SetComment(sourceStyle.GetComment());
    target.SetTextHeight(sourceStyle.GetTextHeight());
    target.SetWidthFactor(sourceStyle.GetWidthFactor());
    target.SetObliqueAngle(sourceStyle.GetObliqueAngle());
    target.SetDefaultAngle(sourceStyle.GetDefaultAngle());
    target.SetDefaultAlignment(sourceStyle.GetDefaultAlignment());
    target.SetLineSpacing(sourceStyle.GetLineSpacing());
    target.SetCharSpacing(sourceStyle.GetCharSpacing());
    target.SetUpsideDown(sourceStyle.IsUpsideDown());
    target.SetBackward(sourceStyle.IsBackward());
    return style;
}

int GetLayerSource(const cTable& layer)
{
    return layer.GetSourceKind();
}

void SetLayerSource(cTable& layer, int kind)
{
    layer.SetSourceKind(kind);
}

void WriteLayerTableDescription(cTable& layer, const std::u16string& systemName, const std::u16string& definitions)
{
    cXData data(layer.GetXDataText());
    // The earlier "COL" has to go before the new "SIG" is stored, because a "COL" inside "SIG"
    // also reads as one of the layer's own pairs.
    data.RemoveKey(u"COL");
    cXData description;
    // "SYS" is set ahead of "COL" because LayerSystemName accepts the "SIG" value only when it
    // begins with "SYS=".
    description.SetValue(u"SYS", systemName);
    description.SetValue(u"COL", definitions);
    data.SetValue(u"SIG", description.text);
    layer.SetXDataText(data.text);
}

std::vector<std::u16string_view> LayerColumnDefinitions(std::u16string_view columns)
{
    std::vector<std::u16string_view> definitions = ListPieces(columns, u'|');
    // The piece after the last "|" is dropped, empty or not: "a|b|" gives a and b, while "a|b"
    // gives a alone. pop_back needs at least one piece, so ListPieces must yield one even for an
    // empty text.
    definitions.pop_back();
    return definitions;
}

std::u16string LayerSystemName(const cTable& layer)
{
    const std::u16string description = cXData(layer.GetXDataText()).GetWholeValue(u"SIG");
    const std::u16string prefix = u"SYS=";
    return description.compare(0, prefix.size(), prefix) == 0 ? description.substr(prefix.size()) : u"";
}

int CountLayerEntities(const cTable& layer, KxHandle block)
{
    return LayerEntityCounts(block, std::vector<KxHandle>{layer.GetHandle()}).Of(layer.GetHandle());
}

std::vector<KxHandle> DrawingLayers(KxHandle drawing)
{
    std::vector<KxHandle> layers;
    for (KxHandle layer = EngineApi::kxDrwGetFirstObject(drawing, cTable::kLayer); layer;
         layer = EngineApi::kxDrwGetNextObject(drawing, layer))
        layers.push_back(layer);
    return layers;
}

LayerEntityCounts::LayerEntityCounts(KxHandle drawing, KxHandle block)
    : LayerEntityCounts(block, DrawingLayers(drawing))
{
}

LayerEntityCounts::LayerEntityCounts(KxHandle block, std::vector<KxHandle> layers)
{
    // Null asks for the entities on no layer, which every layer's count takes too.
    layers.push_back(nullptr);
    // The engine call takes two parallel arrays, so counts must have exactly one slot for each
    // layer, the added null included.
    std::vector<int> counts(layers.size(), 0);
    EngineApi::kxBlockCountLayerEnts(block, int(layers.size()), layers.data(), counts.data());
    for (size_t i = 0; i < layers.size(); ++i)
        counts_[layers[i]] = counts[i];
}

// With 5 entities on a layer and 2 under null the answer is 7; a layer that was not counted
// answers 2, and null itself answers 2 because its own count is not added twice. Adding up the
// answers of several layers therefore counts the entities on no layer once per layer.
int LayerEntityCounts::Of(KxHandle layer) const
{
    const auto on = counts_.find(layer);
    const auto none = counts_.find(nullptr);
    return (on == counts_.end() ? 0 : on->second) + (layer && none != counts_.end() ? none->second : 0);
}

void ClearLayerTables(KxHandle drawing)
{
    cTable layers;
    layers.InitLayers();
    for (KxHandle layer = layers.First(drawing); layer; layer = layers.Next(drawing))
        layers.SetSigWindow(0);
}

void ListAttributeBlocks(KxHandle drawing, TaggedLines& list)
{
    list.clear();
    cTable blocks;
    blocks.InitBlocks();
    for (KxHandle b = blocks.First(drawing); b; b = blocks.Next(drawing)) {
        // The spaces are blocks of the same table, so they are passed over here along with blocks
        // that have no attribute definitions.
        if (blocks.IsModelSpace() || blocks.IsPaperSpace() || !blocks.HasAttDefs())
            continue;
        const std::u16string name = blocks.GetName();
        // The first block of a name keeps its line and handle, and later ones are skipped; the
        // comparison is case-sensitive.
        if (std::none_of(list.begin(), list.end(), [&](const auto& line) { return line.first == name; }))
            list.emplace_back(name, b);
    }
}

void ListBlockAttDefs(KxHandle block, TaggedLines& list)
{
    list.clear();
    // Tags are not compared with each other, so two definitions with the same tag give two lines,
    // told apart by their handles.
    for (KxHandle e : SelectableEntities(block, nullptr))
        if (EntityTypeOf(e) == kxEntAttrib)
            list.emplace_back(PropText(e, kxPropAttTag), e);
}
