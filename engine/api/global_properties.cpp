#include "engine/api/global_properties.h"

#include "commands/block_insertion.h"
#include "commands/command_state.h"
#include "database/table_record.h"
#include "engine/api/export_frame.h"
#include "engine/api/language_walk.h"
#include "engine/api/startup.h"
#include "foundation/app_name.h"
#include "foundation/engine_cursors.h"
#include "foundation/engine_folders.h"
#include "foundation/engine_icons.h"
#include "foundation/engine_options.h"
#include "foundation/engine_settings.h"
#include "foundation/ge_clothoid.h"
#include "foundation/lang_string.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace kx {

namespace global_properties_detail {

// The version numbers of this engine, as global property 2 gives them.
constexpr std::u16string_view kEngineVersion = u"1.0.0.0";
constexpr int kBlockRecordKind = int(KxObjectType::Block);
// A boolean (the system cursor shown) and, as an integer or a handle, the drawing cursor.
constexpr int kCursorProperty = 31;

struct BoolSetting {
    int id;
    bool EngineOptions::*field;
};

constexpr BoolSetting kBoolOptions[] = {
    {23, &EngineOptions::addLoadedFilesToRecent},
    {kCursorProperty, &EngineOptions::cursorArrow},
    {32, &EngineOptions::cursorCross},
    {41, &EngineOptions::autoSelect},
    {42, &EngineOptions::unselectAfter},
    {43, &EngineOptions::pickFirst},
    {44, &EngineOptions::pickAuto},
    {45, &EngineOptions::pickDrag},
    {46, &EngineOptions::pickAdd},
    {48, &EngineOptions::selectByLayer},
    {49, &EngineOptions::selectInsidePolygons},
    {61, &EngineOptions::grips},
    {65, &EngineOptions::markPolylineVertices},
    {72, &EngineOptions::panFilling},
    {73, &EngineOptions::panHatch},
    {74, &EngineOptions::panPolylineWidth},
    {75, &EngineOptions::panLineweight},
    {76, &EngineOptions::panLinetype},
    {77, &EngineOptions::panFillChar},
    {79, &EngineOptions::panLowResolution},
    {85, &EngineOptions::pixelEntities},
    {91, &EngineOptions::snapMagnet},
    {92, &EngineOptions::snapMarker},
    {93, &EngineOptions::snapApertureBox},
    {94, &EngineOptions::snapMiddleButtonMenu},
    {111, &EngineOptions::walksSkipErased},
    {115, &EngineOptions::printInInches},
    {116, &EngineOptions::languageFileReplacesTable},
    {117, &EngineOptions::explodeArcs},
};

// An integer option; a value outside [minimum, maximum] is ignored when minimum < maximum.
struct IntSetting {
    int id;
    int32_t EngineOptions::*field;
    int32_t minimum;
    int32_t maximum;
};

constexpr IntSetting kIntOptions[] = {
    {33, &EngineOptions::crossSize, -200, 100},     {34, &EngineOptions::cursorPrompt, 0, 0},
    {47, &EngineOptions::pickBox, 2, 30},           {62, &EngineOptions::gripSize, 2, 30},
    {64, &EngineOptions::gripObjectLimit, 1, 1000}, {71, &EngineOptions::panStep, 0, 50},
    {78, &EngineOptions::panRectChar, 0, 50},       {83, &EngineOptions::charQuality, 1, 7},
    {84, &EngineOptions::splineSegments, 2, 50},    {95, &EngineOptions::snapMarkerSize, 2, 30},
    {96, &EngineOptions::snapApertureSize, 2, 30},
};

struct ColorSetting {
    int id;
    uint32_t EngineOptions::*field;
};

constexpr ColorSetting kColorOptions[] = {
    {50, &EngineOptions::selectPenColor},
    {51, &EngineOptions::dragPenColor},
    {63, &EngineOptions::gripColor},
    {97, &EngineOptions::snapMarkerColor},
};

template <class Setting, size_t N>
const Setting* FindSetting(const Setting (&table)[N], int id)
{
    for (const Setting& setting : table)
        if (setting.id == id)
            return &setting;
    return nullptr;
}

bool* BoolSettingOf(int id)
{
    if (const BoolSetting* setting = FindSetting(kBoolOptions, id))
        return &(CurrentOptions().*setting->field);
    EngineSettings& settings = CurrentSettings();
    switch (id) {
    case 18:
        return &settings.writeRecentAfterLoad;
    case 22:
        return &settings.showRecentAtStart;
    case 134:
        return &CommandState().swapMouseButtons;
    case 5306:
        return &BlockInsertion().askPoint;
    case 5307:
        return &BlockInsertion().askScale;
    case 5308:
        return &BlockInsertion().askAngle;
    case 135:
        return &settings.leaveOutNativeFormats;
    default:
        return nullptr;
    }
}

// The folder and file names read as texts; null for another identifier.
const std::u16string* FolderOf(int id)
{
    const EngineFolders& folders = GetEngineFolders();
    switch (id) {
    case 11:
        return &folders.engine;
    case 13:
        return &folders.fonts;
    case 14:
        return &folders.languages;
    case 16:
        return &folders.templates;
    case 17:
        return &folders.config;
    default:
        return nullptr;
    }
}

std::u16string_view WalkText(int id)
{
    const CVyLangStr* entry = id == 252 ? WalkCurrentEntry() : WalkDefaultEntry();
    if (!entry)
        return u"?";
    return id == 251 ? entry->Key() : entry->Text();
}

bool GetText(int id)
{
    const EngineOptions& options = CurrentOptions();
    const EngineSettings& settings = CurrentSettings();
    if (const std::u16string* folder = FolderOf(id)) {
        SetTextCell(*folder);
        return true;
    }
    switch (id) {
    case 2:
        SetTextCell(kEngineVersion);
        ValueCells().boolValue = true;
        return true;
    case 19:
        SetTextCell(options.newDrawingTemplate);
        return true;
    case 20:
        SetTextCell(settings.hatchPatternFile);
        return true;
    case 21:
        SetTextCell(settings.linetypeFile);
        return true;
    case 101:
        SetTextCell(settings.commandFont);
        return true;
    case 112:
        SetTextCell(options.angleSeparators);
        return true;
    case 251:
    case 252:
    case 253:
        SetTextCell(WalkText(id));
        return true;
    case 255:
        SetTextCell(settings.languageName);
        return true;
    default:
        return false;
    }
}

bool GetInt(int id)
{
    const EngineOptions& options = CurrentOptions();
    int32_t& cell = ValueCells().intValue;
    if (const IntSetting* setting = FindSetting(kIntOptions, id)) {
        cell = options.*setting->field;
        return true;
    }
    if (const ColorSetting* setting = FindSetting(kColorOptions, id)) {
        cell = int32_t(options.*setting->field);
        return true;
    }
    switch (id) {
    case 81:
        cell = int32_t(options.charBoxSize);
        return true;
    case 82:
        cell = int32_t(options.charFillSize);
        return true;
    case 102:
        cell = CurrentSettings().commandFontSize;
        return true;
    case 131:
        cell = CurrentSettings().windowStyle;
        return true;
    case 132:
        cell = int32_t(StartupCount());
        return true;
    case 133:
        cell = GetClothoidSeriesOrder();
        return true;
    default:
        return false;
    }
}

double* InsertionValue(int id)
{
    KxBlockInsertion& insertion = BlockInsertion();
    switch (id) {
    case 5302:
        return &insertion.x;
    case 5303:
        return &insertion.y;
    case 5304:
        return &insertion.scale;
    case 5305:
        return &insertion.angle;
    default:
        return nullptr;
    }
}

// The block and the last reference only while they are still alive.
bool GetHandle(int id)
{
    const KxBlockInsertion& insertion = BlockInsertion();
    if (id == 5301)
        ValueCells().handle = AsTableRecord(insertion.block, kBlockRecordKind) ? insertion.block : nullptr;
    else if (id == 5309)
        ValueCells().handle = AsEntity(insertion.lastReference) ? insertion.lastReference : nullptr;
    else
        return false;
    return true;
}

// Global properties 113 and 114: the small and the big icon of the engine's dialogs.
std::optional<platform::IconSize> IconOf(int id)
{
    if (id == 113)
        return platform::IconSize::Small;
    if (id == 114)
        return platform::IconSize::Big;
    return std::nullopt;
}

// The icon handle in the handle cell and, cut to 32 bits, in the integer cell.
bool GetIcon(int id)
{
    const std::optional<platform::IconSize> size = IconOf(id);
    if (!size)
        return false;
    const std::uintptr_t icon = std::uintptr_t(EngineIcon(*size));
    ValueCells().handle = reinterpret_cast<void*>(icon);
    ValueCells().intValue = int32_t(icon);
    return true;
}

bool PutFloat(int id, double value)
{
    double* setting = InsertionValue(id);
    if (!setting || (id == 5304 && !(value > 0)))
        return false;
    *setting = value;
    return true;
}

bool PutHandle(int id, void* handle)
{
    if (id == kCursorProperty)
        return SetCursorKind(reinterpret_cast<std::uintptr_t>(handle));
    if (const std::optional<platform::IconSize> size = IconOf(id)) {
        SetEngineIcon(*size, platform::Icon(reinterpret_cast<std::uintptr_t>(handle)));
        return true;
    }
    if (id != 5301 || !AsTableRecord(handle, kBlockRecordKind))
        return false;
    BlockInsertion().block = handle;
    return true;
}

bool PutText(int id, std::u16string_view text)
{
    EngineSettings& settings = CurrentSettings();
    switch (id) {
    case 13:
    case 14:
    case 16:
    case 17:
        return SetEngineFolder(text, id);
    case 19:
        SetNewDrawingTemplate(text);
        return true;
    case 20:
    case 21:
        // A longer name is refused rather than cut: cut, it would name another file.
        if (text.size() > 255)
            return false;
        (id == 20 ? settings.hatchPatternFile : settings.linetypeFile) = text;
        return true;
    case 101:
        settings.commandFont = text.substr(0, 31);
        return true;
    case 112:
        SetAngleSeparators(text);
        return true;
    case 136:
        SetConfigFileNames(text);
        return true;
    case 255:
        return SetLanguageName(text);
    case 113:
    case 114:
        return SetEngineIconFile(*IconOf(id), text);
    default:
        return false;
    }
}

bool PutInt(int id, int32_t value)
{
    EngineOptions& options = CurrentOptions();
    if (const IntSetting* setting = FindSetting(kIntOptions, id)) {
        if (setting->minimum >= setting->maximum || (value >= setting->minimum && value <= setting->maximum))
            options.*setting->field = value;
        return true;
    }
    if (const ColorSetting* setting = FindSetting(kColorOptions, id)) {
        options.*setting->field = uint32_t(value);
        return true;
    }
    switch (id) {
    case 81:
        SetCharBoxSize(value);
        return true;
    case 82:
        SetCharFillSize(value);
        return true;
    case 102:
        return SetCommandFontSize(value);
    case 131:
        CurrentSettings().windowStyle = value;
        return true;
    case 133:
        SetClothoidSeriesOrder(value);
        return true;
    case 113:
    case 114:
        SetEngineIcon(*IconOf(id), platform::Icon(uint32_t(value)));
        return true;
    case kCursorProperty:
        return SetCursorKind(uint32_t(value));
    default:
        return false;
    }
}

} // namespace global_properties_detail

bool GetGlobalProp(int id)
{
    using namespace global_properties_detail;
    if (const bool* setting = BoolSettingOf(id)) {
        ValueCells().boolValue = *setting;
        if (id == kCursorProperty)
            ValueCells().handle = reinterpret_cast<void*>(std::uintptr_t(DrawingCursor()));
        return true;
    }
    if (const double* value = InsertionValue(id)) {
        ValueCells().floatValue = *value;
        return true;
    }
    return GetText(id) || GetInt(id) || GetHandle(id) || GetIcon(id);
}

bool PutGlobalProp(int id, PropCellKind cell)
{
    using namespace global_properties_detail;
    const PropertyCells& cells = ValueCells();
    switch (cell) {
    case PropCellKind::Bool:
        if (bool* setting = BoolSettingOf(id)) {
            *setting = cells.boolValue;
            return true;
        }
        return false;
    case PropCellKind::Int:
        return PutInt(id, cells.intValue);
    case PropCellKind::Text:
        return PutText(id, TextCell());
    case PropCellKind::Float:
        return PutFloat(id, cells.floatValue);
    case PropCellKind::Handle:
        return PutHandle(id, cells.handle);
    default:
        return false;
    }
}

} // namespace kx
