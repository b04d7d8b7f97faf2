#include "app/workspace/workspace_table_services.h"

#include "app/desktop/tools.h"
#include "app/desktop/user_folders.h"
#include "app/layer_panel/layer_manager.h"
#include "app/model/program_context.h"
#include "app/view/open_drawings.h"
#include "app/view/working_view.h"
#include "app/workspace/program_door.h"

namespace workspace_table_services_detail {

// The table windows' listener to the current view's selection events. Called from the engine's
// selection event, which carries no pointer of ours, it finds the layer panel's windows at the door.
int HearSelection(KxHandle, KxHandle, int, int, KxHandle entity, int)
{
    if (const WorkspaceParts* parts = FindWorkspaceParts(); parts && parts->layerPanel)
        parts->layerPanel->Tables.List().DrawingSelected(entity);
    return 0;
}

} // namespace workspace_table_services_detail

WorkspaceTableServices::WorkspaceTableServices(const ProgramContext& program, const WorkingView& view,
                                               SystemQuestion askSystem, LongWorkStarter longWorks)
    : program_(program),
      view_(view),
      askSystem_(std::move(askSystem)),
      longWorks_(std::move(longWorks))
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
                          reinterpret_cast<ListenerCallback>(&workspace_table_services_detail::HearSelection), nullptr);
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

std::unique_ptr<LongWork> WorkspaceTableServices::StartLongWork(const std::u16string& caption)
{
    return BeginLongWork(longWorks_, caption);
}
