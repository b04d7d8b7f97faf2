// The drawing family's life and files: creating and deleting drawings, filling them from a file or a
// memory block, writing them back, and regenerating their views.
#include "commands/window.h"
#include "database/block.h"
#include "database/drawing.h"
#include "database/recent_files.h"
#include "database/view.h"
#include "database/view_table.h"
#include "dialogs/drawing_open_dialog.h"
#include "dialogs/drawing_save_dialog.h"
#include "dialogs/recent_files_dialog.h"
#include "display/view_raster.h"
#include "engine/api/export_frame.h"
#include "foundation/engine_options.h"
#include "foundation/error_state.h"
#include "foundation/host_events.h"
#include "foundation/lang_tables.h"
#include "foundation/live_objects.h"
#include "foundation/path_text.h"
#include "foundation/plugin_list.h"
#include "platform/core/ascii_case.h"
#include "platform/core/file_system.h"
#include "platform/ui/input.h"
#include "platform/ui/paint.h"

#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

using namespace kx;

namespace drawing_exports_detail {

// Names that ask the user instead of naming a file.
bool AsksForFile(std::u16string_view name)
{
    return name.empty() || name == u"<Dialog>" || name == u"<Recent>";
}

enum class FileToRead { Path, NewDrawing, Cancelled };

// The name itself, or the file the user chooses for a name that asks: the recent-files dialog for
// "<Recent>", the open dialog otherwise. The parent is repainted after the dialog.
FileToRead ChooseFileToRead(std::u16string_view name, KxHandle parentWindow, std::u16string& path)
{
    path = name;
    if (!AsksForFile(name))
        return FileToRead::Path;
    platform::Window* parent = DialogOwner(parentWindow);
    path.clear();
    FileToRead answer = FileToRead::Cancelled;
    if (name == u"<Recent>") {
        const RecentFileChoice choice = ChooseRecentOrOtherFile(path, parent);
        answer = choice == RecentFileChoice::File    ? FileToRead::Path
            : choice == RecentFileChoice::NewDrawing ? FileToRead::NewDrawing
                                                     : FileToRead::Cancelled;
    } else if (ChooseDrawingOpenFile(parent, path)) {
        answer = FileToRead::Path;
    }
    if (platform::IsWindow(parent))
        platform::InvalidateRect(parent, nullptr, true);
    return answer;
}

// The drawing windows that show the drawing now.
std::vector<KxWindow*> WindowsShowing(const KxDbDrawing& drawing)
{
    std::vector<KxWindow*> showing;
    for (void* object : LiveObjectsOf(LiveObjectKind::Window))
        if (auto* window = static_cast<KxWindow*>(object); window->GetDrawing() == &drawing)
            showing.push_back(window);
    return showing;
}

// No window may show one of the drawing's views while the drawing is rebuilt, nor run a command on
// it: each leaves the drawing first, and the window handed over is given its active view afterwards.
class WindowHandOver {
public:
    WindowHandOver(KxDbDrawing& drawing, KxHandle handle) : window_(AsWindow(handle))
    {
        for (KxWindow* showing : WindowsShowing(drawing))
            showing->LeaveDrawing();
        if (window_)
            window_->LeaveDrawing();
    }
    void Attach(const KxDbDrawing& drawing) const
    {
        if (!window_)
            return;
        auto* view = static_cast<KxDbView*>(drawing.Views().Active());
        // The display lists were built before the content was read: built again, the window shows
        // what was read at once, and so does each layout its tab shows.
        for (KxDbView* each = drawing.Views().FirstView(); each; each = each->NextView())
            if (each == view || each->IsPaperLayout())
                each->Regen(nullptr);
        window_->SelectView(view, true);
        platform::SetFocus(window_->Hwnd());
    }

private:
    KxWindow* window_;
};

void FailLoad(std::u16string_view readerText)
{
    if (GetErrorCode() == kErrorNone)
        SetErrorCode(kErrorLoad, readerText);
}

int Load(KxDbDrawing& drawing, std::u16string_view path, KxHandle drawingWindow)
{
    const WindowHandOver window(drawing, drawingWindow);
    // A file that is not there, like one that fails to read, leaves the drawing as it was: the
    // reader gives back what it had taken, and nothing is taken for a file that is not there.
    if (!platform::FileExists(path)) {
        FailLoad(GetLangText(u"BLK_ERR_OPENFILE"));
        window.Attach(drawing);
        return 0;
    }
    char16_t readerText[kPluginErrorTextSize] = {};
    const bool loaded = drawing.LoadFile(path, readerText);
    if (loaded && CurrentOptions().addLoadedFilesToRecent)
        AddRecentFile(path);
    if (!loaded)
        FailLoad(readerText);
    window.Attach(drawing);
    return loaded ? 1 : 0;
}

int Save(KxDbDrawing& drawing, std::u16string_view name, int backup, platform::Window* parent)
{
    if (name.empty()) {
        SetErrorCode(kErrorWrongFileName);
        return 0;
    }
    std::u16string path(name);
    const bool hasName = !drawing.FileName().empty();
    if (name == u"<Origin>" && hasName) {
        path = drawing.FileName();
        backup = 0;
    } else if (name == u"<Origin>" || name == u"<Dialog>") {
        path = drawing.FileName();
        if (!ChooseDrawingSaveFile(path, parent)) {
            SetErrorCode(kErrorUserCancelled);
            return 0;
        }
    }
    const bool backUp = backup && hasName && platform::EqualsIgnoringAsciiCase(path, drawing.FileName());
    // A command's entity in the making is no part of what the user saved: the commands end first.
    for (KxWindow* showing : WindowsShowing(drawing))
        showing->EndRunningCommand();
    std::unique_ptr<uint8_t[]> preview;
    uint32_t previewLength = 0;
    if (auto* view = static_cast<KxDbView*>(drawing.Views().Active())) {
        // The host's events switch is kept as the host left it.
        ScopedEventsOff eventsOff;
        previewLength = MakePreview(*view, preview);
    }
    char16_t writerText[kPluginErrorTextSize] = {};
    const bool newName = path != drawing.FileName();
    const bool saved = drawing.SaveFile(path, preview.get(), previewLength, writerText, backUp);
    if (!saved && GetErrorCode() == kErrorNone)
        SetErrorCode(kErrorSave, writerText);
    // A drawing saved under another name is a file the user will want to open again.
    if (saved && newName) {
        AddRecentFile(path);
        SaveRecentFiles();
    }
    return saved ? 1 : 0;
}

constexpr size_t kMaxTemplateNameLength = 255;

// The memory form the host keeps: the image's length in 4 bytes, the image, and 4 spare bytes (the
// writer wants room after its last byte). The length lets the reader stop at the image's end, so a
// damaged block is refused instead of read past.
constexpr uint32_t kMemoryHeader = 4;

const void* MemoryImage(const void* memory)
{
    return memory ? static_cast<const uint8_t*>(memory) + kMemoryHeader : nullptr;
}

uint32_t MemoryImageSize(const void* memory)
{
    uint32_t size = 0;
    if (memory)
        std::memcpy(&size, memory, kMemoryHeader);
    return size;
}

// The size the host needs; the form is written only into a buffer of at least that size.
uint32_t SaveMemoryImage(KxDbDrawing& drawing, void* buffer, int bufferSize)
{
    const uint32_t needed = drawing.SaveMem(nullptr, 0);
    if (!buffer || bufferSize < 0 || uint32_t(bufferSize) < needed)
        return needed;
    auto* bytes = static_cast<uint8_t*>(buffer);
    // The database's size answer is the image plus the 8 bytes this form spends on its margins.
    drawing.SaveMem(bytes + kMemoryHeader, needed - kMemoryHeader);
    const uint32_t imageSize = needed - 2 * kMemoryHeader;
    std::memcpy(bytes, &imageSize, kMemoryHeader);
    return needed;
}

// A bad drawing handle is recorded as code 2.
KxDbDrawing* CheckedDrawing(KxHandle handle)
{
    KxDbDrawing* drawing = AsDrawing(handle);
    if (!drawing)
        SetErrorCode(kErrorWrongObjectType);
    return drawing;
}

// The exports that read or write files start from a clear error code.
KxDbDrawing* DrawingForFileWork(KxHandle handle)
{
    SetErrorCode(kErrorNone);
    return CheckedDrawing(handle);
}

} // namespace drawing_exports_detail

extern "C" {

KxHandle kxCreateDrawing(void)
{
    auto* drawing = new (std::nothrow) KxDbDrawing;
    if (!drawing)
        return nullptr;
    drawing->InitDefaults();
    SetErrorCode(kErrorNone);
    return ToHandle(drawing);
}

int kxDeleteDrawing(KxHandle handle)
{
    KxDbDrawing* drawing = drawing_exports_detail::CheckedDrawing(handle);
    if (!drawing)
        return 0;
    delete drawing;
    return 1;
}

int kxDrwNew(KxHandle handle, const KxChar* fileName, KxHandle drawingWindow)
{
    KxDbDrawing* drawing = drawing_exports_detail::DrawingForFileWork(handle);
    if (!drawing)
        return 0;
    const drawing_exports_detail::WindowHandOver window(*drawing, drawingWindow);
    drawing->InitDefaults();
    const std::u16string_view name = TextArg(fileName);
    if (!name.empty())
        drawing->SetFileName(name);
    window.Attach(*drawing);
    return 1;
}

int kxDrwLoad(KxHandle handle, const KxChar* fileName, KxHandle parentWindow, KxHandle drawingWindow)
{
    using namespace drawing_exports_detail;
    KxDbDrawing* drawing = drawing_exports_detail::DrawingForFileWork(handle);
    if (!drawing)
        return 0;
    std::u16string path;
    switch (ChooseFileToRead(TextArg(fileName), parentWindow, path)) {
    case FileToRead::Path:
        return Load(*drawing, path, drawingWindow);
    case FileToRead::NewDrawing:
        return kxDrwNewT(handle, u"", u"", drawingWindow);
    case FileToRead::Cancelled:
        break;
    }
    SetErrorCode(kErrorUserCancelled);
    if (KxWindow* window = AsWindow(drawingWindow))
        platform::SetFocus(window->Hwnd());
    return 0;
}

// 1 when the template was read; otherwise an empty drawing is made as by kxDrwNew and the answer is 0.
int kxDrwNewT(KxHandle handle, const KxChar* fileName, const KxChar* templateName, KxHandle drawingWindow)
{
    using namespace drawing_exports_detail;
    KxDbDrawing* drawing = DrawingForFileWork(handle);
    if (!drawing)
        return 0;
    const std::u16string_view given = TextArg(templateName);
    const std::u16string_view name = given.empty() ? std::u16string_view(CurrentOptions().newDrawingTemplate) : given;
    // A longer name is refused rather than cut: cut, it would name another file.
    if (name.empty() || name.size() > kMaxTemplateNameLength) {
        kxDrwNew(handle, fileName, drawingWindow);
        return 0;
    }
    // A template is no file the user opened: it stays off the recent list.
    bool& addToRecent = CurrentOptions().addLoadedFilesToRecent;
    const bool wasAdding = addToRecent;
    addToRecent = false;
    const int loaded = Load(*drawing, TemplatePath(name), drawingWindow);
    addToRecent = wasAdding;
    if (!loaded) {
        kxDrwNew(handle, fileName, drawingWindow);
        return 0;
    }
    drawing->SetFileName(TextArg(fileName));
    drawing->SetComment(u"");
    return 1;
}

int kxDrwLoadMem(KxHandle handle, const void* memory, KxHandle drawingWindow)
{
    KxDbDrawing* drawing = drawing_exports_detail::DrawingForFileWork(handle);
    if (!drawing)
        return 0;
    const drawing_exports_detail::WindowHandOver window(*drawing, drawingWindow);
    if (!drawing->LoadMem(drawing_exports_detail::MemoryImage(memory),
                          drawing_exports_detail::MemoryImageSize(memory))) {
        drawing_exports_detail::FailLoad(u"Can't load from memory");
        return 0;
    }
    window.Attach(*drawing);
    return 1;
}

int kxDrwInsert(KxHandle handle, const KxChar* fileName, int blockMode, KxHandle parentWindow)
{
    using namespace drawing_exports_detail;
    KxDbDrawing* drawing = drawing_exports_detail::DrawingForFileWork(handle);
    if (!drawing)
        return 0;
    if (TextArg(fileName) == u"<Recent>")
        return 0;
    std::u16string path;
    if (ChooseFileToRead(TextArg(fileName), parentWindow, path) != FileToRead::Path) {
        SetErrorCode(kErrorUserCancelled);
        return 0;
    }
    // Block definitions of a drawing read into itself are kept as they are.
    if (platform::EqualsIgnoringAsciiCase(path, drawing->FileName()))
        blockMode = 0;
    char16_t readerText[kPluginErrorTextSize] = {};
    if (!drawing->Insert(path, readerText, blockMode, AsWindow(parentWindow))) {
        FailLoad(readerText);
        return 0;
    }
    drawing->RegenViews(nullptr);
    return 1;
}

int kxDrwSave(KxHandle handle, const KxChar* fileName, int backup, KxHandle parentWindow)
{
    KxDbDrawing* drawing = drawing_exports_detail::DrawingForFileWork(handle);
    if (!drawing)
        return 0;
    return drawing_exports_detail::Save(*drawing, TextArg(fileName), backup, DialogOwner(parentWindow));
}

int kxDrwSaveMem(KxHandle handle, void* buffer, int bufferSize)
{
    KxDbDrawing* drawing = drawing_exports_detail::CheckedDrawing(handle);
    if (!drawing)
        return 0;
    return int(drawing_exports_detail::SaveMemoryImage(*drawing, buffer, bufferSize));
}

int kxDrwSaveExploded(KxHandle handle, const KxChar* fileName, int backup, KxHandle parentWindow)
{
    KxDbDrawing* drawing = AsDrawing(handle);
    if (!drawing)
        return 0;
    KxDbDrawing exploded;
    KxDbDrawing::SaveExploded(*drawing, exploded);
    return kxDrwSave(ToHandle(&exploded), fileName, backup, parentWindow);
}

int kxDrwPurge(KxHandle handle)
{
    return AsDrawing(handle) ? 1 : 0;
}

int kxDrwRegenViews(KxHandle handle, KxHandle entity)
{
    KxDbDrawing* drawing = AsDrawing(handle);
    if (!drawing)
        return 0;
    drawing->RegenViews(AsEntity(entity));
    // Inside a grip event the grips are the engine's to rebuild.
    if (auto* view = static_cast<KxDbView*>(drawing->Views().Active()); view && view->Block() && GripRebuildEnabled())
        view->Block()->Selection().BuildGrips();
    return 1;
}

} // extern "C"
