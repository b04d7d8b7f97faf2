/*
 * Shows the modal lineweight picker and hands the choice back through a reference. List items are
 * known by number, and ItemValue and ItemOf translate between numbers and lineweights, so filling,
 * drawing and selection must all use the same numbering. Selection changes touch a local copy,
 * which reaches the caller after the dialog has ended with OK.
 */
#include "dialogs/layer_lineweight_dialog.h"

#include "dialogs/dialog_conventions.h"
#include "dialogs/kept_dialog_position.h"
#include "dialogs/lineweight_list_item.h"
#include "dialogs/lineweight_text.h"
#include "foundation/engine_context.h"
#include "foundation/host_events.h"
#include "platform/ui/button.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/list_box.h"
#include "platform/ui/window.h"

namespace kx {

namespace layer_lineweight_dialog_detail {

namespace id = layer_lineweight_id;

constexpr int kHelpTopic = 19;

struct LayerLineweightPlace {
    DialogScreenPosition position;
};

void RegisterTemplate()
{
    using namespace platform;
    DialogTemplate t;
    t.caption = u"Select Lineweight";
    t.width = 160;
    t.height = 180;
    t.controls = {
        {control_class::Static, u"Lineweights", id::ListLabel, 7, 5, 146, 10, 0},
        {control_class::ListBox, u"", id::List, 7, 16, 146, 100,
         style::TabStop | style::Border | style::VScroll | list_box_style::Notify | list_box_style::OwnerDrawFixed},
        {control_class::Static, u"Original", id::OriginalLabel, 7, 122, 40, 10, 0},
        {control_class::Static, u"", id::Original, 50, 122, 103, 10, 0},
        {control_class::Static, u"New", id::NewLabel, 7, 136, 40, 10, 0},
        {control_class::Static, u"", id::New, 50, 136, 103, 10, 0},
        {control_class::Button, u"OK", kIdOk, 7, 158, 45, 14, style::TabStop | button_style::DefPushButton},
        {control_class::Button, u"Cancel", kIdCancel, 57, 158, 45, 14, style::TabStop},
        {control_class::Button, u"Help", id::Help, 107, 158, 45, 14, style::TabStop},
    };
    RegisterDialogTemplate(kLayerLineweightTemplate, t);
}

// Default, then the standard values.
int32_t ItemValue(int item)
{
    // Item 0 or a negative number gives Default, and item 1 is kStandardLineweights[0]. The upper
    // end is not checked here, so item must not exceed the number of standard values.
    return item <= 0 ? kLineweightDefault : kStandardLineweights[size_t(item - 1)];
}

// Reverse of ItemValue: a value found at index 3 is item 4. A value that is not found gives 0, the
// Default item, which is how ByLayer ends up there.
int ItemOf(int32_t lineweight)
{
    for (size_t n = 0; n < kStandardLineweights.size(); ++n)
        if (kStandardLineweights[n] == lineweight)
            return int(n) + 1;
    return 0;
}

} // namespace layer_lineweight_dialog_detail

bool LayerLineweightDialog(KxDbDrawing& drawing, platform::Window* parent, int32_t& lineweight)
{
    using namespace layer_lineweight_dialog_detail;
    RegisterTemplate();
    KeptDialogPosition place(EngineArea<LayerLineweightPlace>().position);
    // Starts from the caller's value, not from the selected item. If ByBlock comes in, the list
    // opens on Default, but OK without a selection change still returns ByBlock.
    int32_t choice = lineweight;
    const std::intptr_t result = platform::DialogBox(
        kLayerLineweightTemplate, parent,
        [&](platform::Window* dialog, std::uint32_t kind, std::uintptr_t w, std::intptr_t l) -> std::intptr_t {
            switch (kind) {
            case platform::Message::InitDialog: {
                place.Place(dialog);
                SetDialogIcons(dialog);
                platform::Window* list = platform::GetDialogItem(dialog, id::List);
                // The bound is inclusive because Default comes on top of the standard values: n of
                // them make items 0 to n.
                for (int item = 0; item <= int(kStandardLineweights.size()); ++item)
                    platform::ListSetItemData(list, platform::ListAddString(list, LineweightText(ItemValue(item))),
                                              std::uintptr_t(item));
                const int selected = ItemOf(choice);
                platform::ListSetCurSel(list, selected);
                // Original and New both show the selected item's text, so a value outside the list
                // reads as Default in both fields.
                const std::u16string text = LineweightText(ItemValue(selected));
                platform::SetDialogItemText(dialog, id::Original, text);
                platform::SetDialogItemText(dialog, id::New, text);
                SetDialogTexts(dialog, u"DG_LAYLWEIGHT",
                               {{id::ListLabel, u"DG_LW_LIST"},
                                {id::OriginalLabel, u"DG_LLW_ORIGINAL"},
                                {id::NewLabel, u"DG_LLW_NEW"},
                                {platform::kIdOk, u"DG_OK"},
                                {platform::kIdCancel, u"DG_CANCEL"},
                                {id::Help, u"DG_HELP"}});
                return 0;
            }
            case platform::Message::Move:
                place.Track(dialog, kind);
                return 0;
            case platform::Message::DrawItem: {
                const auto& item = *reinterpret_cast<const platform::DrawItemInfo*>(l);
                // An owner-drawn list can ask for drawing with item -1 when it has no item to
                // paint, for example to show the focus in an empty list. Passed on, -1 would be
                // painted as Default.
                if (item.itemId >= 0)
                    PaintLineweightListItem(item, drawing, ItemValue(item.itemId), false);
                return 1;
            }
            case platform::Message::Command:
                switch (platform::CommandId(w)) {
                case id::List:
                    // The list sends other notifications under the same id, and those must leave
                    // the choice alone.
                    if (platform::CommandCode(w) == platform::notify::ListSelChange) {
                        choice = ItemValue(platform::ListGetCurSel(platform::GetDialogItem(dialog, id::List)));
                        platform::SetDialogItemText(dialog, id::New, LineweightText(choice));
                    }
                    return 1;
                default:
                    return HandleClosingButtons(dialog, platform::CommandId(w), platform::kIdOk, &drawing, kHelpTopic);
                }
            default:
                return 0;
            }
        });
    // Cancel or any other result leaves the caller's lineweight untouched.
    if (result != platform::kIdOk)
        return false;
    lineweight = choice;
    return true;
}

} // namespace kx
