// The drawing save dialog: which filter comes first, what becomes of the proposed name's extension,
// and which extension a typed name gets.
#include "dialogs/drawing_save_dialog.h"

#include "engine/api/builtin_strings.h"
#include "engine/foundation/window_system_fixture.h"
#include "foundation/engine_settings.h"
#include "foundation/file_filters.h"
#include "foundation/plugin_list.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/file_dialog.h"
#include "scratch_folder.h"

#include <cstdlib>

// Named after the file, so that its helpers stay its own when test files are compiled together.
namespace drawing_save_dialog_test {

using namespace kx;
using platform::DialogDriver;
namespace id = platform::file_dialog_id;

namespace {

class DrawingSaveDialogTest : public WindowSystemTest {
protected:
    void SetUp() override
    {
        WindowSystemTest::SetUp();
        const std::filesystem::path built = std::getenv("VELDRA_TEST_PLUGINS");
        std::filesystem::copy_file(built / "testformat.kxplug", plugins.Path("testformat.kxplug"));
        ScanPlugins(plugins.WidePath(""));
        RegisterBuiltinStrings(); // the engine's own formats are described by tags
        BuildFileFilters(false);
        std::filesystem::create_directory(scratch.Path("lot.v2"));
    }
    void TearDown() override
    {
        WindowSystemTest::TearDown();
        ResetEngineContext();
    }
    // Confirms the dialog after checking what it proposes and typing over the name when asked.
    void Answer(std::u16string expectedName, int firstEntry, std::u16string typed = u"", int chosenFilter = -1)
    {
        const std::u16string entry = DrawingFileFilters().save[size_t(firstEntry)].filter;
        const std::u16string firstText = entry.substr(0, entry.find(u'|'));
        platform::ScriptDialog(platform::kSaveFileTemplate,
                               {[=](DialogDriver& d) {
                                    EXPECT_EQ(platform::GetDialogItemText(d.Dialog(), id::FileName), expectedName);
                                    EXPECT_EQ(platform::ComboGetCurSel(d.Item(id::Filter)), 0);
                                    EXPECT_EQ(platform::ComboGetText(d.Item(id::Filter), 0), firstText);
                                    if (!typed.empty())
                                        d.Type(id::FileName, typed);
                                    if (chosenFilter >= 0)
                                        d.Choose(id::Filter, chosenFilter);
                                },
                                [](DialogDriver& d) { d.Press(platform::key::Return); }});
    }
    ScratchFolder plugins;
    ScratchFolder scratch;
};

TEST_F(DrawingSaveDialogTest, OffersTheSaveTableAndStartsInTheLastFolder)
{
    CurrentSettings().lastFolder = scratch.WidePath("lot.v2/");
    std::u16string name = u"plan";
    platform::ScriptDialog(
        platform::kSaveFileTemplate,
        {[&](DialogDriver& d) {
             EXPECT_EQ(platform::GetDialogItemText(d.Dialog(), id::Folder), scratch.WidePath("lot.v2"));
             ASSERT_EQ(platform::ComboGetCount(d.Item(id::Filter)), 4);
             EXPECT_EQ(platform::ComboGetText(d.Item(id::Filter), 1), u"Kadrix drawing (text mode)  (*.kxt)");
             EXPECT_EQ(platform::ComboGetText(d.Item(id::Filter), 2), u"Test drawing (*.tpl)  (*.tpl)");
             d.Type(id::FileName, scratch.WidePath("plan"));
         },
         [](DialogDriver& d) { d.Press(platform::key::Return); }});
    ASSERT_TRUE(ChooseDrawingSaveFile(name, nullptr));
    EXPECT_EQ(name, scratch.WidePath("plan.kxd"));
    EXPECT_EQ(CurrentSettings().lastFolder, scratch.WidePath("")) << "the chosen file's folder is kept";
}

TEST_F(DrawingSaveDialogTest, ProposedFormatComesFirstAndItsExtensionIsTakenOff)
{
    struct Case {
        const char* proposed;
        const char* shown;
        int first;         // the table entry listed first
        const char* typed; // none: the proposed name kept
        int filter;        // chosen, -1: the one shown first
        const char* saved;
    };
    const Case cases[] = {
        // The plug-in's format first; a new name typed without extension keeps that format.
        {"lot.v2/plan.TPL", "lot.v2/plan", 2, "lot.v2/autre", -1, "lot.v2/autre.tpl"},
        // A dot in a folder name is no extension.
        {"lot.v2/plan", "lot.v2/plan", 0, nullptr, -1, "lot.v2/plan.kxd"},
        // The text format chosen by hand.
        {"plan.kxd", "plan", 0, nullptr, 1, "plan.kxt"},
        // A typed extension of the table stays as typed, whatever the filter.
        {"plan.kxd", "plan", 0, "plan.tpx", 0, "plan.tpx"},
        // An extension outside the table gets the filter's.
        {"plan.kxd", "plan", 0, "plan.dxf", 0, "plan.dxf.kxd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proposed);
        std::u16string name = scratch.WidePath(c.proposed);
        Answer(scratch.WidePath(c.shown), c.first, c.typed ? scratch.WidePath(c.typed) : u"", c.filter);
        ASSERT_TRUE(ChooseDrawingSaveFile(name, nullptr));
        EXPECT_EQ(name, scratch.WidePath(c.saved));
    }
}

TEST_F(DrawingSaveDialogTest, CancelLeavesTheNameAsItWas)
{
    std::u16string name = scratch.WidePath("plan.kxd");
    platform::ScriptDialog(platform::kSaveFileTemplate, {[](DialogDriver& d) { d.Press(platform::key::Escape); }});
    EXPECT_FALSE(ChooseDrawingSaveFile(name, nullptr));
    EXPECT_EQ(name, scratch.WidePath("plan.kxd"));
}

} // namespace

}  // namespace drawing_save_dialog_test
