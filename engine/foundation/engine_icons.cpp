/*
 * Keeps one current icon handle for each of two sizes, starting from a picture spelled out here in
 * letters and turned into icons on first use. Setting a handle or loading a file replaces the
 * current one. An icon made from a file also gets an owner, which destroys it when that size is
 * set again. Handles passed in by a caller are stored without an owner, so this code does not
 * destroy them.
 */
#include "foundation/engine_icons.h"

#include "foundation/engine_context.h"
#include "foundation/vy_dib.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace kx {

namespace engine_icons_detail {

using platform::Icon;
using platform::IconSize;

// The engine's own picture: a sheet with a survey triangle and a traverse line.
constexpr const char* kPicture[] = {
    "................", //
    ".bbbbbbbbbbbbbb.", //
    ".bwwwwwwwwwwwwb.", //
    ".bwwwwwwwwwwrwb.", //
    ".bwwwwwwwwwrrwb.", //
    ".bwwwwwwwwrwwwb.", //
    ".bwwwwwwwrwwwwb.", //
    ".bwwkwwwrwwwwwb.", //
    ".bwwkkwrwwwwwwb.", //
    ".bwwkwkwwwwwwwb.", //
    ".bwwkwrkwwwwwwb.", //
    ".bwwkrwwkwwwwwb.", //
    ".bwwkkkkkkwwwwb.", //
    ".bwwwwwwwwwwwwb.", //
    ".bbbbbbbbbbbbbb.", //
    "................", //
};
// Serves as both row length and height, so the array needs 16 strings of at least 16 letters each.
constexpr int kPictureSide = 16;

// 0xAARRGGBB of a letter of the picture.
uint32_t ColourOf(char letter)
{
    // A letter without a case, such as the dot of the border, gives 0: its alpha is zero, while
    // the listed letters have alpha 0xFF.
    switch (letter) {
    case 'b':
        return 0xFF1F3F8F;
    case 'w':
        return 0xFFFFFFFF;
    case 'r':
        return 0xFFD01010;
    case 'k':
        return 0xFF000000;
    default:
        return 0;
    }
}

Icon MakeOwnIcon(int side)
{
    // Grows to 16 × 16 = 256 pixels, 1024 bytes, top row first; the negative height below marks
    // that top-down order.
    std::vector<uint32_t> pixels;
    for (const char* row : kPicture)
        for (int x = 0; x < kPictureSide; ++x)
            pixels.push_back(ColourOf(row[x]));
    // Pixels in memory are blue, green, red, alpha: the little-endian form of 0xAARRGGBB.
    const platform::DibView picture{kPictureSide, -kPictureSide, 32, reinterpret_cast<const uint8_t*>(pixels.data()),
                                    pixels.size() * 4};
    return platform::CreateIcon(picture, side);
}

// Made once for the process, as resources are loaded once.
Icon OwnIcon(IconSize size)
{
    static const std::array<Icon, 2> icons = {MakeOwnIcon(platform::kSmallIconSide),
                                              MakeOwnIcon(platform::kBigIconSide)};
    return icons[size_t(size)];
}

// An icon the engine made from a file, freed when it is replaced.
class FileIcon {
public:
    FileIcon() = default;
    explicit FileIcon(Icon icon) : icon_(icon) {}
    FileIcon(FileIcon&& other) noexcept : icon_(std::exchange(other.icon_, Icon::None)) {}
    FileIcon& operator=(FileIcon&& other) noexcept
    {
        // Without this check a self-move would destroy the icon and then keep its dead handle.
        if (this != &other) {
            platform::DestroyIcon(icon_);
            icon_ = std::exchange(other.icon_, Icon::None);
        }
        return *this;
    }
    FileIcon(const FileIcon&) = delete;
    FileIcon& operator=(const FileIcon&) = delete;
    ~FileIcon() { platform::DestroyIcon(icon_); }

private:
    Icon icon_ = Icon::None;
};

// current holds what callers are given, whoever owns it; fromFile holds ownership only, and a slot
// is empty unless that size was set from a file.
struct EngineIcons {
    std::array<Icon, 2> current = {OwnIcon(IconSize::Small), OwnIcon(IconSize::Big)};
    std::array<FileIcon, 2> fromFile;
};

EngineIcons& State()
{
    return EngineArea<EngineIcons>();
}

int SideOf(IconSize size)
{
    return size == IconSize::Small ? platform::kSmallIconSide : platform::kBigIconSide;
}

} // namespace engine_icons_detail

platform::Icon EngineIcon(platform::IconSize size)
{
    return engine_icons_detail::State().current[size_t(size)];
}

void SetEngineIcon(platform::IconSize size, platform::Icon icon)
{
    auto& state = engine_icons_detail::State();
    // The new handle goes in before the assignment below destroys the earlier file icon.
    state.current[size_t(size)] = icon;
    state.fromFile[size_t(size)] = {};
}

bool SetEngineIconFile(platform::IconSize size, std::u16string_view path)
{
    using namespace engine_icons_detail;
    if (path.empty()) {
        SetEngineIcon(size, Icon::None);
        return true;
    }
    CVyDib picture;
    // Loading and conversion both finish before the state is touched, which is what keeps the old
    // icon on failure.
    if (!picture.LoadFile(path))
        return false;
    const Icon icon = platform::CreateIcon(picture.View(), SideOf(size));
    if (icon == Icon::None)
        return false;
    // This must come before ownership is taken: SetEngineIcon empties the owner slot, so in the
    // other order it would destroy the icon just made.
    SetEngineIcon(size, icon);
    State().fromFile[size_t(size)] = FileIcon(icon);
    return true;
}

} // namespace kx
