/*
 * Fills and reads the controls that several text dialogs share, so that each dialog handles its
 * alignment list, style list and check boxes the same way. The alignment list rests on one table:
 * filling adds its entries in order, and reading turns the selected position back into a code. The
 * style list carries each record's id as item data, which reading resolves against the drawing. A
 * list therefore has to be filled here before its choice is read here.
 */
#include "dialogs/text_dialog_fields.h"

#include "database/drawing.h"
#include "database/text_style.h"
#include "database/text_style_table.h"
#include "dialogs/dialog_conventions.h"
#include "dialogs/text_style_dialog.h"
#include "entities/text.h"
#include "platform/ui/button.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/dialog.h"
#include "platform/ui/window.h"

#include <iterator>

namespace kx {

namespace text_dialog_fields_detail {

struct AlignmentEntry {
    const char16_t* key;
    int code;
};
// The position in this table is also the position in the list box, so FillTextAlignments and
// ChosenTextAlignment depend on the same order. Position and code differ at the end: Aligned is
// entry 9 with code 11, Fit is entry 10 with code 12.
constexpr AlignmentEntry kAlignments[] = {
    {u"PROP_TEXT_LEFBOT", kTextLeftBottom},
    {u"PROP_TEXT_CENBOT", kTextCenterBottom},
    {u"PROP_TEXT_RIGBOT", kTextRightBottom},
    {u"PROP_TEXT_LEFCEN", kTextLeftCenter},
    {u"PROP_TEXT_CENTER", kTextCenter},
    {u"PROP_TEXT_RIGCEN", kTextRightCenter},
    {u"PROP_TEXT_LEFTOP", kTextLeftTop},
    {u"PROP_TEXT_CENTOP", kTextCenterTop},
    {u"PROP_TEXT_RIGTOP", kTextRightTop},
    {u"PROP_TEXT_ALIGNED", kTextAligned},
    {u"PROP_TEXT_FIT", kTextFit},
};

} // namespace text_dialog_fields_detail

void EnableItem(platform::Window* dialog, int item, bool on)
{
    platform::EnableWindow(platform::GetDialogItem(dialog, item), on);
}

void CheckItem(platform::Window* dialog, int item, bool on)
{
    platform::SetButtonCheck(platform::GetDialogItem(dialog, item), on ? 1 : 0);
}

bool IsItemChecked(platform::Window* dialog, int item)
{
    return platform::GetButtonCheck(platform::GetDialogItem(dialog, item)) == 1;
}

void FillTextAlignments(platform::Window* list, int code)
{
    platform::ComboResetContent(list);
    int selected = -1;
    for (const auto& entry : text_dialog_fields_detail::kAlignments) {
        const int index = platform::ComboAddString(list, DialogText(entry.key));
        if (entry.code == code)
            selected = index;
    }
    platform::ComboSetCurSel(list, selected);
}

std::optional<int> ChosenTextAlignment(platform::Window* list)
{
    using text_dialog_fields_detail::kAlignments;
    const int index = platform::ComboGetCurSel(list);
    // This rejects -1, meaning no selection, and positions past the table before indexing it.
    if (index < 0 || index >= static_cast<int>(std::size(kAlignments)))
        return std::nullopt;
    return kAlignments[index].code;
}

void FillTextStyles(platform::Window* list, KxDbDrawing* drawing, const KxDbTableRecord* current)
{
    platform::ComboResetContent(list);
    if (!drawing)
        return;
    KxDbTextStyleTable& styles = drawing->TextStyles();
    styles.Sort();
    // The first entry stays selected unless the loop meets the current record, which is matched by
    // address and not by name.
    int selected = 0;
    for (int position = 0; position < styles.IndexCount(); ++position) {
        KxDbTableRecord* style = styles.IndexAt(position);
        const int index = platform::ComboAddString(list, style->Name());
        // The id is stored because list positions change when styles are added, removed or
        // renamed.
        platform::ComboSetItemData(list, index, static_cast<std::uintptr_t>(style->id));
        if (style == current)
            selected = index;
    }
    platform::ComboSetCurSel(list, selected);
}

KxDbTextStyle* ChosenTextStyle(platform::Window* list, KxDbDrawing* drawing)
{
    const int index = platform::ComboGetCurSel(list);
    if (index < 0 || !drawing)
        return nullptr;
    return static_cast<KxDbTextStyle*>(drawing->TextStyles().FindById(platform::ComboGetItemData(list, index)));
}

KxDbTextStyle* ManageTextStyles(platform::Window* dialog, platform::Window* list, KxDbDrawing* drawing,
                                const KxDbTableRecord* current)
{
    TextStyleDialog(dialog, drawing);
    // The manager may have changed the table, so the list is rebuilt before its selection is read.
    FillTextStyles(list, drawing, current);
    return ChosenTextStyle(list, drawing);
}

} // namespace kx
