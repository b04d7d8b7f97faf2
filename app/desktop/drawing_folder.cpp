#include "app/desktop/drawing_folder.h"

#include "app/model/drawing_records.h"
#include "app/model/engine_api.h"

#include <filesystem>
#include <system_error>

platform::FileDialogRequest InDrawingFolder(platform::FileDialogRequest request, KxHandle drawing)
{
    // A new drawing's name is the engine's placeholder, in no folder of the user's.
    const std::u16string name = drawing ? std::u16string(EngineApi::kxPropGetStr(drawing, kxPropDrawingFileName)) : u"";
    std::error_code error;
    const bool onDisk = !HasNoName(name) && std::filesystem::is_regular_file(std::filesystem::path(name), error);
    request.folder = onDisk ? std::filesystem::path(name).parent_path().u16string() : std::u16string();
    return request;
}
