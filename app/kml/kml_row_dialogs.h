#pragma once
// The row dialogs of the KML settings window: the attributes a row's objects carry into KML, their
// label, the supplements (3D, ground lines, layer name) and the colouring by the values of an
// attribute column. Each edits one take-off row through the window's controls and then tells the
// window the row changed.
#include "app/kml/kml_settings_controls.h"
#include "app/kml/kml_window_services.h"
#include "app/model/entity.h"

#include <functional>
#include <string>
#include <vector>

class KmlRowDialogs : public KmlSettingsControls {
public:
    // The blocks a nearby attribute or label may come from are those of the services' drawing;
    // rowChanged shows a row again after a dialog changed it.
    KmlRowDialogs(platform::Window* owner, KmlWindowServices services, std::function<void(int row)> rowChanged);
    virtual ~KmlRowDialogs() = default;

    void FillAttributeList(int row);
    void AddMeasureItems(int row);
    void FillLabelList(int row);
    void cbAttChange();
    void cbLibChange();
    void ckToutClick();
    void aeLibFixeChange();
    void EditAttributes(int row);
    void EditLabel(int row);
    void EditSupplements(int row);
    void bColorierClick();
    void inpColorierDialogCreated();
    void cbAttColorierChange();
    void ShowColouringRow(int row);
    void StoreColouring();
    void TableColorierClickCell(int column, int row);
    void TableColorierGridHint(int column, int row);
    void aeColColSelect();

protected:
    KxHandle Drawing() const;

    KmlWindowServices services_;

private:
    // Lists the block's attribute tags, or nothing for none.
    static void ListTags(KxHandle block, std::vector<std::u16string>& tags);
    void FillNameList(int row, bool nearby, const std::u16string& block, std::vector<std::u16string>& names) const;
    // The names a row dialog lists (FillNameList); its nearby-block controls show only for a row
    // whose layer has no table.
    std::vector<std::u16string> DialogNames(int row, platform::forms::Control& nearbyBox,
                                            platform::forms::Control& blocks, bool nearby,
                                            const std::u16string& block) const;
    // The block chosen in the list, "<aucun>" when it lists none; the block's tags are listed
    // (listTags) when the row takes them from a nearby block.
    void SelectNearbyBlock(platform::forms::ComboBox& blocks, const std::u16string& block, bool nearby,
                           void (KmlRowDialogs::*listTags)());
    // The attribute tags of the block chosen in a block list.
    std::vector<std::u16string> TagsOfChosenBlock(const platform::forms::ComboBox& blocks) const;

    std::function<void(int row)> rowChanged_;
    TaggedLines attributeBlocks_; // "<aucun>", then the blocks that carry attributes
    int colouringRow_ = 0;        // the style-table row whose colouring the dialog edits
};
