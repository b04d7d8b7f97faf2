/*
 * Lists the plug-in interfaces with a check box each and lets the user enable, disable and
 * configure them. Start fills the list and selects a row; after that, list notifications reach
 * ItemChanged, which copies the check box into the interface and, for a selected row, makes it the
 * current one and shows its details. The buttons act on the current interface, looked up by its id
 * at each command. The choice, its row and the dialog's position live in PluginsDialogMemory,
 * which outlasts the dialog. Changes to the interfaces take effect at once, so closing has nothing
 * to confirm.
 */
#include "dialogs/plugins_dialog.h"

#include "dialogs/dialog_conventions.h"
#include "dialogs/dialog_place.h"
#include "foundation/engine_context.h"
#include "foundation/file_filters.h"
#include "foundation/plugin_list.h"
#include "foundation/printf_text.h"
#include "platform/ui/button.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/edit.h"
#include "platform/ui/list_view.h"
#include "platform/ui/paint.h"
#include "platform/ui/window.h"

#include <chrono>
#include <ctime>

namespace kx {

namespace plugins_dialog_detail {

namespace id = plugins_id;
namespace state = platform::list_view_state;

constexpr int kColumnCount = 4;

// Kept while the engine is loaded. The current interface is kept by its id: a pointer would outlive
// an interface that a new scan or a reset drops.
struct PluginsDialogMemory {
    uint64_t currentId = 0; // 0: none
    // The row in which currentId was chosen; -1 before a first choice, which Start turns into row
    // 0.
    int rememberedItem = -1;
    platform::Point place{-1, -1}; // a negative coordinate: centred on the screen
};

void RegisterTemplate()
{
    using namespace platform;
    DialogTemplate t;
    t.caption = u"Plugins";
    t.width = 400;
    t.height = 262;
    constexpr int labelX = 14, valueX = 80, valueWidth = 306, rowHeight = 12;
    // Appends a label and its value field on one line. It must be called after the assignment to
    // t.controls below, which replaces the whole list.
    auto labelAndValue = [&](int labelId, int valueId, int y) {
        t.controls.push_back({control_class::Static, u"", labelId, labelX, y, valueX - labelX - 4, 10, 0});
        t.controls.push_back({control_class::Static, u"", valueId, valueX, y, valueWidth, 10, 0});
    };
    t.controls = {
        {control_class::ListView, u"", id::List, 7, 7, 386, 110,
         style::TabStop | style::Border | list_view_style::Report | list_view_style::SingleSelection |
             list_view_style::ShowSelectionAlways},
        {control_class::Button, u"Details", id::DetailsGroup, 7, 122, 386, 114, button_style::GroupBox},
    };
    labelAndValue(id::FileNameLabel, id::FileName, 134);
    labelAndValue(id::VersionLabel, id::Version, 134 + rowHeight);
    labelAndValue(id::TimeLabel, id::Time, 134 + 2 * rowHeight);
    t.controls.push_back(
        {control_class::Static, u"", id::DescriptionLabel, labelX, 134 + 3 * rowHeight, valueX - labelX - 4, 10, 0});
    t.controls.push_back({control_class::Edit, u"", id::Description, valueX, 134 + 3 * rowHeight, valueWidth, 28,
                          style::Border | style::VScroll | edit_style::MultiLine | edit_style::ReadOnly});
    // The extra 32 makes room for the description box, 28 high, and a gap of 4: the box starts at
    // 134 + 36 = 170 and ends at 198, and the author line follows at 202.
    labelAndValue(id::AuthorLabel, id::Author, 134 + 3 * rowHeight + 32);
    labelAndValue(id::CopyrightLabel, id::Copyright, 134 + 4 * rowHeight + 32);
    t.controls.push_back({control_class::Button, u"Disable Plugin", id::Toggle, 7, 242, 80, 14, style::TabStop});
    t.controls.push_back({control_class::Button, u"Options...", id::Options, 91, 242, 60, 14, style::TabStop});
    RegisterDialogTemplate(kPluginsDialogTemplate, t);
}

// Null when the list holds no interface with this id; the callers check for that before they use
// the result.
KxPlugin* FindInterface(uint64_t listId)
{
    return static_cast<KxPlugin*>(Plugins().FindById(listId));
}

std::u16string VersionText(const KxPlugin& plugin)
{
    const uint16_t* v = plugin.fileVersion;
    return FormatPrintf(u"%d.%d.%d.%d", {v[0], v[1], v[2], v[3]});
}

// A plug-in name of abc becomes abc.kxplug; an empty name gives an empty text rather than a bare
// extension.
std::u16string FileNameText(const KxPlugin& plugin)
{
    return plugin.pluginName.empty() ? std::u16string() : FormatPrintf(u"%s.%s", {plugin.pluginName, u"kxplug"});
}

std::u16string TimeText(std::chrono::system_clock::time_point time)
{
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    localtime_r(&seconds, &local);
    // std::tm counts months from 0 and years from 1900, hence the two additions: a tm_mon of 2
    // prints as 3. The time shown is local time.
    return FormatPrintf(u"%d.%d.%d  %02d:%02d",
                        {local.tm_mday, local.tm_mon + 1, local.tm_year + 1900, local.tm_hour, local.tm_min});
}

class PluginsDialogRun {
public:
    explicit PluginsDialogRun(PluginsDialogMemory& memory) : memory_(memory), columns_("DGPLUG") {}

    std::intptr_t Handle(platform::Window* dialog, std::uint32_t kind, std::uintptr_t w, std::intptr_t l)
    {
        switch (kind) {
        case platform::Message::InitDialog:
            Start(dialog);
            return 0;
        case platform::Message::Move:
            // Moves that arrive before Start has placed the dialog are ignored, or they would
            // overwrite the kept position before it is used.
            if (placed_) {
                const platform::Rect window = platform::GetWindowRect(dialog);
                memory_.place = {window.left, window.top};
            }
            return 0;
        case platform::Message::Notify: {
            const auto& note = *reinterpret_cast<const platform::ListViewNotify*>(l);
            // filling_ drops the notifications that Fill itself causes. A row just inserted has no
            // check mark yet, so handling its notification could switch the interface off.
            if (note.header.id == id::List && note.header.code == platform::list_view_notify::ItemChanged &&
                !filling_.IsSet())
                ItemChanged(dialog, note.item);
            return 0;
        }
        case platform::Message::Command:
            // The notification code is not passed on. Controls that Command has no case for, such
            // as the description box, have no effect there.
            Command(dialog, platform::CommandId(w));
            return 1;
        case platform::Message::Close:
            Close(dialog);
            return 1;
        default:
            return 0;
        }
    }

private:
    platform::Window* List(platform::Window* dialog) const { return platform::GetDialogItem(dialog, id::List); }

    void Start(platform::Window* dialog)
    {
        if (memory_.place.x < 0 || memory_.place.y < 0) {
            CentreDialogOnScreen(dialog);
        } else {
            const platform::Rect window = platform::GetWindowRect(dialog);
            platform::MoveWindow(dialog, memory_.place.x, memory_.place.y, window.Width(), window.Height());
        }
        SetDialogIcons(dialog);
        placed_ = true;
        SetDialogTexts(dialog, u"DG_PLUGINS",
                       {{id::DetailsGroup, u"DG_PLG_DETAILS"},
                        {id::FileNameLabel, u"DG_PLG_FILENAME"},
                        {id::VersionLabel, u"DG_PLG_VER"},
                        {id::TimeLabel, u"DG_PLG_TIME"},
                        {id::DescriptionLabel, u"DG_PLG_DESC"},
                        {id::AuthorLabel, u"DG_PLG_AUTHOR"},
                        {id::CopyrightLabel, u"DG_PLG_COPYRIGHT"},
                        {id::Toggle, u"DG_PLG_DISABLE"},
                        {id::Options, u"DG_PLG_OPTIONS"}});
        // Nothing is chosen yet: no options to open.
        platform::EnableWindow(platform::GetDialogItem(dialog, id::Options), false);
        Fill(dialog);

        // The row chosen last time; its selection makes its interface the current one again.
        const int item = memory_.rememberedItem < 0 ? 0 : memory_.rememberedItem;
        // The direct call makes this row current if the kept id no longer finds an interface;
        // otherwise the details appear through the notification that the selection below sends. An
        // empty list, or a row past its end, is turned away in ItemChanged, and Options stays
        // disabled.
        ItemChanged(dialog, item);
        platform::ListViewSetItemState(List(dialog), item, state::Selected | state::Focused,
                                       state::Selected | state::Focused);
    }

    void Fill(platform::Window* dialog)
    {
        DialogUpdateGuard::Hold hold(filling_);
        platform::Window* list = List(dialog);
        platform::ListViewSetExStyle(
            list, platform::list_view_ex_style::FullRowSelect | platform::list_view_ex_style::CheckBoxes);
        const char16_t* headers[kColumnCount] = {u"DG_PLG_HFUNC", u"DG_PLG_HVER", u"DG_PLG_HFILENAME",
                                                 u"DG_PLG_HFILESIZE"};
        // The fallback width handed to ColumnWidth is 250 for the interface name and 100 for the
        // other columns.
        for (int column = 0; column < kColumnCount; ++column)
            platform::ListViewInsertColumn(list, column, DialogText(headers[column]),
                                           columns_.ColumnWidth(column, column == 0 ? 250 : 100), column >= 2);
        int item = 0;
        // Rows follow the order of the plug-in list. Each one also carries the interface's id as
        // item data, and ItemChanged finds the interface by that id, not by the row number.
        for (const CVyObject* object = Plugins().Head(); object; object = object->Next(), ++item) {
            const auto& plugin = *static_cast<const KxPlugin*>(object);
            platform::ListViewInsertItem(list, item, plugin.interfaceName, plugin.id);
            platform::ListViewSetItemText(list, item, 1, VersionText(plugin));
            platform::ListViewSetItemText(list, item, 2, FileNameText(plugin));
            platform::ListViewSetItemText(list, item, 3, FormatPrintf(u"%d K", {plugin.fileSize / 1024}));
            // The last argument is the mask: the check mark is set or cleared and the selection is
            // left alone.
            platform::ListViewSetItemState(list, item, plugin.enabled ? state::Checked : 0, state::Checked);
        }
    }

    // Any change of an item, its check box included: the box decides whether the interface is
    // enabled; a selected item (or the first one seen) becomes the current one.
    void ItemChanged(platform::Window* dialog, int item)
    {
        platform::Window* list = List(dialog);
        if (item < 0 || item >= platform::ListViewItemCount(list))
            return;
        KxPlugin* plugin = FindInterface(platform::ListViewGetItemData(list, item));
        if (!plugin)
            return;
        // The box is copied on every change of the item, so a mere selection writes back the value
        // the interface already has.
        plugin->enabled = platform::ListViewGetItemState(list, item, state::Checked) != 0;
        const bool selected = platform::ListViewGetItemState(list, item, state::Selected) != 0;
        // Ticking the box of an unselected row enables or disables that interface but leaves the
        // details on the current one. If the current id finds nothing, the row is adopted even
        // though it is not selected.
        if (selected || !FindInterface(memory_.currentId)) {
            memory_.currentId = plugin->id;
            memory_.rememberedItem = item;
            ShowDetails(dialog, *plugin);
        }
    }

    // The toggle button's caption names the action, not the state: Disable for an enabled
    // interface, Enable for a disabled one. This therefore has to run again after the current
    // interface's enabled flag changes.
    static void ShowDetails(platform::Window* dialog, const KxPlugin& plugin)
    {
        platform::SetDialogItemText(dialog, id::FileName, FileNameText(plugin));
        platform::SetDialogItemText(dialog, id::Version, VersionText(plugin));
        platform::SetDialogItemText(dialog, id::Time, TimeText(plugin.fileTime));
        platform::SetDialogItemText(dialog, id::Description, plugin.description);
        platform::SetDialogItemText(dialog, id::Author, plugin.author);
        platform::SetDialogItemText(dialog, id::Copyright, plugin.copyright);
        platform::EnableWindow(platform::GetDialogItem(dialog, id::Options), plugin.hasOptions);
        SetDialogItemTexts(dialog, {{id::Toggle, plugin.enabled ? u"DG_PLG_DISABLE" : u"DG_PLG_ENABLE"}});
    }

    void Command(platform::Window* dialog, int control)
    {
        // Escape closes the dialog as its close box does: it has no button for it.
        if (control == platform::kIdCancel) {
            Close(dialog);
            return;
        }
        // With an empty list or an id that no longer finds an interface, the buttons have nothing
        // to act on.
        KxPlugin* current = FindInterface(memory_.currentId);
        if (!current)
            return;
        if (control == id::Toggle) {
            // The check box carries the change: its notification enables or disables the interface.
            platform::ListViewSetItemState(List(dialog), memory_.rememberedItem, current->enabled ? 0 : state::Checked,
                                           state::Checked);
        } else if (control == id::Options) {
            ShowPluginOptionsDialog(*current, dialog);
            // The details are read again from the interface once its options dialog has returned.
            ShowDetails(dialog, *current);
        }
    }

    void Close(platform::Window* dialog)
    {
        // The widths are read before EndDialog, while the list control still exists.
        for (int column = 0; column < kColumnCount; ++column)
            columns_.KeepColumnWidth(column, platform::ListViewGetColumnWidth(List(dialog), column));
        platform::EndDialog(dialog, 0);
    }

    PluginsDialogMemory& memory_;
    DialogPlace columns_;
    DialogUpdateGuard filling_;
    bool placed_ = false;
};

} // namespace plugins_dialog_detail

int PluginsDialog(platform::Window* parent)
{
    using namespace plugins_dialog_detail;
    RegisterTemplate();
    // The memory is storage that outlives this call, so what run writes into it is there at the
    // next opening.
    PluginsDialogRun run(EngineArea<PluginsDialogMemory>());
    platform::DialogBox(kPluginsDialogTemplate, parent,
                        [&run](platform::Window* dialog, std::uint32_t kind, std::uintptr_t w, std::intptr_t l) {
                            return run.Handle(dialog, kind, w, l);
                        });
    if (parent)
        platform::InvalidateRect(parent, nullptr, true);
    // The engine's own formats come back even when the host had them left out at start-up.
    BuildFileFilters(false);
    return 1;
}

} // namespace kx
