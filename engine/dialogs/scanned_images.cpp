#include "dialogs/scanned_images.h"

#include "database/drawing.h"
#include "database/image.h"
#include "database/image_table.h"
#include "dialogs/dialog_conventions.h"
#include "foundation/app_name.h"
#include "foundation/engine_context.h"
#include "foundation/engine_settings.h"
#include "foundation/file_choice.h"
#include "foundation/image_filters.h"
#include "foundation/lang_tables.h"
#include "foundation/printf_text.h"
#include "foundation/vy_dib.h"
#include "platform/core/message_box.h"
#include "platform/core/utf.h"
#include "platform/scan/scanner.h"

namespace kx {

namespace scanned_images_detail {

// The folder scans were saved in last, kept while the engine runs.
struct ScanFolder {
    std::u16string folder;
};

void ShowScanMessage(platform::Window* parent, std::u16string text, platform::MessageIcon icon)
{
    platform::MessageBoxRequest request;
    request.owner = parent;
    request.text = std::move(text);
    request.caption = GetAppNames().appName;
    request.icon = icon;
    platform::ShowMessageBox(request);
}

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
        ShowScanMessage(parent, FormatPrintf(GetLangText(u"APP_CANT_SAVE_FILE"), {path}), platform::MessageIcon::Error);
        return false;
    }
    KxDbImage* image = drawing.Images().Add(u"", path);
    if (!image) {
        ShowScanMessage(parent, FormatPrintf(DialogText(u"DG_IMG_SCAN_NOTADDED"), {path}),
                        platform::MessageIcon::Warning);
        return false;
    }
    image->MakeActive();
    drawing.MarkModified();
    return true;
}

int AcquireImages(platform::Window* parent, KxDbDrawing& drawing)
{
    using namespace scanned_images_detail;
    platform::Scanner scanner;
    const std::vector<platform::ScanSource> sources = scanner.Sources();
    if (sources.empty()) {
        ShowScanMessage(parent, DialogText(u"DG_IMG_NOSCANNER"), platform::MessageIcon::Warning);
        return 0;
    }
    std::vector<std::uint8_t> packed;
    platform::ScanOutcome outcome = platform::ScanOutcome::Failed;
    if (scanner.Open(sources.front().name))
        outcome = scanner.Take(packed);
    if (outcome == platform::ScanOutcome::Failed) {
        ShowScanMessage(parent,
                        FormatPrintf(DialogText(u"DG_IMG_SCAN_FAILED"), {platform::Utf8ToUtf16(scanner.Error())}),
                        platform::MessageIcon::Error);
        return 0;
    }
    scanner.Close();
    return outcome == platform::ScanOutcome::Image && SaveScannedImage(packed, parent, drawing) ? 1 : 0;
}

} // namespace kx
