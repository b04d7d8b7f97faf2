/*
 * Rewrites the coordinate system that a drawing's layers record once its coordinates have been
 * converted. The new name is looked up once, then given to each layer concerned while its source
 * system is cleared.
 */
#include "app/tables/converted_layer_systems.h"

#include "app/gis/layer_source_system.h"
#include "app/gis/mif_file.h"
#include "app/gis/mif_layer.h"
#include "app/model/engine_api.h"
#include "app/model/table_cursor.h"
#include "app/tables/attribute_table.h"

#include <algorithm>

void RecordConvertedSystem(KxHandle drawing, const std::filesystem::path& systemTable, const std::u16string& definition,
                           const std::vector<KxHandle>& layersLeft)
{
    const std::u16string table = ReadMifSystemTable(systemTable).value_or(u"");
    const std::u16string system =
        definition.empty() ? std::u16string() : Mif::SystemNameOfDefinition(table, definition);
    cTable layer;
    layer.InitLayers();
    for (KxHandle h = layer.First(drawing); h; h = layer.Next(drawing)) {
        cTable record = cTable::AttachLayer(h);
        // Layers that record neither a name nor a source system are skipped, so they do not gain a
        // system here.
        if (std::find(layersLeft.begin(), layersLeft.end(), h) != layersLeft.end() ||
            (cSIG::GetSystemName(h).empty() && GetLayerSourceSystem(record).Empty()))
            continue;
        // An undo step open on the model space takes the layer's description back too.
        EngineApi::kxLayerUndoKeep(h, EngineApi::kxDrwGetFirstObject(drawing, kxRecordBlock));
        // The imported file's system no longer says where the coordinates are.
        SetLayerSourceSystem(record, {});
        // The column texts are read back and passed on as they are, since the description is
        // written with both the system and the columns.
        cSIG::WriteTableDescription(h, system, cSIG::GetColumnsText(h));
    }
}
