// The engine-wide settings' property table: the options, the host's settings, the folders, the icons
// and cursors, the language walk and the block insertion's values, each by its own identifier.
#include "engine/api/global_properties.h"

#include "commands/block_insertion.h"
#include "commands/command_state.h"
#include "database/prop_table.h"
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
#include <string>
#include <string_view>
#include <type_traits>

namespace kx {

namespace global_properties_detail {

using Globals = KxEngineGlobals;
using Spec = KxPropSpec<Globals>;
using Cells = PropertyCells;
using Cell = PropCellKind;

// The version numbers of this engine, as the version property gives them.
constexpr std::u16string_view kEngineVersion = u"1.0.0.0";
constexpr int kBlockRecordKind = int(KxObjectType::Block);

// The value kind of a stored setting: switches, whole numbers (colours too), reals and texts.
template <class Value>
constexpr KxPropValue KindOf()
{
    if constexpr (std::is_same_v<Value, bool>)
        return KxPropValue::Bool;
    else if constexpr (std::is_same_v<Value, double>)
        return KxPropValue::Float;
    else if constexpr (std::is_same_v<Value, std::u16string>)
        return KxPropValue::Text;
    else
        return KxPropValue::Int;
}

template <class Value>
void Store(Cells& cells, const Value& value)
{
    if constexpr (std::is_same_v<Value, bool>)
        cells.boolValue = value;
    else if constexpr (std::is_same_v<Value, double>)
        cells.floatValue = value;
    else if constexpr (std::is_same_v<Value, std::u16string>)
        SetTextCell(value);
    else
        cells.intValue = int32_t(value);
}

template <class Value>
Value Taken(const Cells& cells)
{
    if constexpr (std::is_same_v<Value, bool>)
        return cells.boolValue;
    else if constexpr (std::is_same_v<Value, double>)
        return cells.floatValue;
    else if constexpr (std::is_same_v<Value, std::u16string>)
        return std::u16string(TextCell());
    else
        return Value(cells.intValue);
}

// A put reaches a setting only through the cell of the setting's kind: a put through a typed function
// of another kind is refused rather than taking a stale cell.
constexpr bool Takes(KxPropValue kind, Cell cell)
{
    return int(kind) == int(cell);
}

// Hands a taken value to its setter; a setter answering false refuses it.
template <auto Set, class Value>
bool Applied(const Value& value)
{
    if constexpr (std::is_void_v<decltype(Set(value))>)
        return (Set(value), true);
    else
        return bool(Set(value));
}

// A setting kept in one of the engine-wide stores (options, host settings, insertion, command state),
// read as it is kept and put as given or, when Set is given, through the setter that checks it.
template <int Id, auto Settings, auto Field, auto Set = nullptr>
constexpr Spec StoredRow(const char* name)
{
    using Value = std::remove_cvref_t<decltype(Settings().*Field)>;
    return {{Id, 0, 0, nullptr},
            name,
            KindOf<Value>(),
            [](const Globals&, Cells& cells) { return (Store(cells, Settings().*Field), true); },
            [](Globals&, const Cells& cells, Cell cell) {
                if (!Takes(KindOf<Value>(), cell))
                    return false;
                if constexpr (std::is_null_pointer_v<decltype(Set)>)
                    return ((Settings().*Field = Taken<Value>(cells)), true);
                else
                    return Applied<Set>(Taken<Value>(cells));
            }};
}

template <int Id, auto Field, auto Set = nullptr>
constexpr Spec OptionRow(const char* name)
{
    return StoredRow<Id, CurrentOptions, Field, Set>(name);
}

template <int Id, auto Field, auto Set = nullptr>
constexpr Spec SettingRow(const char* name)
{
    return StoredRow<Id, CurrentSettings, Field, Set>(name);
}

template <int Id, auto Field>
constexpr Spec InsertionRow(const char* name)
{
    return StoredRow<Id, BlockInsertion, Field>(name);
}

// A whole-number option whose put outside [Minimum, Maximum] is taken and changes nothing.
template <int Id, int32_t EngineOptions::*Field, int32_t Minimum, int32_t Maximum>
constexpr Spec RangedRow(const char* name)
{
    return {{Id, 0, 0, nullptr},
            name,
            KxPropValue::Int,
            [](const Globals&, Cells& cells) { return (cells.intValue = CurrentOptions().*Field, true); },
            [](Globals&, const Cells& cells, Cell cell) {
                if (!Takes(KxPropValue::Int, cell))
                    return false;
                if (cells.intValue >= Minimum && cells.intValue <= Maximum)
                    CurrentOptions().*Field = cells.intValue;
                return true;
            }};
}

// A setting read through a function and, unless Set is null, put through one of the kind's cell; a
// setter answering false refuses the value.
template <int Id, class Value, auto Get, auto Set>
constexpr Spec AccessedRow(const char* name)
{
    Spec spec{{Id, 0, 0, nullptr}, name, KindOf<Value>()};
    if constexpr (!std::is_null_pointer_v<decltype(Get)>)
        spec.read = [](const Globals&, Cells& cells) { return (Store<Value>(cells, Value(Get())), true); };
    if constexpr (!std::is_null_pointer_v<decltype(Set)>)
        spec.write = [](Globals&, const Cells& cells, Cell cell) {
            if (!Takes(KindOf<Value>(), cell))
                return false;
            return Applied<Set>(Taken<Value>(cells));
        };
    return spec;
}

// A folder's name; the folders a host may move are put by their kind, which is their identifier.
template <int Id, std::u16string EngineFolders::*Field, bool Movable = true>
constexpr Spec FolderRow(const char* name)
{
    Spec spec{{Id, 0, 0, nullptr}, name, KxPropValue::Text, [](const Globals&, Cells&) {
                  return (SetTextCell(GetEngineFolders().*Field), true);
              }};
    if constexpr (Movable)
        spec.write = [](Globals&, const Cells&, Cell cell) {
            return Takes(KxPropValue::Text, cell) && SetEngineFolder(TextCell(), Id);
        };
    return spec;
}

// A file name: a longer name is refused rather than cut, since cut it would name another file.
template <int Id, std::u16string EngineSettings::*Field>
constexpr Spec FileNameRow(const char* name)
{
    return {{Id, 0, 0, nullptr},
            name,
            KxPropValue::Text,
            [](const Globals&, Cells&) { return (SetTextCell(CurrentSettings().*Field), true); },
            [](Globals&, const Cells&, Cell cell) {
                if (!Takes(KxPropValue::Text, cell) || TextCell().size() > 255)
                    return false;
                CurrentSettings().*Field = TextCell();
                return true;
            }};
}

// The language walk: the key or the text of the entry under the default or the current cursor.
template <int Id, const CVyLangStr* (*Entry)(), bool Key>
constexpr Spec WalkRow(const char* name)
{
    return {{Id, 0, 0, nullptr}, name, KxPropValue::Text, [](const Globals&, Cells&) {
                const CVyLangStr* entry = Entry();
                if (!entry)
                    SetTextCell(u"?");
                else
                    SetTextCell(Key ? entry->Key() : entry->Text());
                return true;
            }};
}

// The dialogs' icon of one size: read as a handle and, cut to 32 bits, as an integer; put as a handle,
// an integer or an image file's name.
template <int Id, platform::IconSize Size>
constexpr Spec IconRow(const char* name)
{
    return {{Id, 0, 0, nullptr},
            name,
            KxPropValue::Handle,
            [](const Globals&, Cells& cells) {
                const std::uintptr_t icon = std::uintptr_t(EngineIcon(Size));
                cells.handle = reinterpret_cast<void*>(icon);
                cells.intValue = int32_t(icon);
                return true;
            },
            [](Globals&, const Cells& cells, Cell cell) {
                if (cell == Cell::Text)
                    return SetEngineIconFile(Size, TextCell());
                if (cell == Cell::Int)
                    SetEngineIcon(Size, platform::Icon(uint32_t(cells.intValue)));
                else if (cell == Cell::Handle)
                    SetEngineIcon(Size, platform::Icon(reinterpret_cast<std::uintptr_t>(cells.handle)));
                return cell == Cell::Int || cell == Cell::Handle;
            }};
}

int32_t CharBoxSize()
{
    return int32_t(CurrentOptions().charBoxSize);
}

int32_t CharFillSize()
{
    return int32_t(CurrentOptions().charFillSize);
}

// Taken cut to the font field's 31 characters.
void SetCommandFont(std::u16string text)
{
    CurrentSettings().commandFont = text.substr(0, 31);
}

// Out of their ranges the sizes, the series order and a text without marks change nothing, and the
// put still answers true.
void TakeCharBoxSize(int32_t size)
{
    SetCharBoxSize(size);
}

void TakeCharFillSize(int32_t size)
{
    SetCharFillSize(size);
}

void TakeClothoidSeriesOrder(int32_t order)
{
    SetClothoidSeriesOrder(order);
}

void TakeAngleSeparators(std::u16string marks)
{
    SetAngleSeparators(marks);
}

constexpr Spec kProps[] = {
    {{2, 0, 0, nullptr},
     "kxPropGlobalVersion",
     KxPropValue::Text,
     [](const Globals&, Cells& cells) {
         SetTextCell(kEngineVersion);
         cells.boolValue = true;
         return true;
     }},
    FolderRow<11, &EngineFolders::engine, false>("kxPropGlobalEngineFolder"),
    FolderRow<kFontsFolder, &EngineFolders::fonts>("kxPropGlobalFontFolder"),
    FolderRow<kLanguagesFolder, &EngineFolders::languages>("kxPropGlobalLanguageFolder"),
    FolderRow<kTemplatesFolder, &EngineFolders::templates>("kxPropGlobalTemplateFolder"),
    FolderRow<kConfigFolder, &EngineFolders::config>("kxPropGlobalConfigFolder"),
    SettingRow<18, &EngineSettings::writeRecentAfterLoad>("kxPropGlobalWriteRecentAfterLoad"),
    OptionRow<19, &EngineOptions::newDrawingTemplate, SetNewDrawingTemplate>("kxPropGlobalNewDrawingTemplate"),
    FileNameRow<20, &EngineSettings::hatchPatternFile>("kxPropGlobalHatchPatternFile"),
    FileNameRow<21, &EngineSettings::linetypeFile>("kxPropGlobalLinetypeFile"),
    SettingRow<22, &EngineSettings::showRecentAtStart>("kxPropGlobalShowRecentAtStart"),
    OptionRow<23, &EngineOptions::addLoadedFilesToRecent>("kxPropGlobalAddLoadedToRecent"),
    // The system cursor shown (a switch) and the drawing cursor (a handle); an integer or a handle
    // put chooses the drawing cursor.
    {{31, 0, 0, nullptr},
     "kxPropGlobalCursorArrow",
     KxPropValue::Bool,
     [](const Globals&, Cells& cells) {
         cells.boolValue = CurrentOptions().cursorArrow;
         cells.handle = reinterpret_cast<void*>(std::uintptr_t(DrawingCursor()));
         return true;
     },
     [](Globals&, const Cells& cells, Cell cell) {
         if (cell == Cell::Bool)
             return (CurrentOptions().cursorArrow = cells.boolValue, true);
         if (cell == Cell::Int)
             return SetCursorKind(uint32_t(cells.intValue));
         return cell == Cell::Handle && SetCursorKind(reinterpret_cast<std::uintptr_t>(cells.handle));
     }},
    OptionRow<32, &EngineOptions::cursorCross>("kxPropGlobalCursorCross"),
    RangedRow<33, &EngineOptions::crossSize, -200, 100>("kxPropGlobalCrossSize"),
    OptionRow<34, &EngineOptions::cursorPrompt>("kxPropGlobalCursorPrompt"),
    OptionRow<41, &EngineOptions::autoSelect>("kxPropGlobalAutoSelect"),
    OptionRow<42, &EngineOptions::unselectAfter>("kxPropGlobalUnselectAfter"),
    OptionRow<43, &EngineOptions::pickFirst>("kxPropGlobalPickFirst"),
    OptionRow<44, &EngineOptions::pickAuto>("kxPropGlobalPickAuto"),
    OptionRow<45, &EngineOptions::pickDrag>("kxPropGlobalPickDrag"),
    OptionRow<46, &EngineOptions::pickAdd>("kxPropGlobalPickAdd"),
    RangedRow<47, &EngineOptions::pickBox, 2, 30>("kxPropGlobalPickBox"),
    OptionRow<48, &EngineOptions::selectByLayer>("kxPropGlobalSelectByLayer"),
    OptionRow<49, &EngineOptions::selectInsidePolygons>("kxPropGlobalSelectInsidePolygons"),
    OptionRow<50, &EngineOptions::selectPenColor>("kxPropGlobalSelectPenColor"),
    OptionRow<51, &EngineOptions::dragPenColor>("kxPropGlobalDragPenColor"),
    OptionRow<61, &EngineOptions::grips>("kxPropGlobalGrips"),
    RangedRow<62, &EngineOptions::gripSize, 2, 30>("kxPropGlobalGripSize"),
    OptionRow<63, &EngineOptions::gripColor>("kxPropGlobalGripColor"),
    RangedRow<64, &EngineOptions::gripObjectLimit, 1, 1000>("kxPropGlobalGripObjectLimit"),
    OptionRow<65, &EngineOptions::markPolylineVertices>("kxPropGlobalMarkPolylineVertices"),
    RangedRow<71, &EngineOptions::panStep, 0, 50>("kxPropGlobalPanStep"),
    OptionRow<72, &EngineOptions::panFilling>("kxPropGlobalPanFilling"),
    OptionRow<73, &EngineOptions::panHatch>("kxPropGlobalPanHatch"),
    OptionRow<74, &EngineOptions::panPolylineWidth>("kxPropGlobalPanPolylineWidth"),
    OptionRow<75, &EngineOptions::panLineweight>("kxPropGlobalPanLineweight"),
    OptionRow<76, &EngineOptions::panLinetype>("kxPropGlobalPanLinetype"),
    OptionRow<77, &EngineOptions::panFillChar>("kxPropGlobalPanFillChar"),
    RangedRow<78, &EngineOptions::panRectChar, 0, 50>("kxPropGlobalPanRectChar"),
    OptionRow<79, &EngineOptions::panLowResolution>("kxPropGlobalPanLowResolution"),
    AccessedRow<81, int32_t, CharBoxSize, TakeCharBoxSize>("kxPropGlobalCharBoxSize"),
    AccessedRow<82, int32_t, CharFillSize, TakeCharFillSize>("kxPropGlobalCharFillSize"),
    RangedRow<83, &EngineOptions::charQuality, 1, 7>("kxPropGlobalCharQuality"),
    RangedRow<84, &EngineOptions::splineSegments, 2, 50>("kxPropGlobalSplineSegments"),
    OptionRow<85, &EngineOptions::pixelEntities>("kxPropGlobalPixelEntities"),
    OptionRow<91, &EngineOptions::snapMagnet>("kxPropGlobalSnapMagnet"),
    OptionRow<92, &EngineOptions::snapMarker>("kxPropGlobalSnapMarker"),
    OptionRow<93, &EngineOptions::snapApertureBox>("kxPropGlobalSnapApertureBox"),
    OptionRow<94, &EngineOptions::snapMiddleButtonMenu>("kxPropGlobalSnapMiddleButtonMenu"),
    RangedRow<95, &EngineOptions::snapMarkerSize, 2, 30>("kxPropGlobalSnapMarkerSize"),
    RangedRow<96, &EngineOptions::snapApertureSize, 2, 30>("kxPropGlobalSnapApertureSize"),
    OptionRow<97, &EngineOptions::snapMarkerColor>("kxPropGlobalSnapMarkerColor"),
    SettingRow<101, &EngineSettings::commandFont, SetCommandFont>("kxPropGlobalCommandFont"),
    SettingRow<102, &EngineSettings::commandFontSize, SetCommandFontSize>("kxPropGlobalCommandFontSize"),
    OptionRow<111, &EngineOptions::walksSkipErased>("kxPropGlobalWalksSkipErased"),
    OptionRow<112, &EngineOptions::angleSeparators, TakeAngleSeparators>("kxPropGlobalAngleSeparators"),
    IconRow<113, platform::IconSize::Small>("kxPropGlobalSmallIcon"),
    IconRow<114, platform::IconSize::Big>("kxPropGlobalBigIcon"),
    OptionRow<115, &EngineOptions::printInInches>("kxPropGlobalPrintInInches"),
    OptionRow<116, &EngineOptions::languageFileReplacesTable>("kxPropGlobalLanguageFileFirst"),
    OptionRow<117, &EngineOptions::explodeArcs>("kxPropGlobalExplodeArcs"),
    SettingRow<131, &EngineSettings::windowStyle>("kxPropGlobalWindowStyle"),
    AccessedRow<132, int32_t, StartupCount, nullptr>("kxPropGlobalStartupCount"),
    AccessedRow<133, int32_t, GetClothoidSeriesOrder, TakeClothoidSeriesOrder>("kxPropGlobalClothoidSeriesOrder"),
    StoredRow<134, CommandState, &KxCommandState::swapMouseButtons>("kxPropGlobalSwapMouseButtons"),
    SettingRow<135, &EngineSettings::leaveOutNativeFormats>("kxPropGlobalSkipNativeFormats"),
    AccessedRow<136, std::u16string, nullptr, SetConfigFileNames>("kxPropGlobalConfigFileNames"),
    WalkRow<251, WalkDefaultEntry, true>("kxPropGlobalWalkKey"),
    WalkRow<252, WalkCurrentEntry, false>("kxPropGlobalWalkCurrentText"),
    WalkRow<253, WalkDefaultEntry, false>("kxPropGlobalWalkDefaultText"),
    SettingRow<255, &EngineSettings::languageName, SetLanguageName>("kxPropGlobalLanguageName"),
    // The block and the last reference read only while they are still alive.
    {{5301, 0, 0, nullptr},
     "kxPropGlobalInsertBlock",
     KxPropValue::Handle,
     [](const Globals&, Cells& cells) {
         void* block = BlockInsertion().block;
         return (cells.handle = AsTableRecord(block, kBlockRecordKind) ? block : nullptr, true);
     },
     [](Globals&, const Cells& cells, Cell cell) {
         if (!Takes(KxPropValue::Handle, cell) || !AsTableRecord(cells.handle, kBlockRecordKind))
             return false;
         return (BlockInsertion().block = cells.handle, true);
     }},
    InsertionRow<5302, &KxBlockInsertion::x>("kxPropGlobalInsertX"),
    InsertionRow<5303, &KxBlockInsertion::y>("kxPropGlobalInsertY"),
    // The scale is above 0.
    {{5304, 0, 0, nullptr},
     "kxPropGlobalInsertScale",
     KxPropValue::Float,
     [](const Globals&, Cells& cells) { return (cells.floatValue = BlockInsertion().scale, true); },
     [](Globals&, const Cells& cells, Cell cell) {
         if (!Takes(KxPropValue::Float, cell) || !(cells.floatValue > 0))
             return false;
         return (BlockInsertion().scale = cells.floatValue, true);
     }},
    InsertionRow<5305, &KxBlockInsertion::angle>("kxPropGlobalInsertAngle"),
    InsertionRow<5306, &KxBlockInsertion::askPoint>("kxPropGlobalInsertAskPoint"),
    InsertionRow<5307, &KxBlockInsertion::askScale>("kxPropGlobalInsertAskScale"),
    InsertionRow<5308, &KxBlockInsertion::askAngle>("kxPropGlobalInsertAskAngle"),
    {{5309, 0, 0, nullptr},
     "kxPropGlobalInsertLastReference",
     KxPropValue::Handle,
     [](const Globals&, Cells& cells) {
         void* reference = BlockInsertion().lastReference;
         return (cells.handle = AsEntity(reference) ? reference : nullptr, true);
     }},
};

} // namespace global_properties_detail

std::span<const KxPropSpec<KxEngineGlobals>> GlobalPropTable()
{
    return global_properties_detail::kProps;
}

bool GetGlobalProp(int id)
{
    KxEngineGlobals globals;
    return ReadByTable(GlobalPropTable(), globals, id);
}

bool PutGlobalProp(int id, PropCellKind cell)
{
    KxEngineGlobals globals;
    return WriteByTable(GlobalPropTable(), globals, id, cell);
}

} // namespace kx
