// The workspace's coordinate-system parts: the menu of status panel 0 that chooses the current view's
// source and destination systems, shows converted cursor coordinates and converts the drawing; the
// conversion tool bar of SYSCONVERT; the system list that the exchange formats offer.
#include "app/view/open_drawings.h"
#include "app/workspace/convert_command.h"
#include "app/workspace/workspace_form.h"

#include <algorithm>
#include <vector>

namespace coordinate_system_menu_detail {

// kOpenListHeight is the height of a combo box with its list dropped down, kComboHeight that of
// the closed box.
constexpr int kComboWidth = 300, kComboHeight = 24, kOpenListHeight = 260;

// An item of inpSysCoord is a code padded to eight characters, then the system's name; the item of
// no system has blanks for its code.
std::u16string CodeOfItem(const std::u16string& item)
{
    // Cuts at the first blank: "LAMB93  Lambert 93" gives "LAMB93". An item that starts with
    // blanks gives an empty code, and so does an empty item, where find returns npos and substr
    // takes the whole string.
    return item.substr(0, item.find(u' '));
}

} // namespace coordinate_system_menu_detail

using namespace coordinate_system_menu_detail;

void TFormG::BuildCoordinateSystemParts()
{
    // The combo boxes take the height of their open list; the panel shows them closed, one above
    // the other.
    panSysCoord.Show(false);
    // Room for two closed boxes: 2 * 24 + 4 = 52. The second starts at 24 + 3 = 27 and ends,
    // closed, at 51.
    panSysCoord.SetBounds(0, 0, kComboWidth, 2 * kComboHeight + 4);
    cbSysSource.SetBounds(0, 1, kComboWidth, kOpenListHeight);
    cbSysDest.SetBounds(0, kComboHeight + 3, kComboWidth, kOpenListHeight);
    panSysCoord.SetHint(u"Sélection des systèmes de coodonnées");
    cbSysSource.SetHint(u"Systeme de coordonnées Origine");
    cbSysDest.SetHint(u"Systeme de coordonnées Destination");
    cbSysSource.OnChange = [this] { cbSysSourceChange(); };
    cbSysDest.OnChange = [this] { cbSysDestChange(); };
    // The handlers' numbers are positions in the menu: the panel added next takes position 1, so
    // the two entries after it are 2 and 3.
    asSysCoord.AddItem(u"Annuler", [this] { asSysCoordMenuItems0Click(); });
    asSysCoord.AddControl(panSysCoord);
    asSysCoord.AddItem(u"Transforme le plan", [this] { asSysCoordMenuItems2Click(); });
    asSysCoord.AddItem(u"Affichage des coordonnées", [this] { asSysCoordMenuItems3Click(); });
    asSysCoord.OnShow = [this] { asSysCoordMenuShow(); };

    tbConvert.AddControl(cbSource, kComboWidth);
    tbConvert.AddControl(cbDest, kComboWidth);
    // The action gets no OnExecute here; ccConvert::Start sets it on each run, through this
    // pointer.
    GoConvert = &convertActions_.Add({.name = u"GoConvert", .caption = u"GO"});
    tbConvert.AddButton(*GoConvert);

    // The two empty items at the end are the free places that AskExportSystem looks for. Item 0
    // has to stay the one without a code, since it is preselected when the layer has no system.
    inpSysCoord.items = {u"        Non défini",
                         u"LAMB93  Lambert 93",
                         u"L93CC42 Lambert 93 CC42",
                         u"L93CC43 Lambert 93 CC43",
                         u"L93CC44 Lambert 93 CC44",
                         u"L93CC45 Lambert 93 CC45",
                         u"L93CC46 Lambert 93 CC46",
                         u"L93CC47 Lambert 93 CC47",
                         u"L93CC48 Lambert 93 CC48",
                         u"L93CC49 Lambert 93 CC49",
                         u"L93CC50 Lambert 93 CC50",
                         u"LAMB1C  Lambert I Carto Paris",
                         u"LAMB2C  Lambert II Carto Paris",
                         u"LAMBE   Lambert II Etendu",
                         u"LAMB3C  Lambert III Carto Paris",
                         u"LAMB4c  Lambert IV Carto Paris",
                         u"LAMB1   Lambert I Nord Paris",
                         u"LAMB2   Lambert II Centre Paris",
                         u"LAMB3   Lambert III Sud Paris",
                         u"LAMB4   Lambert IV Corse Paris",
                         u"",
                         u""};
    inpSysCoord.title = u"Système de coordonnées";
    inpSysCoord.content = u"Système de coordonnées du fichier MIF";
}

// Answers nothing when the dialog ends with anything but 1, an empty string when no system is
// chosen, and otherwise the chosen code. The caller has to tell the first two apart.
std::optional<std::u16string> TFormG::AskExportSystem(const std::u16string& layerItem)
{
    // The layer's own system, when the list lacks it, takes the list's first free item for this
    // question only.
    const std::vector<std::u16string> listed = inpSysCoord.items;
    const std::u16string current = CodeOfItem(layerItem);
    // An empty code is never searched for, as it would also match the free items; index 0 then
    // stands. The comparison is case-sensitive.
    const auto own = std::find_if(listed.begin(), listed.end(), [&](const std::u16string& item) {
        return !current.empty() && CodeOfItem(item) == current;
    });
    std::vector<std::u16string> items = listed;
    size_t index = own == listed.end() ? 0 : static_cast<size_t>(own - listed.begin());
    if (!current.empty() && own == listed.end()) {
        const auto free = std::find(items.begin(), items.end(), u"");
        // With the list as built, a system it lacks lands at index 20. Without a free item, the
        // index equals the old size, which is where push_back puts the new item.
        index = static_cast<size_t>(free - items.begin());
        if (free == items.end())
            items.push_back(layerItem);
        else
            *free = layerItem;
    }
    inpSysCoord.items = items;
    inpSysCoord.index = static_cast<int>(index);
    const int answer = inpSysCoord.Run(Handle());
    // Restored before the answer is looked at, so a cancelled question leaves no trace either. The
    // choice is therefore read from the local items, the only list that still holds the layer's
    // own system.
    inpSysCoord.items = listed;
    if (answer != 1)
        return std::nullopt;
    if (inpSysCoord.index < 0 || inpSysCoord.index >= static_cast<int>(items.size()))
        return std::u16string();
    return CodeOfItem(items[static_cast<size_t>(inpSysCoord.index)]);
}

// Refills both boxes each time the menu opens, because the current view, and with it the
// converter, may have changed since. Selection goes by system code, not by position in the list.
void TFormG::asSysCoordMenuShow()
{
    if (!view_)
        return;
    FillSystemBox(cbSysSource, view_->converter);
    cbSysSource.SelectCode(view_->converter.SourceIndex());
    FillSystemBox(cbSysDest, view_->converter);
    cbSysDest.SelectCode(view_->converter.DestinationIndex());
    cbSysSourceChange();
}

// Hands the converter the code stored with the entry, not its row: WGS84 passes -2. With nothing
// selected, the converter keeps its source.
void TFormG::cbSysSourceChange()
{
    if (view_ && cbSysSource.ItemIndex() >= 0)
        view_->converter.SetSourceIndex(cbSysSource.ItemCode(cbSysSource.ItemIndex()));
}

void TFormG::cbSysDestChange()
{
    if (view_ && cbSysDest.ItemIndex() >= 0)
        view_->converter.SetDestinationIndex(cbSysDest.ItemCode(cbSysDest.ItemIndex()));
}

void TFormG::asSysCoordMenuItems0Click()
{
    if (view_)
        view_->converter.displaySwitch = 0;
}

// The switch is on only while the drawing converts and ends at 0 whatever it was before, so a
// coordinate display chosen earlier has to be chosen again.
void TFormG::asSysCoordMenuItems2Click()
{
    if (!view_)
        return;
    view_->converter.displaySwitch = 1;
    view_->ConvertDrawing();
    view_->converter.displaySwitch = 0;
}

// Uses the caller's converter and leaves the view's own systems and displaySwitch alone, unlike
// the menu entry.
void TFormG::ConvertCurrentDrawing(const GeoConversion::CConversion& through)
{
    if (view_)
        view_->ConvertDrawing(through);
}

void TFormG::asSysCoordMenuItems3Click()
{
    if (view_)
        view_->converter.displaySwitch = 1;
}
