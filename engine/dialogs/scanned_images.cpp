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

namespace kx {

namespace scanned_images_detail {

// The folder scans were saved in last, kept while the engine runs.
struct ScanFolder {
    std::u16string folder;
};

} // namespace scanned_images_detail

bool SaveScannedImage(const std::vector<std::uint8_t>& packedBitmap, platform::Window* parent, KxDbDrawing& drawing)
{
    using namespace scanned_images_detail;
    CVyDib picture;
    if (!picture.FromPackedDib(packedBitmap.data(), packedBitmap.size()))
        return false;
    picture.transparentColor = 0xFFFFFF;
    picture.alpha = 128;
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
    KxDbImage* image = drawing.Images().Add(u"", path);
    if (!image) {
        ShowDialogWarningText(parent, FormatPrintf(DialogText(u"DG_IMG_SCAN_NOTADDED"), {path}));
        return false;
    }
    image->MakeActive();
    drawing.MarkModified();
    return true;
}

int AcquireImages(platform::Window* parent, KxDbDrawing& drawing)
{
    platform::Scanner scanner;
    const std::vector<platform::ScanSource> sources = scanner.Sources();
    if (sources.empty()) {
        ShowDialogWarning(parent, u"DG_IMG_NOSCANNER");
        return 0;
    }
    std::vector<std::uint8_t> packed;
    platform::ScanOutcome outcome = platform::ScanOutcome::Failed;
    if (scanner.Open(sources.front().name))
        outcome = scanner.Take(packed);
    if (outcome == platform::ScanOutcome::Failed) {
        ShowErrorBox(FormatPrintf(DialogText(u"DG_IMG_SCAN_FAILED"), {platform::Utf8ToUtf16(scanner.Error())}));
        return 0;
    }
    scanner.Close();
    return outcome == platform::ScanOutcome::Image && SaveScannedImage(packed, parent, drawing) ? 1 : 0;
}

} // namespace kx
