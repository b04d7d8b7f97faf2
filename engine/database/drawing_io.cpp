// Loading and saving whole drawings: native files, memory blocks and plug-in formats, with the host's
// progress events and the work that makes a freshly read drawing consistent.
#include "database/drawing.h"

#include "database/block_table.h"
#include "database/drawing_file.h"
#include "database/drawing_io_plugin.h"
#include "database/entity.h"
#include "database/image_table.h"
#include "database/layer_table.h"
#include "database/linetype.h"
#include "database/linetype_table.h"
#include "database/view.h"
#include "database/view_table.h"
#include "foundation/backup_file.h"
#include "foundation/error_box.h"
#include "foundation/host_events.h"
#include "foundation/lang_tables.h"
#include "foundation/path_text.h"
#include "foundation/plugin_list.h"
#include "foundation/vy_stream.h"
#include "platform/core/file_replace.h"
#include "platform/core/native_path.h"
#include "platform/core/outside_file.h"
#include "platform/core/system_error_text.h"
#include "platform/gfx/device_caps.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace kx {

namespace drawing_io_detail {

// FioProgress codes of a whole file.
constexpr int kProgressLoad = 0;
constexpr int kProgressSave = 1;
// The memory form's size test wants room after the last field.
constexpr uint32_t kMemoryMargin = 8;
// Layouts drawn in inches are converted to millimetres on request.

void FileProgress(KxDbDrawing* drawing, int code, int value, std::u16string_view path)
{
    const std::u16string terminated(path);
    FireHostEvent<HostEvent::FioProgress>(static_cast<void*>(drawing), code, value, terminated.c_str());
}

void FireDrawingEvent(KxDbDrawing* drawing, int number)
{
    FireHostEvent<HostEvent::PropChanged>(static_cast<void*>(drawing), number, static_cast<void*>(drawing));
}

// The reader only reports a refused signature, the stream a file refused for what it is (a pipe); the
// user learns of it here, and the caller's buffer (when given) receives the same text.
void TellRefusal(const std::u16string& text, char16_t* errorText)
{
    if (text.empty())
        return;
    if (errorText)
        errorText[text.copy(errorText, kPluginErrorTextSize - 1)] = 0;
    ShowErrorBox(text);
}

void TellReadRefusal(const CVyStream& stream, char16_t* errorText, std::u16string_view path = {})
{
    TellRefusal(stream.OpenRefusal() == platform::OutsideFileRefusal::notOrdinary
                    ? platform::OutsideFileRefusalText(platform::NativePath(path), stream.OpenRefusal())
                    : std::u16string(ReadRefusalText(stream.ResultCode())),
                errorText);
}

// A plug-in opens its file itself, where a pipe would keep it waiting for a writer and a device feed
// it without end: what is not an ordinary file never reaches it, and is told as the native reader
// tells it.
bool MayReachPlugin(std::u16string_view path, char16_t* errorText)
{
    const std::filesystem::path file = platform::NativePath(path);
    if (!platform::IsNoOrdinaryFile(file))
        return true;
    TellRefusal(platform::OutsideFileRefusalText(file, platform::OutsideFileRefusal::notOrdinary), errorText);
    return false;
}

// A native save's failure with the system's reason (a full disk...) in the caller's buffer, which the
// error's text then carries; nothing when no file operation failed.
void TellSaveFailure(std::u16string_view reason, char16_t* errorText)
{
    if (reason.empty() || !errorText)
        return;
    const std::u16string text = u"Enregistrement impossible : " + std::u16string(reason);
    errorText[text.copy(errorText, kPluginErrorTextSize - 1)] = 0;
}

// The file about to be replaced goes to its backup; what to tell the user, once the drawing is saved,
// when it cannot.
std::u16string BackUp(std::u16string_view path)
{
    std::u16string failure;
    if (MakeBackupFile(path, &failure) || failure.empty())
        return {};
    return u"La copie de sauvegarde « " + BackupPathOf(path) + u" » n'a pas pu être faite (" + failure +
        u") : le dessin est enregistré sans elle.";
}

bool IsNative(std::u16string_view extension)
{
    return extension == u"kxd" || extension == u"kxt";
}

template <class Record, class Table, class Visit>
void ForEachRecord(const Table& table, Visit visit)
{
    for (KxDbTableRecord* record = table.First(); record; record = record->NextRecord())
        visit(*static_cast<Record*>(record));
}

// Boundary marks of entities that no hatch of the block uses.
void DropUnusedBoundaryMarks(KxDbBlock& block, const std::vector<const KxDbEntity*>& hatches)
{
    for (KxDbEntity* entity = block.FirstEntity(); entity; entity = entity->NextEntity()) {
        if (entity->IsErased() || !entity->HasFlag(kEntFlagHatchBoundary))
            continue;
        if (std::any_of(hatches.begin(), hatches.end(), [&](const KxDbEntity* h) { return h->UsesBoundary(*entity); }))
            continue;
        entity->SetFlagBits(kEntFlagHatchBoundary, false);
        if (KxDbDrawing* drawing = block.Drawing())
            drawing->MarkModified();
    }
}

// The after-load steps that look at every entity share one walk, since in a drawing of a million
// entities each walk costs about a tenth of the load: the colour list, the entities that find what
// their record named by identifier (hatches their boundary entities, references their block; one
// that cannot is erased), the boundary marks no hatch uses, and the largest entity identifier, which
// it answers.
uint64_t FinishEntities(KxDbDrawing& drawing)
{
    drawing.ResetColorList();
    uint64_t largestId = 0;
    std::vector<const KxDbEntity*> hatches;
    for (KxDbBlock* block = drawing.Blocks().FirstBlock(); block; block = block->NextBlock()) {
        hatches.clear();
        bool hasBoundaryMarks = false;
        for (KxDbEntity* entity = block->FirstEntity(); entity; entity = entity->NextEntity()) {
            // A hatch whose boundary, or a reference whose block (or one that would insert it again),
            // the file lacks goes.
            if (entity->IsLive() && !entity->ResolveReferences())
                entity->Erase(true);
            else if (entity->IsLive() && entity->TypeCode() == kEntHatch)
                hatches.push_back(entity);
            hasBoundaryMarks = hasBoundaryMarks || entity->HasFlag(kEntFlagHatchBoundary);
            largestId = std::max(largestId, entity->id);
            drawing.CollectEntityColors(*entity);
        }
        if (hasBoundaryMarks)
            DropUnusedBoundaryMarks(*block, hatches);
    }
    return largestId;
}

// Layouts whose paper space holds nothing are dropped; the others convert their content to
// millimetres when the host asked for it.
void FinishLayouts(KxDbViewTable& views)
{
    for (bool removed = true; removed;) {
        removed = false;
        for (KxDbView* view = views.FirstView(); view; view = static_cast<KxDbView*>(view->NextRecord())) {
            KxDbBlock* block = view->Block();
            if (view->IsPaperLayout() && block && block->Type() == kBlockPaperSpace && !block->FirstEntity()) {
                const bool wasActive = views.Active() == view;
                views.Remove(view);
                if (wasActive)
                    views.SetActiveRecord(views.First());
                removed = true;
                break;
            }
        }
    }
    for (KxDbView* view = views.FirstView(); view; view = static_cast<KxDbView*>(view->NextRecord())) {
        if (!view->IsPaperLayout() || !view->convertUnits)
            continue;
        view->convertUnits = false;
        if (view->Block())
            view->Block()->ScaleEnts(platform::kMillimetresPerInch, platform::kMillimetresPerInch);
        KxViewState& state = view->State();
        for (CGeRect* window : {&state.requestedWindow, &state.visibleWindow})
            window->Set(window->x1 * platform::kMillimetresPerInch, window->y1 * platform::kMillimetresPerInch,
                        window->x2 * platform::kMillimetresPerInch, window->y2 * platform::kMillimetresPerInch);
    }
}

} // namespace drawing_io_detail

template <class ReadContent>
bool KxDbDrawing::LoadContent(ReadContent read)
{
    // The holder takes the drawing's content while the new one is read, and gives it back on failure.
    KxDbDrawing holder;
    holder.ResetTables(this);
    ExchangeContent(holder);
    // Only what this load reads counts (a paste may have left a count behind).
    danglingDimStyles = 0;
    const bool loaded = read();
    if (loaded)
        FinishLoad();
    else
        ExchangeContent(holder);
    return loaded;
}

bool KxDbDrawing::LoadFile(std::u16string_view path, char16_t* errorText)
{
    using namespace drawing_io_detail;
    bool loaded = false;
    {
        ScopedEventsOff eventsOff;
        const std::u16string previousName = fileName_;
        const bool previousModified = modified_;
        // Pictures linked to the drawing are looked for beside it.
        fileName_ = path.substr(0, kMaxFileNameLength);
        const std::u16string extension = GetFileExt(path);
        FileProgress(this, kProgressLoad, 0, path);
        loaded = LoadContent([&] {
            if (!IsNative(extension))
                return MayReachPlugin(path, errorText) && ImportWithPlugin(*this, extension, path, errorText);
            // A save killed part way may have left its partial file beside the drawing.
            platform::ReplacingFileWrite::RemoveStaleSideFile(path);
            CVyStream stream;
            stream.Init();
            stream.SetFileForm(true);
            stream.SetTextMode(extension == u"kxt");
            const bool read = stream.Open(path, false) && Read(stream);
            stream.Close();
            if (!read)
                TellReadRefusal(stream, errorText, path);
            return read;
        });
        FileProgress(this, kProgressLoad, 1, path);
        if (!loaded)
            fileName_ = previousName;
        // The drawing given back keeps its unsaved changes marked.
        modified_ = !loaded && previousModified;
    }
    FireDrawingEvent(this, kEventDrawingModified);
    return loaded;
}

bool KxDbDrawing::LoadMem(const void* block, uint32_t size)
{
    bool loaded = false;
    {
        ScopedEventsOff eventsOff;
        loaded = LoadContent([&] {
            CVyStream stream;
            stream.Init();
            // The stream only reads: the block is not written to.
            const bool read = block && stream.OpenMemory(size, const_cast<void*>(block)) && Read(stream);
            stream.Close();
            if (read)
                fileName_.clear();
            else
                drawing_io_detail::TellReadRefusal(stream, nullptr);
            return read;
        });
        if (!loaded)
            InitDefaults();
    }
    ClearModified();
    drawing_io_detail::FireDrawingEvent(this, kEventDrawingModified);
    return loaded;
}

bool KxDbDrawing::FinishLoad()
{
    using namespace drawing_io_detail;
    if (!layers_->Active())
        layers_->SetActiveRecord(layers_->First());
    layers_->Sort();
    BindTextStyleFonts();
    ForEachRecord<KxDbLinetype>(*linetypes_, [](KxDbLinetype& linetype) { linetype.BindElements(); });
    if (!linetypes_->Active())
        linetypes_->SetActiveRecord(linetypes_->First());
    ForEachRecord<KxDbImage>(*images_, [](KxDbImage& image) { image.Load(); });
    if (images_->First())
        images_->SetActiveByID(images_->First()->id);

    for (KxDbBlock* block = blocks_->FirstBlock(); block; block = block->NextBlock()) {
        if (block->Name().empty())
            blocks_->MakeUniqueName(block, u"");
        if (!blocks_->Current())
            blocks_->SetActive(block);
    }
    FinishLayouts(*views_);

    const uint64_t largestEntityId = FinishEntities(*this);
    BindTextStyleFonts();
    if (danglingDimStyles > 0) {
        danglingDimStyles = 0;
        ShowWarningBox(std::u16string(GetLangText(u"DIM_STYLE_MISSING")));
    }
    idCounter_ = std::max(largestEntityId, LargestRecordId());
    return true;
}

bool KxDbDrawing::FixUpAfterLoad()
{
    using namespace drawing_io_detail;
    // Text elements of linetypes draw with their styles' fonts, so the styles are bound first.
    BindTextStyleFonts();
    ForEachRecord<KxDbLinetype>(*linetypes_, [](KxDbLinetype& linetype) { linetype.BindElements(); });
    CollectColors();
    layers_->Sort();
    return true;
}

bool KxDbDrawing::SaveFile(std::u16string_view path, const uint8_t* preview, uint32_t previewLength,
                           char16_t* errorText, bool backup)
{
    using namespace drawing_io_detail;
    const std::u16string extension = GetFileExt(path);
    FileProgress(this, kProgressSave, 0, path);
    bool saved = false;
    std::u16string backupFailure;
    if (IsNative(extension)) {
        platform::ReplacingFileWrite target(path);
        CVyStream stream;
        stream.Init();
        stream.SetFileForm(true);
        stream.SetTextMode(extension == u"kxt");
        saved = target.Ready() && stream.Open(target.SidePath(), true) && Write(stream, preview, previewLength);
        stream.Close();
        saved = saved && !stream.Failed();
        // Only now that the new file is whole, and while no other save can take the file.
        if (saved && backup)
            backupFailure = BackUp(target.Target());
        saved = saved && target.Commit();
        if (!saved)
            TellSaveFailure(stream.SystemError() ? platform::SystemErrorText(stream.SystemError())
                                                 : target.FailureReason(),
                            errorText);
    } else {
        saved = ExportWithPlugin(*this, extension, path, preview, previewLength, errorText, [&] {
            if (backup)
                backupFailure = BackUp(path);
        });
    }
    if (saved) {
        ClearModified();
        FireDrawingEvent(this, kEventDrawingModified);
        fileName_ = path.substr(0, kMaxFileNameLength);
        FireDrawingEvent(this, kEventFileNameChanged);
        if (!backupFailure.empty())
            ShowWarningBox(std::move(backupFailure));
    }
    FileProgress(this, kProgressSave, 1, path);
    return saved;
}

uint32_t KxDbDrawing::SaveMem(void* block, uint32_t size)
{
    CVyStream stream;
    stream.Init();
    if (!block || !stream.OpenMemory(size, block))
        stream.OpenMemory(1, nullptr);
    Write(stream);
    stream.Close();
    // A block too small took what fitted; the caller still learns the size it needs.
    if (block && stream.Failed())
        return SaveMem(nullptr, 0);
    return stream.ByteCount() + drawing_io_detail::kMemoryMargin;
}

} // namespace kx
