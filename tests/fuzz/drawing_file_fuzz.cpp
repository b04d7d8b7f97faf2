// Whole drawing files: any bytes, loaded as a text drawing (kxt) when they start with a comment line
// and as a binary one (kxd) otherwise, into a drawing that holds a drawing already; then the drawing,
// whatever it holds, is written to memory. A load that fails must leave the drawing it had. The file's
// preview and identity are read without loading it as well.
#include "database/drawing.h"
#include "database/drawing_file_identity.h"
#include "platform/core/message_box.h"
#include "platform/core/utf.h"
#include "scratch_folder.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The signature messages of refused files, answered at once.
class SilentMessageBoxes : public platform::MessageBoxes {
public:
    platform::MessageAnswer Show(const platform::MessageBoxRequest&) override { return platform::MessageAnswer::Ok; }
};

std::vector<uint8_t> MemoryForm(kx::KxDbDrawing& drawing)
{
    std::vector<uint8_t> block(drawing.SaveMem(nullptr, 0));
    drawing.SaveMem(block.data(), uint32_t(block.size()));
    return block;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static SilentMessageBoxes boxes;
    platform::InstallService(&boxes);
    const bool text = size >= 3 && std::memcmp(data, "// ", 3) == 0;
    static const ScratchFolder scratch;
    const std::string path = scratch.Path(text ? "input.kxt" : "input.kxd").string();
    if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }

    const std::u16string widePath = platform::Utf8ToUtf16(path);
    std::vector<uint8_t> picture(4096);
    kx::ExtractFilePreview(widePath, picture.data(), picture.size());
    kx::KxDrawingFileIdentity identity;
    kx::ExtractFileInfo(widePath, identity);

    kx::KxDbDrawing drawing;
    drawing.InitDefaults();
    const std::vector<uint8_t> before = MemoryForm(drawing);
    const bool loaded = drawing.LoadFile(widePath, nullptr);
    if (!loaded && MemoryForm(drawing) != before)
        std::abort();
    MemoryForm(drawing);
    std::remove(path.c_str());
    platform::InstallService(static_cast<platform::MessageBoxes*>(nullptr));
    return 0;
}
