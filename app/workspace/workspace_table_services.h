#pragma once
// What the workspace answers for the attribute table windows: the current view's selection events,
// the user's temporary folder and the report viewer, the MIF coordinate-system table, the
// workspace's question that picks a system and how long work shows. Handed to every table window the
// workspace's layer panel makes, which go before it.
#include "app/tables/table_window_services.h"
#include "engine/api/Kadrix.h"

#include <functional>

struct ProgramContext;
class WorkingView;

class WorkspaceTableServices final : public TableWindowServices {
public:
    // The workspace's question that picks a coordinate system for a layer's item.
    using SystemQuestion = std::function<std::optional<std::u16string>(const std::u16string& layerItem)>;

    // The selection events are those of the view the user works in.
    WorkspaceTableServices(const ProgramContext& program, const WorkingView& view, SystemQuestion askSystem,
                           LongWorkStarter longWorks);
    WorkspaceTableServices(const WorkspaceTableServices&) = delete;
    WorkspaceTableServices& operator=(const WorkspaceTableServices&) = delete;

    void ListenToSelection(bool on) override;
    std::u16string TemporaryFolder() const override;
    std::u16string InventoryTemplateFolder() const override;
    void ShowReport(const std::u16string& file) override;
    std::u16string GisSystemTablePath() const override;
    std::optional<std::u16string> AskGisSystem(const std::u16string& layerItem) override;
    std::unique_ptr<LongWork> StartLongWork(const std::u16string& caption) override;

private:
    const ProgramContext& program_;
    const WorkingView& view_;
    SystemQuestion askSystem_;
    LongWorkStarter longWorks_;
};
