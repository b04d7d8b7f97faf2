#pragma once
// The theme dialog ("Sélection d'un thème"): the layers that have an attribute-table window, and
// the attributes of the one chosen. Confirmed, it shows that layer's table sorted on the attribute,
// so that its objects come grouped by their values.
#include "engine/api/Kadrix.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/control.h"
#include "platform/forms/input_dialog.h"

#include <string>
#include <utility>
#include <vector>

class TableWindowList;

// The dialog's title, and the menu entry that opens it.
inline constexpr char16_t kThemeDialogTitle[] = u"Sélection d'un thème";

// The drawing's layers that have an attribute-table window in the list, by name, in table order.
std::vector<std::pair<std::u16string, KxHandle>> ListLayersWithTable(const TableWindowList& windows, KxHandle drawing);
// The columns of the layer's description up to the first empty one: the definition's first part
// (three-digit number and name) with the definition's number from 1.
std::vector<std::pair<std::u16string, int>> ListTableColumns(KxHandle layer);

class TableThemeDialog {
public:
    // The panel is made in the parent, hidden, and lent to the dialog while it runs.
    explicit TableThemeDialog(platform::Window* parent);

    // 1 when a layer and one of its attributes were chosen and confirmed; the layers offered are those
    // with a window in the list.
    int Run(platform::Window* owner, const TableWindowList& windows, KxHandle drawing);
    // The lists as the dialog opens: the layers with a table, no attribute yet.
    void inpTabColDialogCreated(const TableWindowList& windows, KxHandle drawing);
    // The chosen layer's attributes.
    void cbLayerTableChange();

    KxHandle ChosenLayer() const;
    // The chosen attribute's definition number (its grid column in the table window); 0 for none.
    int ChosenColumn() const;

    platform::forms::Panel panTabCol;
    platform::forms::ComboBox cbLayerTable;
    platform::forms::ComboBox cbLayerColonne;
    platform::forms::InputDialog inpTabCol;

private:
    std::vector<KxHandle> layers_;
};
