#include "dialogs/raster_insert_dialogs.h"

#include "commands/window.h"
#include "database/block.h"
#include "database/drawing.h"
#include "database/view.h"
#include "entities/ecw_image.h"
#include "entities/entity_creation.h"
#include "foundation/ecw_reader.h"
#include "foundation/engine_context.h"
#include "foundation/engine_settings.h"
#include "foundation/error_box.h"
#include "foundation/file_choice.h"
#include "foundation/lang_tables.h"
#include "foundation/path_text.h"
#include "foundation/printf_text.h"
#include "terrain/tin_entity.h"

#include <string>

namespace kx {

namespace raster_insert_dialogs_detail {

constexpr double kZoomOut = 0.9;

struct RasterFolder {
    std::u16string folder;
};

// The file chosen, starting in the folder of the drawing's file, as the files that go with a drawing
// lie beside it; for a drawing never saved, in the shared folder (the last folder of the file dialogs
// at first). The shared folder then becomes the chosen file's.
bool ChooseFile(KxWindow& window, std::u16string_view filter, std::u16string_view extension, std::u16string& path)
{
    std::u16string& shared = EngineArea<RasterFolder>().folder;
    if (shared.empty())
        shared = CurrentSettings().lastFolder;
    const KxDbDrawing* drawing = window.GetDrawing();
    std::u16string folder = drawing ? GetFileDir(drawing->FileName(), true) : std::u16string();
    if (folder.empty())
        folder = shared;
    int filterIndex = 1;
    if (!ChooseOpenFile(folder, window.Hwnd(), filter, extension, path, filterIndex))
        return false;
    shared = folder;
    return true;
}

// The view rebuilt and zoomed to the entity with a margin.
void ShowEntity(KxWindow& window, KxDbEntity& entity)
{
    KxDbDrawing* drawing = window.GetDrawing();
    KxDbView* view = window.View();
    drawing->RegenViews(nullptr);
    CGeRect extents;
    if (view && view->State().GetEntityExtents(entity, extents)) {
        window.ZoomRect(extents.x1, extents.y1, extents.x2, extents.y2);
        window.ZoomScale(kZoomOut);
    }
    window.Redraw();
}

void ShowCantOpen(std::u16string_view key, std::u16string_view path)
{
    ShowErrorBox(FormatPrintf(GetLangText(key), {path}));
}

} // namespace raster_insert_dialogs_detail

bool InsertEcwDialog(KxWindow& window)
{
    using namespace raster_insert_dialogs_detail;
    KxDbBlock* block = window.GetBlock();
    std::u16string path;
    if (!block || !ChooseFile(window, GetLangText(u"DG_ECW_FILTER"), u"ecw", path))
        return false;
    if (!EcwReaderReady())
        return false;
    KxDbECW* image = AddEcw(*block, path);
    if (!image) {
        ShowCantOpen(u"ECW_CANTOPEN", path);
        return false;
    }
    block->NotifyEntAdded(image);
    ShowEntity(window, *image);
    return true;
}

bool InsertTinDialog(KxWindow& window)
{
    using namespace raster_insert_dialogs_detail;
    KxDbBlock* block = window.GetBlock();
    std::u16string path;
    if (!block || !ChooseFile(window, GetLangText(u"DG_TIN_FILTER"), u"tin", path))
        return false;
    KxDbTIN* tin = NewTin(*block);
    if (!tin || !tin->LoadFile(path, false)) {
        if (tin)
            block->DeleteEntity(*tin);
        ShowCantOpen(u"TIN_CANTOPEN", path);
        return false;
    }
    block->NotifyEntAdded(tin);
    ShowEntity(window, *tin);
    return true;
}

} // namespace kx
