#pragma once
// The table windows' services as a test sets them: folders it chooses, the selection switches and
// the reports shown recorded, and the system question answered as the test says. Handed to the table
// windows the test makes, as the workspace hands its own.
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

    std::u16string temporaryFolder;
    std::u16string templateFolder;
    std::u16string systemTablePath;
    std::optional<std::u16string> systemAnswer;
    // Each switch of the selection listening, each report shown and each question's layer item, in order.
    std::vector<bool> listening;
    std::vector<std::u16string> reportsShown;
    std::vector<std::u16string> systemQuestions;
};

} // namespace table_window_services_fixture
