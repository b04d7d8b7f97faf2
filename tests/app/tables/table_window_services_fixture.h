#pragma once
// The table windows' services as a test sets them: folders it chooses, the selection switches and
// the reports shown recorded, the system question answered as the test says and long work shown as
// the test lends it (unseen otherwise). Handed to the table windows the test makes, as the workspace
// hands its own.
#include "app/tables/table_window_services.h"

#include <vector>

namespace table_window_services_fixture {

class FakeTableWindowServices final : public TableWindowServices {
public:
    FakeTableWindowServices() = default;
    FakeTableWindowServices(const FakeTableWindowServices&) = delete;
    FakeTableWindowServices& operator=(const FakeTableWindowServices&) = delete;

    void ListenToSelection(bool on) override { listening.push_back(on); }
    std::u16string TemporaryFolder() const override { return temporaryFolder; }
    std::u16string InventoryTemplateFolder() const override { return templateFolder; }
    void ShowReport(const std::u16string& file) override { reportsShown.push_back(file); }
    std::u16string GisSystemTablePath() const override { return systemTablePath; }
    std::optional<std::u16string> AskGisSystem(const std::u16string& layerItem) override
    {
        systemQuestions.push_back(layerItem);
        return systemAnswer;
    }
    std::unique_ptr<LongWork> StartLongWork(const std::u16string& caption) override
    {
        return BeginLongWork(longWorks, caption);
    }

    std::u16string temporaryFolder;
    std::u16string templateFolder;
    std::u16string systemTablePath;
    std::optional<std::u16string> systemAnswer;
    LongWorkStarter longWorks;
    // Each switch of the selection listening, each report shown and each question's layer item, in order.
    std::vector<bool> listening;
    std::vector<std::u16string> reportsShown;
    std::vector<std::u16string> systemQuestions;
};

} // namespace table_window_services_fixture
