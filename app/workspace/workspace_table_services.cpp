#include "app/workspace/workspace_table_services.h"

#include "app/desktop/tools.h"
#include "app/desktop/user_folders.h"
#include "app/model/program_context.h"
#include "app/view/open_drawings.h"
#include "app/view/working_view.h"

WorkspaceTableServices::WorkspaceTableServices(const ProgramContext& program, const WorkingView& view,
                                               SystemQuestion askSystem, SelectionListener onSelection)
    : program_(program),
      view_(view),
      askSystem_(std::move(askSystem)),
      onSelection_(onSelection)
{
}

void WorkspaceTableServices::ListenToSelection(bool on)
{
    // The table windows share one record of the current view's listeners (owner 18).
    constexpr int kTableWindowsOwner = 18;
    ccOrv* view = view_.View();
    if (!view)
        return;
    if (on)
        view->AddListener(kTableWindowsOwner, program_event::Selection,
                          reinterpret_cast<ListenerCallback>(onSelection_), nullptr);
    else
        view->RemoveListener(kTableWindowsOwner, program_event::Selection, nullptr);
}

std::u16string WorkspaceTableServices::TemporaryFolder() const
{
    return program_.tempFolder;
}

std::u16string WorkspaceTableServices::InventoryTemplateFolder() const
{
    return program_.inventoryTemplateFolder;
}

void WorkspaceTableServices::ShowReport(const std::u16string& file)
{
    OpenWithViewer(file);
}

std::u16string WorkspaceTableServices::GisSystemTablePath() const
{
    return MifSystemTablePath(program_.generalFolder);
}

std::optional<std::u16string> WorkspaceTableServices::AskGisSystem(const std::u16string& layerItem)
{
    return askSystem_(layerItem);
}
