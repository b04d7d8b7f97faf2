/*
 * Lists a drawing's images in a grid with a preview, and lets the user add, acquire, delete,
 * reload, unload and embed them. The grid rows only refer to the drawing's images, so operations
 * that change the image table or an image end by refilling the grid. The table's active image
 * links the parts: clicking a row makes it active, the preview paints it, and a refill selects its
 * row again. Insertion itself is left to the caller, who learns of it from the dialog's result.
 */
#include "dialogs/images_dialog.h"

#include "database/drawing.h"
#include "database/image.h"
#include "database/image_table.h"
#include "dialogs/dialog_conventions.h"
#include "dialogs/dialog_place.h"
#include "dialogs/preview_dialog_box.h"
#include "dialogs/scanned_images.h"
#include "entities/image_ref_users.h"
#include "foundation/app_name.h"
#include "foundation/dialog_item_format.h"
#include "foundation/engine_context.h"
#include "foundation/file_choice.h"
#include "foundation/image_filters.h"
#include "foundation/lang_tables.h"
#include "foundation/printf_text.h"
#include "foundation/vy_dib.h"
#include "platform/core/ascii_case.h"
#include "platform/core/message_box.h"
#include "platform/gfx/canvas.h"
#include "platform/ui/button.h"
#include "platform/ui/control_drawing.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/input.h"
#include "platform/ui/menu.h"
#include "platform/ui/paint.h"
#include "platform/ui/window.h"

#include <algorithm>
#include <cmath>

namespace kx {

namespace images_dialog_detail {

namespace id = images_dialog_id;

// These values index kColumns and are also the column numbers the grid hands to the row methods,
// so the order here and in kColumns must stay the same.
enum Column : int32_t { kName = 0, kStatus, kFileSize, kImageSize, kRefs, kPath };
constexpr int kHelpTopic = 20;
constexpr uint32_t kKilobyte = 1024;
constexpr int kMargin = 6;
constexpr int kButtonsBelowPreview = 16;
constexpr int kButtonGap = 2;
constexpr int kGroupGap = 10; // before "Insert"
// At least 400 pixels counting both edges (right - left + 1).
constexpr platform::Size kMinimumSize{399, 399};

// The grid's pop-up menu.
enum MenuChoice : int {
    kMenuInsert = 1,
    kMenuReload = 2,
    kMenuUnload = 3,
    kMenuDelete = 4,
    kMenuExit = 5,
    kMenuEmbed = 11
};

struct ColumnSpec {
    const char16_t* key;
    int width;
};
// One entry for each Column value, in that order: a language key for the header and a starting
// width.
constexpr ColumnSpec kColumns[] = {{u"DG_IMG_H_NAME", 150},  {u"DG_IMG_H_STATUS", 100}, {u"DG_IMG_H_FSIZE", 100},
                                   {u"DG_IMG_H_ISIZE", 100}, {u"DG_IMG_H_REFS", 50},    {u"DG_IMG_H_PATH", 250}};

// The folder the image file dialog used last, kept while the engine runs.
struct ImagesDialogMemory {
    std::u16string folder;
};

// The order of the tests matters: a blank image is reported as created whatever its flags say, and
// the loaded flag counts only when the found flag is set too.
std::u16string StatusText(const KxDbImage& image)
{
    if (image.IsBlank())
        return DialogText(u"DG_IMG_CREATED");
    if (image.Flags() & kImageFound)
        return DialogText(image.Flags() & kImageLoaded ? u"DG_IMG_LOADED" : u"DG_IMG_UNLOADED");
    return DialogText(u"DG_IMG_NOTFOUND");
}

// Shared by the dialog's handlers. It belongs to ImagesDialog and outlives the window, so the
// grid's callbacks can hold a reference to it and the column widths can still be read after
// closing.
struct ImagesState {
    KxDbDrawing& drawing;
    CVyCtrlGrid grid;
    DialogPlace place{"DGIMG"};
};

// Null when the grid has no current row, which callers must check. The cast holds because Fill
// adds rows of this one kind only.
KxDbImage* CurrentImage(ImagesState& s)
{
    return s.grid.currentRow ? static_cast<CImgRow*>(s.grid.currentRow)->image : nullptr;
}

// With a null image the path is cleared but the table's active image is left as it was.
void ShowImage(platform::Window* dialog, KxDbImage* image)
{
    if (image)
        image->MakeActive();
    platform::SetDialogItemText(dialog, id::Path, image ? image->FileName() : std::u16string());
    platform::InvalidateRect(platform::GetDialogItem(dialog, id::Preview), nullptr, true);
}

// Rebuilds all rows from the image table. Row pointers taken before this call are dead afterwards,
// while image pointers stay usable, as the images belong to the drawing. The sort order also goes
// back to names, ascending, whatever column the user had sorted by.
void Fill(platform::Window* dialog, ImagesState& s)
{
    CVyCtrlGrid& grid = s.grid;
    grid.DeleteAllRows();
    s.drawing.MarkUsedObjects();
    CVyTRow* active = nullptr;
    for (KxDbImage* image = s.drawing.Images().FirstImage(); image;
         image = static_cast<KxDbImage*>(image->NextRecord())) {
        CVyTRow* row = grid.rows.Emplace<CImgRow>(*image);
        // Rows are put straight into the grid's row list, so the count has to be raised by hand.
        ++grid.rowCount;
        if (image == s.drawing.Images().Active())
            active = row;
    }
    grid.sortColumn = kName;
    grid.sortAscending = true;
    grid.Rebuild();
    grid.Sort();
    // The row was noted by pointer, not by position, so sorting beforehand does not lose it. It is
    // null when no image is active.
    grid.SelectRow(active);
    ShowImage(dialog, active ? static_cast<CImgRow*>(active)->image : nullptr);
}

void ShowCantOpen(platform::Window* dialog, std::u16string_view path)
{
    platform::MessageBoxRequest request;
    request.owner = dialog;
    request.text = FormatPrintf(GetLangText(u"APP_CANT_OPEN_FILE"), {path});
    request.caption = GetAppNames().appName;
    request.icon = platform::MessageIcon::Error;
    platform::ShowMessageBox(request);
}

// The picture file the user chose; false when cancelled.
bool ChooseImageFile(platform::Window* dialog, std::u16string& path)
{
    std::u16string& folder = EngineArea<ImagesDialogMemory>().folder;
    int filterIndex = 1;
    return ChooseOpenFile(folder, dialog, GetImageOpenFilter(), u"bmp", path, filterIndex);
}

// A file that gives no picture adds nothing: an image without pixels could not be placed.
void Add(platform::Window* dialog, ImagesState& s)
{
    std::u16string path;
    if (!ChooseImageFile(dialog, path))
        return;
    KxDbImageTable& images = s.drawing.Images();
    // The table takes the image before it is known whether the file gives a picture, so a failure
    // has to be undone: an entry that did not load is removed again before the message is shown.
    KxDbImage* image = images.Add(u"", path);
    if (!image || !(image->Flags() & kImageLoaded)) {
        if (image)
            images.Remove(image);
        ShowCantOpen(dialog, path);
        return;
    }
    // Must precede Fill, which selects the row of the active image; the new image thus ends up
    // selected and in the preview.
    image->MakeActive();
    Fill(dialog, s);
}

void Delete(platform::Window* dialog, ImagesState& s)
{
    KxDbImage* image = CurrentImage(s);
    if (!image)
        return;
    // An unused image goes without a question. One still in use needs a Yes, because its
    // references are erased with it.
    if (image->useCount > 0) {
        platform::MessageBoxRequest request;
        request.owner = dialog;
        request.text = DialogText(u"DG_IMG_CANT_DEL");
        request.caption = GetAppNames().appName;
        request.icon = platform::MessageIcon::Question;
        request.buttons = platform::MessageButtons::YesNo;
        if (platform::ShowMessageBox(request) != platform::MessageAnswer::Yes)
            return;
    }
    // References go before the image, so none is left pointing at a removed one. The grid row
    // still refers to that image until Fill replaces it, so nothing should use the row in between.
    EraseImageRefs(s.drawing, image);
    s.drawing.Images().Remove(image);
    s.drawing.MarkModified();
    Fill(dialog, s);
}

void Reload(platform::Window* dialog, ImagesState& s)
{
    KxDbImage* image = CurrentImage(s);
    if (!image)
        return;
    // Only an image that is loaded and not embedded is read again from its own file without
    // asking. An embedded or unloaded image, or one whose file no longer loads, leads to the file
    // dialog instead, which starts with the present file name.
    const bool fromFile = !image->IsEmbedded() && (image->Flags() & kImageLoaded);
    if (!fromFile || !image->Load()) {
        std::u16string path = image->FileName();
        if (!ChooseImageFile(dialog, path))
            return;
        image->SetFileName(path);
        // The picture now comes from the chosen file, so the embedded flag is taken off; the other
        // flags keep their values.
        image->SetFlags(image->Flags() & ~uint32_t(kImageEmbedded));
        if (!image->Load()) {
            ShowCantOpen(dialog, path);
            // The new file name and flags stay even though loading failed, so the grid is refilled
            // to show them. The references are not regenerated on this path.
            Fill(dialog, s);
            return;
        }
    }
    RegenImageRefs(s.drawing, image);
    Fill(dialog, s);
}

void Unload(platform::Window* dialog, ImagesState& s)
{
    if (KxDbImage* image = CurrentImage(s)) {
        image->Unload();
        // The references are regenerated after the picture is gone, so that they are rebuilt from
        // the image's unloaded state.
        RegenImageRefs(s.drawing, image);
        Fill(dialog, s);
    }
}

void PaintPreview(const platform::DrawItemInfo& item, ImagesState& s)
{
    // Painted before any test, so an image without a picture leaves a plain background and not the
    // remains of the last one.
    item.canvas->FillRect(item.rect, platform::Brush::SolidColor(platform::kWindowFace));
    const auto* image = static_cast<const KxDbImage*>(s.drawing.Images().Active());
    const CVyDib* picture = image ? image->Picture() : nullptr;
    if (!picture || picture->Width() <= 0 || picture->Height() <= 0)
        return;
    // The smaller ratio keeps the whole picture visible in its proportions. In a 200 x 160 area a
    // 400 x 200 picture has ratios 0.5 and 0.8; 0.5 gives 200 x 100, placed 0 from the left and 30
    // from the top. Pictures smaller than the area are enlarged the same way.
    const double scale =
        std::min(double(item.rect.Width()) / picture->Width(), double(item.rect.Height()) / picture->Height());
    const int w = int(std::lround(picture->Width() * scale));
    const int h = int(std::lround(picture->Height() * scale));
    const int left = item.rect.left + (item.rect.Width() - w) / 2;
    const int top = item.rect.top + (item.rect.Height() - h) / 2;
    item.canvas->DrawDib({left, top, left + w, top + h}, picture->View(), {0, 0, picture->Width(), picture->Height()});
}

// The preview keeps its size in the top right corner with the buttons in a column under it; the
// path runs along the bottom (beside the buttons when they reach down to it); the grid takes the rest.
void Layout(platform::Window* dialog, ImagesState& s)
{
    // Resizing can ask for a layout before Init has created the grid; Init calls this again once
    // it has.
    if (!s.grid.hwnd)
        return;
    const platform::Rect client = platform::GetClientRect(dialog);
    platform::Window* preview = platform::GetDialogItem(dialog, id::Preview);
    const platform::Rect previewRect = platform::GetWindowRect(preview);
    const int previewLeft = client.Width() - kMargin - previewRect.Width();
    platform::MoveWindow(preview, previewLeft, kMargin, previewRect.Width(), previewRect.Height());
    int y = kMargin + previewRect.Height() + kButtonsBelowPreview;
    // The order of this list is the order of the buttons from top to bottom, and the extra gap
    // falls before Insert.
    for (int item : {id::Add, id::Scan, id::Delete, id::Reload, id::Unload, id::Insert, id::Close, id::Help}) {
        if (item == id::Insert)
            y += kGroupGap;
        platform::Window* button = platform::GetDialogItem(dialog, item);
        const platform::Rect rect = platform::GetWindowRect(button);
        platform::MoveWindow(button, previewLeft + (previewRect.Width() - rect.Width()) / 2, y, rect.Width(),
                             rect.Height());
        y += rect.Height() + kButtonGap;
    }
    platform::Window* path = platform::GetDialogItem(dialog, id::Path);
    const int pathHeight = platform::GetWindowRect(path).Height();
    const int pathTop = client.Height() - kMargin - pathHeight;
    // Three margins: left of the grid, between grid and preview, and right of the preview. A
    // client width of 600 with a preview 150 wide leaves 600 - 150 - 18 = 432.
    const int gridWidth = client.Width() - previewRect.Width() - 3 * kMargin;
    // Here y is the bottom of the last button plus one gap. With a client height of 400 and a path
    // 16 high, the path starts at 378; a y above 378 means the buttons reach that far, and the
    // path is cut to the grid's width.
    platform::MoveWindow(path, kMargin, pathTop, y > pathTop ? gridWidth : client.Width() - 2 * kMargin, pathHeight);
    // The grid starts one margin down and ends one margin above the path: a path top of 378 gives
    // a height of 366, from 6 to 372.
    PlaceGrid(s.grid, kMargin, kMargin, gridWidth, pathTop - 2 * kMargin);
}

// Embedding acts on the clicked row; the other entries act as their buttons on the current row (the
// right click has made the clicked row current).
void ContextMenu(platform::Window* dialog, ImagesState& s, CVyTRow* row)
{
    // A right click that hits no row opens no menu.
    if (!row)
        return;
    KxDbImage* image = static_cast<CImgRow*>(row)->image;
    platform::Menu* menu = platform::CreatePopupMenu();
    if (!image->IsEmbedded()) {
        platform::AppendMenuItem(menu, kMenuEmbed, DialogText(u"DG_IMG_M_EMBED"));
        platform::AppendMenuSeparator(menu);
    }
    platform::AppendMenuItem(menu, kMenuInsert, DialogText(u"DG_IMG_M_INSERT"));
    platform::AppendMenuSeparator(menu);
    platform::AppendMenuItem(menu, kMenuReload, DialogText(u"DG_IMG_M_CURRENT"));
    platform::AppendMenuItem(menu, kMenuUnload, DialogText(u"DG_IMG_M_UNLOAD"));
    platform::AppendMenuItem(menu, kMenuDelete, DialogText(u"DG_IMG_M_DELETE"));
    platform::AppendMenuSeparator(menu);
    platform::AppendMenuItem(menu, kMenuExit, DialogText(u"DG_IMG_M_EXIT"));
    // The choice comes back as the return value and is not sent to the dialog as a command, so
    // these numbers cannot be mistaken for control ids in OnCommand.
    const int chosen = platform::TrackPopupMenu(
        menu, platform::track_flag::ReturnCommand | platform::track_flag::NoNotify | platform::track_flag::RightButton,
        platform::GetPointerPosition(), dialog);
    // The choice is already held in a local, so the menu can go before an action opens another
    // dialog or closes this one.
    platform::DestroyMenu(menu);
    switch (chosen) {
    case kMenuEmbed:
        image->SetEmbedded();
        Fill(dialog, s);
        break;
    case kMenuInsert:
        platform::EndDialog(dialog, kImagesInsert);
        break;
    case kMenuReload:
        Reload(dialog, s);
        break;
    case kMenuUnload:
        Unload(dialog, s);
        break;
    case kMenuDelete:
        Delete(dialog, s);
        break;
    case kMenuExit:
        platform::EndDialog(dialog, kImagesExit);
        break;
    default:
        break;
    }
}

// The order matters: columns and callbacks are set before the grid window is created, Layout needs
// that window, and Fill comes last so that rows go into a finished grid.
void Init(platform::Window* dialog, ImagesState& s)
{
    s.place.Restore(dialog);
    SetDialogIcons(dialog);
    SetDialogTexts(dialog, u"DG_IMAGES",
                   {{id::Add, u"DG_IMG_ADD"},
                    {id::Scan, u"DG_IMG_SCAN"},
                    {id::Delete, u"DG_IMG_DELETE"},
                    {id::Reload, u"DG_IMG_RELOAD"},
                    {id::Unload, u"DG_IMG_UNLOAD"},
                    {id::Insert, u"DG_IMG_INSERT"},
                    {id::Close, u"DG_CLOSE"},
                    {id::Help, u"DG_HELP"}});
    CVyCtrlGrid& grid = s.grid;
    for (int column = kName; column <= kPath; ++column)
        grid.AddColumn(grid_kind::Left, column, DialogText(kColumns[column].key),
                       s.place.ColumnWidth(column, kColumns[column].width), true);
    // The row may be null, and the path is then cleared. The callbacks copy the dialog pointer, as
    // the parameter itself is gone once Init returns.
    grid.OnCellClick = [dialog](CVyCtrlGrid&, CVyTRow* row, int32_t, bool&) {
        ShowImage(dialog, row ? static_cast<CImgRow*>(row)->image : nullptr);
    };
    grid.OnDoubleClick = [dialog](CVyCtrlGrid&, CVyTRow*, int32_t, bool&) {
        platform::EndDialog(dialog, kImagesInsert);
    };
    grid.OnRightClick = [dialog, &s](CVyCtrlGrid&, CVyTRow* row, int32_t) { ContextMenu(dialog, s, row); };
    // The size of 100 x 100 is only provisional; Layout sets the real one straight away.
    grid.Create(kMargin, kMargin, 100, 100, dialog, id::Grid);
    Layout(dialog, s);
    Fill(dialog, s);
}

void OnCommand(platform::Window* dialog, ImagesState& s, int item)
{
    switch (item) {
    case id::Add:
        Add(dialog, s);
        break;
    case id::Scan:
        // The grid is refilled only when the scan brought in at least one image.
        if (AcquireImages(dialog, s.drawing) > 0)
            Fill(dialog, s);
        break;
    case id::Delete:
        Delete(dialog, s);
        break;
    case id::Reload:
        Reload(dialog, s);
        break;
    case id::Unload:
        Unload(dialog, s);
        break;
    case id::Insert:
        platform::EndDialog(dialog, kImagesInsert);
        break;
    case id::Close:
        platform::EndDialog(dialog, kImagesClosed);
        break;
    default:
        // Passing kImagesClosed gives Cancel the same result as the Close button. The menu's Exit
        // entry differs: it ends the dialog with kImagesExit.
        HandleCancelAndHelp(dialog, item, kImagesClosed, &s.drawing, kHelpTopic);
        break;
    }
}

// The grid has no entry here because Init creates it as a child window. The button captions are
// placeholders until SetDialogTexts sets the language's own, and Layout moves the controls,
// keeping the sizes given here apart from the path's width.
void RegisterTemplate()
{
    using namespace platform;
    DialogTemplate t;
    t.caption = u"Image Manager";
    t.width = 400;
    t.height = 250;
    t.style = platform::style::SizeFrame;
    const std::uint32_t button = style::TabStop;
    t.controls = {
        {control_class::Static, u"", id::Preview, 296, 6, 98, 80, static_style::OwnerDraw | static_style::Sunken},
        {control_class::Button, u"Add", id::Add, 310, 94, 70, 14, button},
        {control_class::Button, u"Acquire...", id::Scan, 310, 110, 70, 14, button},
        {control_class::Button, u"Delete", id::Delete, 310, 126, 70, 14, button},
        {control_class::Button, u"Reload", id::Reload, 310, 142, 70, 14, button},
        {control_class::Button, u"Unload", id::Unload, 310, 158, 70, 14, button},
        {control_class::Button, u"Insert", id::Insert, 310, 180, 70, 14, button},
        {control_class::Button, u"Close", id::Close, 310, 196, 70, 14, button},
        {control_class::Button, u"Help", id::Help, 310, 212, 70, 14, button},
        {control_class::Static, u"", id::Path, 6, 236, 388, 10, 0},
    };
    RegisterDialogTemplate(kImagesTemplate, t);
}

} // namespace images_dialog_detail

std::u16string CImgRow::GetCellText(CVyCtrlGrid&, int32_t column)
{
    using namespace images_dialog_detail;
    const CVyDib* picture = image->Picture();
    switch (column) {
    case kName:
        return image->Name();
    case kStatus:
        return StatusText(*image);
    case kFileSize: {
        // Whole kilobytes, rounded down but at least 1 for any pixels at all: 500 bytes show as 1
        // Kb and 5000 as 4 Kb. Without a picture the cell shows 0 Kb. The size counted is that of
        // the pixels in memory, not of the file on disk.
        const uint32_t bytes = picture ? picture->PixelBytes() : 0;
        return FormatPrintf(u"%d Kb", {bytes == 0 ? 0u : std::max(1u, bytes / kKilobyte)});
    }
    case kImageSize:
        return picture ? FormatPrintf(u"%d x %d x %d", {picture->Width(), picture->Height(), picture->BitsPerPixel()})
                       : u"0";
    case kRefs:
        return FormatPrintf(u"%d", {image->useCount});
    // The path column: an embedded image shows a fixed text in place of its file name.
    default:
        return image->IsEmbedded() ? DialogText(u"DG_IMG_EMBEDDED") : image->FileName();
    }
}

bool CImgRow::EditCell(CVyCtrlGrid&, int32_t column, std::u16string_view text)
{
    // Only a name can be changed, and not to an empty one; other edits return true with the image
    // untouched. A real change goes through the table's Rename, whose answer is returned, and an
    // image without a drawing gives false.
    if (column != images_dialog_detail::kName || text.empty())
        return true;
    KxDbDrawing* drawing = image->Drawing();
    return drawing && drawing->Images().Rename(image, text);
}

// Names are compared without regard to ASCII case, paths exactly as written. Status and both size
// columns have no rule, so their rows count as equal.
int CImgRow::Compare(const CVyTRow& other, int32_t column, bool ascending) const
{
    using namespace images_dialog_detail;
    const KxDbImage& a = *image;
    const KxDbImage& b = *static_cast<const CImgRow&>(other).image;
    int order = 0;
    if (column == kName)
        order = platform::AsciiLowered(a.Name()).compare(platform::AsciiLowered(b.Name()));
    else if (column == kRefs)
        order = (a.useCount > b.useCount) - (a.useCount < b.useCount);
    else if (column == kPath)
        order = a.FileName().compare(b.FileName());
    // String comparison may return any integer; cutting it to -1, 0 or 1 means the sign can be
    // turned for descending order without overflow.
    order = (order > 0) - (order < 0);
    return ascending ? order : -order;
}

int ImagesDialog(platform::Window* parent, KxDbDrawing& drawing)
{
    using namespace images_dialog_detail;
    RegisterTemplate();
    ImagesState s{drawing, {}};
    // The dialog runner wants a guard, but this one is const and never set, so it holds back no
    // commands.
    const DialogUpdateGuard none;
    const std::intptr_t result = RunPreviewDialog(
        parent,
        {kImagesTemplate, id::Preview, kImagesExit, none, [&s](platform::Window* dialog) { Init(dialog, s); },
         [&s](const platform::DrawItemInfo& item) { PaintPreview(item, s); },
         [&s](platform::Window* d, int item, std::uint32_t) { OnCommand(d, s, item); },
         [&s](platform::Window* dialog, std::uint32_t kind, std::uintptr_t w, std::intptr_t l) {
             return s.place.TrackResizing(dialog, kind, w, l, kMinimumSize, [dialog, &s] { Layout(dialog, s); });
         }});
    // Runs after the dialog has closed, whatever the result, so widths the user dragged are kept
    // for the next opening even on Cancel.
    KeepGridColumnWidths(s.place, s.grid);
    return int(result);
}

} // namespace kx
