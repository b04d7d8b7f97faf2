#pragma once
// The table window's file and check controls: the save, export and sheet-update buttons of its top
// row, and the check panel whose legend buttons name the markers the checks leave in the grid. The
// controls run what the window does through TableWindowCommands.
#include "platform/forms/button.h"
#include "platform/forms/control.h"
#include "platform/forms/menus.h"
#include "platform/forms/string_grid.h"

#include <string>

// Check markers an attribute cell's object may hold.
inline constexpr int kTableMarkerDuplicate = 2;
inline constexpr int kTableMarkerEmpty = 4;
inline constexpr int kTableMarkerMultiple = 5;

// What the buttons and the grid of the table window run.
class TableWindowCommands {
public:
    virtual void bSaveClick() = 0;
    virtual void bExportClick() = 0;
    virtual void bRecupClick() = 0;
    virtual void ckControleClick() = 0;
    virtual void Colonneencours1Click() = 0;
    virtual void outelatable1Click() = 0;
    virtual void NextMarkedCell(int marker) = 0;
    virtual bool JumpToEntity(int id) = 0;
    virtual void bImprimeClick() = 0;
    virtual void AdvGlowButton2Click() = 0;
    virtual void AdvGlowButton6Click() = 0;
    virtual void SelectAll() = 0;
    virtual bool GeneratePointValues() = 0;
    // A value typed into the grid, stored on the row's entity and checked while the checks are on.
    virtual void SetCellValue(int column, int row, const std::u16string& text) = 0;

protected:
    ~TableWindowCommands() = default;
};

struct TableWindowControls {
    // The panels go into the form; the grid's edits go to the commands.
    TableWindowControls(platform::Window* form, platform::forms::StringGrid& table, TableWindowCommands& commands);

    platform::forms::Panel panTop;
    platform::forms::Button bSave, bExport, bRecup;
    // Hidden at creation; shown while a window made by the layer manager is active.
    platform::forms::Panel panControle;
    platform::forms::CheckBox ckControle;
    platform::forms::Button bControle;
    platform::forms::PopupMenu controleMenu;
    platform::forms::Button panDoublon, panNul, panMultiple;
};
