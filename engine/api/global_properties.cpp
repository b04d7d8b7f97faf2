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
#include "foundation/property_ids.h"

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
constexpr Spec StoredRow()
{
    using Value = std::remove_cvref_t<decltype(Settings().*Field)>;
    return {{Id, 0, 0, nullptr},
            PropValueOf<Value>(),
            [](const Globals&, Cells& cells) { return (StoreInCells(cells, Settings().*Field), true); },
            [](Globals&, const Cells& cells, Cell cell) {
                if (!Takes(PropValueOf<Value>(), cell))
                    return false;
                if constexpr (std::is_null_pointer_v<decltype(Set)>)
                    return ((Settings().*Field = TakenFromCells<Value>(cells)), true);
                else
                    return Applied<Set>(TakenFromCells<Value>(cells));
            }};
}

template <int Id, auto Field, auto Set = nullptr>
constexpr Spec OptionRow()
{
    return StoredRow<Id, CurrentOptions, Field, Set>();
}

template <int Id, auto Field, auto Set = nullptr>
constexpr Spec SettingRow()
{
    return StoredRow<Id, CurrentSettings, Field, Set>();
}

template <int Id, auto Field>
constexpr Spec InsertionRow()
{
    return StoredRow<Id, BlockInsertion, Field>();
}

// A whole-number option whose put outside [Minimum, Maximum] is taken and changes nothing.
template <int Id, int32_t EngineOptions::*Field, int32_t Minimum, int32_t Maximum>
constexpr Spec RangedRow()
{
    return {{Id, 0, 0, nullptr},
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
constexpr Spec AccessedRow()
{
    Spec spec{{Id, 0, 0, nullptr}, PropValueOf<Value>()};
    if constexpr (!std::is_null_pointer_v<decltype(Get)>)
        spec.read = [](const Globals&, Cells& cells) { return (StoreInCells<Value>(cells, Value(Get())), true); };
    if constexpr (!std::is_null_pointer_v<decltype(Set)>)
        spec.write = [](Globals&, const Cells& cells, Cell cell) {
            if (!Takes(PropValueOf<Value>(), cell))
                return false;
            return Applied<Set>(TakenFromCells<Value>(cells));
        };
    return spec;
}

// A folder's name; the folders a host may move are put by their kind, which is their identifier.
template <int Id, std::u16string EngineFolders::*Field, bool Movable = true>
constexpr Spec FolderRow()
{
    Spec spec{{Id, 0, 0, nullptr}, KxPropValue::Text, [](const Globals&, Cells&) {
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
constexpr Spec FileNameRow()
{
    return {{Id, 0, 0, nullptr},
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
constexpr Spec WalkRow()
{
    return {{Id, 0, 0, nullptr}, KxPropValue::Text, [](const Globals&, Cells&) {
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
constexpr Spec IconRow()
{
    return {{Id, 0, 0, nullptr},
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
    {{kxPropGlobalVersion, 0, 0, nullptr},
     KxPropValue::Text,
     [](const Globals&, Cells& cells) {
         SetTextCell(kEngineVersion);
         cells.boolValue = true;
         return true;
     }},
    FolderRow<kxPropGlobalEngineFolder, &EngineFolders::engine, false>(),
    FolderRow<kFontsFolder, &EngineFolders::fonts>(),
    FolderRow<kLanguagesFolder, &EngineFolders::languages>(),
    FolderRow<kTemplatesFolder, &EngineFolders::templates>(),
    FolderRow<kConfigFolder, &EngineFolders::config>(),
    SettingRow<kxPropGlobalWriteRecentAfterLoad, &EngineSettings::writeRecentAfterLoad>(),
    OptionRow<kxPropGlobalNewDrawingTemplate, &EngineOptions::newDrawingTemplate, SetNewDrawingTemplate>(),
    FileNameRow<kxPropGlobalHatchPatternFile, &EngineSettings::hatchPatternFile>(),
    FileNameRow<kxPropGlobalLinetypeFile, &EngineSettings::linetypeFile>(),
    SettingRow<kxPropGlobalShowRecentAtStart, &EngineSettings::showRecentAtStart>(),
    OptionRow<kxPropGlobalAddLoadedToRecent, &EngineOptions::addLoadedFilesToRecent>(),
    // The system cursor shown (a switch) and the drawing cursor (a handle); an integer or a handle
    // put chooses the drawing cursor.
    {{kxPropGlobalCursorArrow, 0, 0, nullptr},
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
    OptionRow<kxPropGlobalCursorCross, &EngineOptions::cursorCross>(),
    RangedRow<kxPropGlobalCrossSize, &EngineOptions::crossSize, -200, 100>(),
    OptionRow<kxPropGlobalCursorPrompt, &EngineOptions::cursorPrompt>(),
    OptionRow<kxPropGlobalAutoSelect, &EngineOptions::autoSelect>(),
    OptionRow<kxPropGlobalUnselectAfter, &EngineOptions::unselectAfter>(),
    OptionRow<kxPropGlobalPickFirst, &EngineOptions::pickFirst>(),
    OptionRow<kxPropGlobalPickAuto, &EngineOptions::pickAuto>(),
    OptionRow<kxPropGlobalPickDrag, &EngineOptions::pickDrag>(),
    OptionRow<kxPropGlobalPickAdd, &EngineOptions::pickAdd>(),
    RangedRow<kxPropGlobalPickBox, &EngineOptions::pickBox, 2, 30>(),
    OptionRow<kxPropGlobalSelectByLayer, &EngineOptions::selectByLayer>(),
    OptionRow<kxPropGlobalSelectInsidePolygons, &EngineOptions::selectInsidePolygons>(),
    OptionRow<kxPropGlobalSelectPenColor, &EngineOptions::selectPenColor>(),
    OptionRow<kxPropGlobalDragPenColor, &EngineOptions::dragPenColor>(),
    OptionRow<kxPropGlobalGrips, &EngineOptions::grips>(),
    RangedRow<kxPropGlobalGripSize, &EngineOptions::gripSize, 2, 30>(),
    OptionRow<kxPropGlobalGripColor, &EngineOptions::gripColor>(),
    RangedRow<kxPropGlobalGripObjectLimit, &EngineOptions::gripObjectLimit, 1, 1000>(),
    OptionRow<kxPropGlobalMarkPolylineVertices, &EngineOptions::markPolylineVertices>(),
    RangedRow<kxPropGlobalPanStep, &EngineOptions::panStep, 0, 50>(),
    OptionRow<kxPropGlobalPanFilling, &EngineOptions::panFilling>(),
    OptionRow<kxPropGlobalPanHatch, &EngineOptions::panHatch>(),
    OptionRow<kxPropGlobalPanPolylineWidth, &EngineOptions::panPolylineWidth>(),
    OptionRow<kxPropGlobalPanLineweight, &EngineOptions::panLineweight>(),
    OptionRow<kxPropGlobalPanLinetype, &EngineOptions::panLinetype>(),
    OptionRow<kxPropGlobalPanFillChar, &EngineOptions::panFillChar>(),
    RangedRow<kxPropGlobalPanRectChar, &EngineOptions::panRectChar, 0, 50>(),
    OptionRow<kxPropGlobalPanLowResolution, &EngineOptions::panLowResolution>(),
    AccessedRow<kxPropGlobalCharBoxSize, int32_t, CharBoxSize, TakeCharBoxSize>(),
    AccessedRow<kxPropGlobalCharFillSize, int32_t, CharFillSize, TakeCharFillSize>(),
    RangedRow<kxPropGlobalCharQuality, &EngineOptions::charQuality, 1, 7>(),
    RangedRow<kxPropGlobalSplineSegments, &EngineOptions::splineSegments, 2, 50>(),
    OptionRow<kxPropGlobalPixelEntities, &EngineOptions::pixelEntities>(),
    OptionRow<kxPropGlobalSnapMagnet, &EngineOptions::snapMagnet>(),
    OptionRow<kxPropGlobalSnapMarker, &EngineOptions::snapMarker>(),
    OptionRow<kxPropGlobalSnapApertureBox, &EngineOptions::snapApertureBox>(),
    OptionRow<kxPropGlobalSnapMiddleButtonMenu, &EngineOptions::snapMiddleButtonMenu>(),
    RangedRow<kxPropGlobalSnapMarkerSize, &EngineOptions::snapMarkerSize, 2, 30>(),
    RangedRow<kxPropGlobalSnapApertureSize, &EngineOptions::snapApertureSize, 2, 30>(),
    OptionRow<kxPropGlobalSnapMarkerColor, &EngineOptions::snapMarkerColor>(),
    SettingRow<kxPropGlobalCommandFont, &EngineSettings::commandFont, SetCommandFont>(),
    SettingRow<kxPropGlobalCommandFontSize, &EngineSettings::commandFontSize, SetCommandFontSize>(),
    OptionRow<kxPropGlobalWalksSkipErased, &EngineOptions::walksSkipErased>(),
    OptionRow<kxPropGlobalAngleSeparators, &EngineOptions::angleSeparators, TakeAngleSeparators>(),
    IconRow<kxPropGlobalSmallIcon, platform::IconSize::Small>(),
    IconRow<kxPropGlobalBigIcon, platform::IconSize::Big>(),
    OptionRow<kxPropGlobalPrintInInches, &EngineOptions::printInInches>(),
    OptionRow<kxPropGlobalLanguageFileFirst, &EngineOptions::languageFileReplacesTable>(),
    OptionRow<kxPropGlobalExplodeArcs, &EngineOptions::explodeArcs>(),
    SettingRow<kxPropGlobalWindowStyle, &EngineSettings::windowStyle>(),
    AccessedRow<kxPropGlobalStartupCount, int32_t, StartupCount, nullptr>(),
    AccessedRow<kxPropGlobalClothoidSeriesOrder, int32_t, GetClothoidSeriesOrder, TakeClothoidSeriesOrder>(),
    StoredRow<kxPropGlobalSwapMouseButtons, CommandState, &KxCommandState::swapMouseButtons>(),
    SettingRow<kxPropGlobalSkipNativeFormats, &EngineSettings::leaveOutNativeFormats>(),
    AccessedRow<kxPropGlobalConfigFileNames, std::u16string, nullptr, SetConfigFileNames>(),
    WalkRow<kxPropGlobalWalkKey, WalkDefaultEntry, true>(),
    WalkRow<kxPropGlobalWalkCurrentText, WalkCurrentEntry, false>(),
    WalkRow<kxPropGlobalWalkDefaultText, WalkDefaultEntry, false>(),
    SettingRow<kxPropGlobalLanguageName, &EngineSettings::languageName, SetLanguageName>(),
    // The block and the last reference read only while they are still alive.
    {{kxPropGlobalInsertBlock, 0, 0, nullptr},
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
    InsertionRow<kxPropGlobalInsertX, &KxBlockInsertion::x>(),
    InsertionRow<kxPropGlobalInsertY, &KxBlockInsertion::y>(),
    // The scale is above 0.
    {{kxPropGlobalInsertScale, 0, 0, nullptr},
     KxPropValue::Float,
     [](const Globals&, Cells& cells) { return (cells.floatValue = BlockInsertion().scale, true); },
     [](Globals&, const Cells& cells, Cell cell) {
         if (!Takes(KxPropValue::Float, cell) || !(cells.floatValue > 0))
             return false;
         return (BlockInsertion().scale = cells.floatValue, true);
     }},
    InsertionRow<kxPropGlobalInsertAngle, &KxBlockInsertion::angle>(),
    InsertionRow<kxPropGlobalInsertAskPoint, &KxBlockInsertion::askPoint>(),
    InsertionRow<kxPropGlobalInsertAskScale, &KxBlockInsertion::askScale>(),
    InsertionRow<kxPropGlobalInsertAskAngle, &KxBlockInsertion::askAngle>(),
    {{kxPropGlobalInsertLastReference, 0, 0, nullptr},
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
