/*
 * Runs one scanning session and turns its pages into raster files and images of the drawing.
 * AcquireImages lists the sources, settles on one and loops over the pages, passing each to
 * SaveScannedImage, which decodes the bitmap, asks for a file name, writes the file and only then
 * adds it to the image table. The folder of the last save is shared between pages and sessions
 * through the engine area. A page that is not saved does not end the session, it is just not
 * counted.
 */
#include "dialogs/scanned_images.h"

#include "database/drawing.h"
#include "database/image.h"
#include "database/image_table.h"
#include "dialogs/dialog_conventions.h"
#include "foundation/engine_context.h"
#include "foundation/engine_settings.h"
#include "foundation/error_box.h"
#include "foundation/file_choice.h"
#include "foundation/image_filters.h"
#include "foundation/lang_tables.h"
#include "foundation/printf_text.h"
#include "foundation/vy_dib.h"
#include "platform/core/utf.h"
#include "platform/scan/scanner.h"
#include "platform/ui/button.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/list_box.h"
#include "platform/ui/window.h"

#include <algorithm>

namespace kx {

namespace scanned_images_detail {

// The folder scans were saved in last, kept while the engine runs.
struct ScanFolder {
    std::u16string folder;
};

void RegisterSourceTemplate()
{
    using namespace platform;
    DialogTemplate t;
    t.caption = u"Select Source";
    t.width = 200;
    t.height = 110;
    t.controls = {
        {control_class::ListBox, u"", scan_source_id::List, 7, 7, 186, 74,
         style::TabStop | style::VScroll | list_box_style::Notify},
        {control_class::Button, u"OK", kIdOk, 82, 89, 53, 14, style::TabStop | button_style::DefPushButton},
        {control_class::Button, u"Cancel", kIdCancel, 140, 89, 53, 14, style::TabStop},
    };
    RegisterDialogTemplate(kScanSourceTemplate, t);
}

// The index of the source chosen, the first at first; -1 when cancelled.
int ChooseSource(platform::Window* parent, const std::vector<platform::ScanSource>& sources)
{
    RegisterSourceTemplate();
    int chosen = 0;
    // RouteCloseAndCommand takes a guard; this one is never raised here.
    const DialogUpdateGuard none;
    const std::intptr_t result = platform::DialogBox(
        kScanSourceTemplate, parent,
        [&](platform::Window* dialog, std::uint32_t kind, std::uintptr_t w, std::intptr_t) -> std::intptr_t {
            platform::Window* list = platform::GetDialogItem(dialog, scan_source_id::List);
            if (kind == platform::Message::InitDialog) {
                CentreDialogOnScreen(dialog);
                SetDialogIcons(dialog);
                SetDialogTexts(dialog, u"DG_IMG_SCAN_SOURCE",
                               {{platform::kIdOk, u"DG_OK"}, {platform::kIdCancel, u"DG_CANCEL"}});
                // Rows are added in the order of the sources, so the row selected is directly the
                // index returned.
                for (const platform::ScanSource& source : sources)
                    platform::ListAddString(list, source.label);
                platform::ListSetCurSel(list, 0);
                return 1;
            }
            return RouteCloseAndCommand(dialog, kind, w, none, platform::kIdCancel,
                                        [&](platform::Window* d, int item, std::uint32_t code) {
                                            const bool twice = item == scan_source_id::List &&
                                                code == platform::notify::ListDoubleClick;
                                            if (item == platform::kIdOk || twice) {
                                                // With no row selected the list may answer a
                                                // negative index; the first source is taken then,
                                                // since -1 is kept for a cancelled dialog.
                                                chosen = std::max(0, platform::ListGetCurSel(list));
                                                platform::EndDialog(d, platform::kIdOk);
                                            } else if (item == platform::kIdCancel) {
                                                platform::EndDialog(d, platform::kIdCancel);
                                            }
                                        })
                ? 1
                : 0;
        });
    return result == platform::kIdOk ? chosen : -1;
}

} // namespace scanned_images_detail

bool SaveScannedImage(const std::vector<std::uint8_t>& packedBitmap, platform::Window* parent, KxDbDrawing& drawing)
{
    using namespace scanned_images_detail;
    CVyDib picture;
    // Decoding comes before the file dialog, so the user is not asked to name a page that holds no
    // picture.
    if (!picture.FromPackedDib(packedBitmap.data(), packedBitmap.size()))
        return false;
    picture.transparentColor = 0xFFFFFF;
    picture.alpha = 128;
    // A reference to the shared folder, not a copy: the folder the save dialog leaves in it is
    // where the next page starts.
    std::u16string& folder = EngineArea<ScanFolder>().folder;
    if (folder.empty())
        folder = CurrentSettings().lastFolder;
    std::u16string path;
    int filterIndex = 1;
    if (!ChooseSaveFile(GetImageSaveFilter(), folder, parent, u"bmp", path, filterIndex))
        return false;
    if (!picture.SaveFile(path)) {
        ShowErrorBox(FormatPrintf(GetLangText(u"APP_CANT_SAVE_FILE"), {path}));
        return false;
    }
    // The table is given the path, so the file must already be written. If the image is refused,
    // the file stays on disk and only the drawing goes without it.
    KxDbImage* image = drawing.Images().Add(u"", path);
    if (!image) {
        ShowDialogWarningText(parent, FormatPrintf(DialogText(u"DG_IMG_SCAN_NOTADDED"), {path}));
        return false;
    }
    // Each page added takes over as the active image, so after a feeder's session the last one
    // added is active.
    image->MakeActive();
    drawing.MarkModified();
    return true;
}

// Answers 0 also when the scanner is silent, when there is no source and when the choice is
// cancelled.
int AcquireImages(platform::Window* parent, KxDbDrawing& drawing, int silenceSeconds)
{
    using namespace scanned_images_detail;
    platform::Scanner scanner(silenceSeconds);
    const std::vector<platform::ScanSource> sources = scanner.Sources();
    // Asked before the test for an empty list, because silence has its own message and must not be
    // reported as a missing scanner.
    if (!scanner.Answered()) {
        ShowErrorBox(DialogText(u"DG_IMG_SCAN_NOANSWER"));
        return 0;
    }
    if (sources.empty()) {
        ShowDialogWarning(parent, u"DG_IMG_NOSCANNER");
        return 0;
    }
    // A single source is used without asking.
    const int source = sources.size() == 1 ? 0 : ChooseSource(parent, sources);
    if (source < 0)
        return 0;
    const platform::ScanSource& chosen = sources[size_t(source)];
    // A feeder's session takes every page it holds, each saved and added on its own; a page whose
    // save is cancelled is dropped and the next one comes.
    int taken = 0, added = 0;
    // Starts as Failed so that an Open that does not succeed, which skips the loop, still reaches
    // the failure message below.
    platform::ScanOutcome outcome = platform::ScanOutcome::Failed;
    if (scanner.Open(chosen.name, chosen.feed)) {
        do {
            std::vector<std::uint8_t> packed;
            outcome = scanner.Take(packed);
            if (outcome != platform::ScanOutcome::Image)
                break;
            // Counts pages received, saved or not. With three pages and one save cancelled, taken
            // is 3 and added is 2; the empty feeder that follows is then a normal end and the
            // answer is 2.
            ++taken;
            if (SaveScannedImage(packed, parent, drawing))
                ++added;
        } while (scanner.FeedsDocuments());
    }
    // Silence is tested first, so one ending gives at most one message.
    if (!scanner.Answered())
        ShowErrorBox(DialogText(u"DG_IMG_SCAN_NOANSWER"));
    // An empty feeder is said as a failure; after its pages it is the session's end.
    else if (outcome == platform::ScanOutcome::Failed ||
             (outcome == platform::ScanOutcome::NoMoreDocuments && taken == 0))
        ShowErrorBox(FormatPrintf(DialogText(u"DG_IMG_SCAN_FAILED"), {platform::Utf8ToUtf16(scanner.Error())}));
    // Reached whether or not Open succeeded.
    scanner.Close();
    return added;
}

} // namespace kx
