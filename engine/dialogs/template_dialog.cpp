#include "dialogs/template_dialog.h"

#include "database/drawing_file_identity.h"
#include "dialogs/dialog_conventions.h"
#include "dialogs/dialog_place.h"
#include "foundation/engine_context.h"
#include "foundation/engine_folders.h"
#include "foundation/engine_options.h"
#include "foundation/file_choice.h"
#include "foundation/path_text.h"
#include "platform/core/file_system.h"
#include "platform/ui/button.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/list_view.h"
#include "platform/ui/window.h"

#include <vector>

namespace kx {

namespace template_dialog_detail {

namespace id = template_id;

constexpr size_t kDescriptionLimit = 255;
constexpr platform::Size kMinimumSize{399, 199};

// Kept while the engine is loaded, not saved.
struct TemplateDialogMemory {
    platform::Rect place{-1, -1, 499, 399}; // a negative corner: centred on the screen
    int columnWidths[2] = {0, 0};
};

struct TemplateRow {
    std::u16string storedName;
    std::u16string description;
};

void RegisterTemplate()
{
    using namespace platform;
    DialogTemplate t;
    t.caption = u"Select Template Drawing";
    t.width = 280;
    t.height = 180;
    t.style = style::SizeFrame;
    t.controls = {
        {control_class::ListView, u"", id::List, 4, 4, 272, 120,
         style::TabStop | style::Border | list_view_style::Report | list_view_style::SingleSelection |
             list_view_style::ShowSelectionAlways},
        {control_class::Static, u"", id::ChosenName, 4, 140, 272, 10, 0},
        {control_class::Button, u"OK", kIdOk, 60, 160, 50, 14, style::TabStop | button_style::DefPushButton},
        {control_class::Button, u"Cancel", kIdCancel, 114, 160, 50, 14, style::TabStop},
        {control_class::Button, u"Dir...", id::Folder, 168, 160, 50, 14, style::TabStop},
        {control_class::Button, u"No Template", id::NoTemplate, 222, 160, 54, 14, style::TabStop},
    };
    RegisterDialogTemplate(kTemplateDialogTemplate, t);
}

// The drawings of the folder whose information reads, stored as prefix + file name, or as full
// paths without a prefix.
void AddRows(std::vector<TemplateRow>& rows, std::u16string_view folder, std::u16string_view prefix)
{
    for (const platform::FileEntry& file : platform::FindFiles(JoinFolderAndName(folder, u"*.kxd"))) {
        const std::u16string path = JoinFolderAndName(folder, file.name);
        KxDrawingFileIdentity identity;
        if (!ExtractFileInfo(path, identity))
            continue;
        rows.push_back({prefix.empty() ? path : std::u16string(prefix) + file.name,
                        identity.comment.substr(0, kDescriptionLimit)});
    }
}

std::vector<TemplateRow> FindTemplates()
{
    std::vector<TemplateRow> rows;
    const std::u16string& templates = GetEngineFolders().templates;
    if (!templates.empty()) {
        AddRows(rows, templates, u"\\");
        AddRows(rows, JoinFolderAndName(templates, u"Template"), u"\\Template\\");
    }
    // The user's folder as it was set, without a trailing separator.
    std::u16string_view userFolder = CurrentOptions().templateFolder;
    while (userFolder.size() > 1 && IsPathSeparator(userFolder.back()))
        userFolder.remove_suffix(1);
    if (!userFolder.empty())
        AddRows(rows, userFolder, u"");
    return rows;
}

class TemplateDialogRun {
public:
    TemplateDialogRun(TemplateDialogMemory& memory) : memory_(memory) {}

    std::intptr_t Handle(platform::Window* dialog, std::uint32_t kind, std::uintptr_t w, std::intptr_t l)
    {
        switch (kind) {
        case platform::Message::InitDialog:
            Start(dialog);
            return 0;
        case platform::Message::Size:
            Layout(dialog);
            KeepPlace(dialog);
            return 0;
        case platform::Message::Move:
            KeepPlace(dialog);
            return 0;
        case platform::Message::Sizing:
            LimitSizingRect(*reinterpret_cast<platform::Rect*>(l), platform::SizingEdge(w), kMinimumSize);
            return 1;
        case platform::Message::Notify:
            return Notified(dialog, *reinterpret_cast<const platform::ListViewNotify*>(l));
        case platform::Message::Command:
            return Command(dialog, platform::CommandId(w));
        default:
            return 0;
        }
    }

    const std::u16string& Chosen() const { return chosen_; }

private:
    void Start(platform::Window* dialog)
    {
        SetDialogTexts(dialog, u"DG_TEMPLATE",
                       {{platform::kIdOk, u"DG_OK"},
                        {platform::kIdCancel, u"DG_CANCEL"},
                        {id::Folder, u"DG_TPL_DIR"},
                        {id::NoTemplate, u"DG_TPL_NONE"}});
        platform::Window* list = platform::GetDialogItem(dialog, id::List);
        platform::ListViewSetExStyle(list, platform::list_view_ex_style::FullRowSelect);
        platform::ListViewInsertColumn(list, 0, DialogText(u"DG_TPL_H_FILE"),
                                       memory_.columnWidths[0] > 0 ? memory_.columnWidths[0] : 150);
        platform::ListViewInsertColumn(list, 1, DialogText(u"DG_TPL_H_DESCR"),
                                       memory_.columnWidths[1] > 0 ? memory_.columnWidths[1] : 300);
        Fill(dialog);
        const platform::Rect& place = memory_.place;
        platform::MoveWindow(dialog, place.left, place.top, place.Width(), place.Height());
        if (place.left < 0 || place.top < 0)
            CentreDialogOnScreen(dialog);
        SetDialogIcons(dialog);
        placed_ = true;
        Layout(dialog);
    }

    void Fill(platform::Window* dialog)
    {
        platform::Window* list = platform::GetDialogItem(dialog, id::List);
        filling_ = true;
        platform::ListViewDeleteAllItems(list);
        rows_ = FindTemplates();
        for (size_t n = 0; n < rows_.size(); ++n) {
            const int item = platform::ListViewInsertItem(list, int(n), GetFileTitle(rows_[n].storedName, true), n);
            platform::ListViewSetItemText(list, item, 1, rows_[n].description);
        }
        if (!rows_.empty())
            platform::ListViewSetItemState(list, 0,
                                           platform::list_view_state::Selected | platform::list_view_state::Focused,
                                           platform::list_view_state::Selected | platform::list_view_state::Focused);
        filling_ = false;
        Choose(dialog, rows_.empty() ? -1 : 0);
    }

    void Choose(platform::Window* dialog, int row)
    {
        chosen_ = row >= 0 && size_t(row) < rows_.size() ? rows_[size_t(row)].storedName : std::u16string();
        platform::SetDialogItemText(dialog, id::ChosenName, chosen_);
    }

    std::intptr_t Notified(platform::Window* dialog, const platform::ListViewNotify& note)
    {
        if (note.header.id != id::List || filling_ || note.item < 0)
            return 0;
        const int row = int(platform::ListViewGetItemData(note.header.from, note.item));
        if (note.header.code == platform::list_view_notify::Click) {
            Choose(dialog, row);
        } else if (note.header.code == platform::list_view_notify::DoubleClick) {
            Choose(dialog, row);
            End(dialog, platform::kIdOk);
        }
        return 0;
    }

    std::intptr_t Command(platform::Window* dialog, int control)
    {
        if (control == platform::kIdOk || control == platform::kIdCancel || control == id::NoTemplate) {
            End(dialog, control);
        } else if (control == id::Folder) {
            std::u16string folder = GetEngineFolders().templates;
            if (BrowseFolderDialog(folder, dialog, DialogText(u"DG_TPL_DGDIR"))) {
                SetTemplateDir(folder);
                Fill(dialog);
            }
        }
        return 1;
    }

    void End(platform::Window* dialog, int result)
    {
        platform::Window* list = platform::GetDialogItem(dialog, id::List);
        for (int column = 0; column < 2; ++column)
            memory_.columnWidths[column] = platform::ListViewGetColumnWidth(list, column);
        platform::EndDialog(dialog, result);
    }

    void KeepPlace(platform::Window* dialog)
    {
        if (placed_)
            memory_.place = platform::GetWindowRect(dialog);
    }

    // No Template at the bottom right, Dir..., Cancel and OK to its left 5 pixels apart; the chosen
    // name 10 pixels above them and the list down to 24 pixels above the name, 6-pixel margins.
    static void Layout(platform::Window* dialog)
    {
        platform::Window* list = platform::GetDialogItem(dialog, id::List);
        if (!list)
            return;
        const platform::Rect client = platform::GetClientRect(dialog);
        const platform::Rect button = platform::DialogUnitsToPixels({0, 0, 50, 14});
        int x = client.right - 6 - button.Width();
        const int y = client.bottom - 6 - button.Height();
        for (int control : {id::NoTemplate, id::Folder, platform::kIdCancel, platform::kIdOk}) {
            platform::MoveWindow(platform::GetDialogItem(dialog, control), x, y, button.Width(), button.Height());
            x -= button.Width() + 5;
        }
        platform::Window* name = platform::GetDialogItem(dialog, id::ChosenName);
        const int nameHeight = platform::GetWindowRect(name).Height();
        const int nameTop = y - 10 - nameHeight;
        platform::MoveWindow(name, 6, nameTop, client.Width() - 12, nameHeight);
        platform::MoveWindow(list, 6, 6, client.Width() - 12, nameTop - 24 - 6);
    }

    TemplateDialogMemory& memory_;
    std::vector<TemplateRow> rows_;
    std::u16string chosen_;
    bool filling_ = false;
    bool placed_ = false;
};

} // namespace template_dialog_detail

bool TemplateDialog(platform::Window* owner, std::u16string& result)
{
    using namespace template_dialog_detail;
    RegisterTemplate();
    TemplateDialogRun run(EngineArea<TemplateDialogMemory>());
    const std::intptr_t answer =
        platform::DialogBox(kTemplateDialogTemplate, owner,
                            [&run](platform::Window* dialog, std::uint32_t kind, std::uintptr_t w, std::intptr_t l) {
                                return run.Handle(dialog, kind, w, l);
                            });
    if (answer == platform::kIdOk) {
        result = run.Chosen();
        return true;
    }
    if (answer == id::NoTemplate) {
        result = kNoTemplate;
        return true;
    }
    result.clear();
    return false;
}

} // namespace kx
