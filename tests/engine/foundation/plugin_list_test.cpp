/*
 * Scans folders holding real plug-in libraries and checks the list of interface objects that
 * results. Each interface a library offers becomes its own object with a serial number, version
 * details and a hold on the library. Later tests use that list to find the interface serving a
 * file extension and to open an interface's options dialog. The list belongs to the engine
 * context, which is reset before and after each test.
 */
#include "foundation/plugin_list.h"

#include "foundation/engine_context.h"
#include "foundation/engine_settings.h"
#include "platform/core/utf.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>

namespace {

using namespace kx;

class PluginListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetEngineContext();
        const char* built = std::getenv("VELDRA_TEST_PLUGINS");
        // A fatal failure in SetUp keeps the test body from running, and the null pointer must not
        // reach the path built below.
        ASSERT_NE(built, nullptr);
        // Two copies of the library, found in name order, and a file that is no library.
        std::filesystem::copy_file(std::filesystem::path(built) / "testformat.kxplug", scratch.Path("b_second.kxplug"));
        // Copied second though it sorts first, so the names expected below do not simply follow
        // the order of creation.
        std::filesystem::copy_file(std::filesystem::path(built) / "testformat.kxplug", scratch.Path("a_first.kxplug"));
        scratch.Write("broken.kxplug", "not a library");
        scratch.Write("other.so", "");
    }
    void TearDown() override { ResetEngineContext(); }

    ScratchFolder scratch;
};

TEST_F(PluginListTest, EveryKnownInterfaceOfEveryLibraryBecomesOneNumberedObject)
{
    ScanPlugins(scratch.WidePath(""));
    std::vector<const KxPlugFileIO*> found;
    // The list links plain CVyObject items; the cast holds because the test libraries here offer
    // file interfaces.
    for (CVyObject* object = Plugins().Head(); object; object = object->Next())
        found.push_back(static_cast<const KxPlugFileIO*>(object));
    ASSERT_EQ(found.size(), 4u) << "interface 2 has an unknown type; the broken file gives nothing";
    const char16_t* names[] = {u"a_first", u"a_first", u"b_second", u"b_second"};
    for (size_t i = 0; i < found.size(); ++i) {
        // Serial numbers start at 1 and run on across libraries, while the index starts again at 0
        // in each one: the object at i = 2 has id 3 and index 0.
        EXPECT_EQ(found[i]->id, i + 1);
        EXPECT_EQ(found[i]->pluginName, names[i]);
        EXPECT_EQ(found[i]->index, int(i % 2));
        EXPECT_EQ(found[i]->type, i % 2 == 0 ? kPluginImport : kPluginExport);
        EXPECT_TRUE(found[i]->enabled);
        EXPECT_FALSE(found[i]->hasOptions);
        EXPECT_TRUE(found[i]->library.IsLoaded()) << "each interface holds the library";
    }
    EXPECT_EQ(found[1]->interfaceName, u"Test format 1");
    EXPECT_EQ(found[1]->description, u"Reads and writes test files \u00E9t\u00E9");
    EXPECT_EQ(found[1]->author, u"Veldra tests") << "the interface's author, not the library's company";
    EXPECT_EQ(std::vector<uint16_t>(found[1]->fileVersion, found[1]->fileVersion + 4),
              (std::vector<uint16_t>{1, 4, 0, 23}));
    EXPECT_EQ(found[1]->copyright, u"\u00A9 2026 Veldra");
    EXPECT_EQ(found[1]->formatDescription, u"Test drawing (*.tpl)");
    EXPECT_GT(found[1]->fileSize, 0u);

    ScanPlugins(scratch.WidePath(""));
    // The second scan numbers its four objects 5 to 8 instead of starting over.
    EXPECT_EQ(static_cast<const KxPlugin*>(Plugins().Tail())->id, 8u) << "serial numbers go on counting";
}

TEST_F(PluginListTest, ALibraryThatNamesNoInterfaceHasItsCompanyAsAuthor)
{
    const char* built = std::getenv("VELDRA_TEST_PLUGINS");
    // A folder of its own, so the head of the list is certain to come from this library.
    ScratchFolder alone;
    std::filesystem::copy_file(std::filesystem::path(built) / "unnamed" / "testunnamed.kxplug",
                               alone.Path("unnamed.kxplug"));
    ScanPlugins(alone.WidePath(""));
    ASSERT_FALSE(Plugins().IsEmpty());
    const auto& plugin = *static_cast<const KxPlugin*>(Plugins().Head());
    EXPECT_EQ(plugin.interfaceName, u"");
    EXPECT_EQ(plugin.author, u"Veldra Survey");
    EXPECT_EQ(plugin.copyright, u"\u00A9 2026 Veldra");
}

TEST_F(PluginListTest, ExtensionListsAreReadWithoutRegardToCase)
{
    // Made directly, without a scan, as the extension list is all that these methods are asked
    // about.
    KxPlugFileIO plugin;
    EXPECT_EQ(plugin.CountExts(), 0);
    plugin.extensions = u"dxf,dwg,Sor";
    EXPECT_EQ(plugin.CountExts(), 3);
    EXPECT_EQ(plugin.GetExt(0), u"dxf");
    EXPECT_EQ(plugin.GetExt(1), u"dwg");
    EXPECT_EQ(plugin.GetExt(5), u"Sor") << "beyond the last: the last";
    EXPECT_TRUE(plugin.ListsExt(u"SOR"));
    EXPECT_FALSE(plugin.ListsExt(u"dw"));
}

TEST_F(PluginListTest, TheFirstEnabledInterfaceOfTheTypeServesAnExtension)
{
    // Before a scan the list is empty and the search gives null.
    EXPECT_EQ(FindPluginForExt(kPluginImport, u"tpl"), nullptr);
    ScanPlugins(scratch.WidePath(""));
    KxPlugFileIO* import = FindPluginForExt(kPluginImport, u"TPL");
    ASSERT_NE(import, nullptr);
    EXPECT_EQ(import->id, 1u);
    // Imports have the ids 1 and 3, exports 2 and 4, so the first export is 2.
    EXPECT_EQ(FindPluginForExt(kPluginExport, u"tpx")->id, 2u);
    EXPECT_EQ(FindPluginForExt(kPluginExport, u"dxf"), nullptr);
    import->enabled = false;
    EXPECT_EQ(FindPluginForExt(kPluginImport, u"tpl")->id, 3u) << "disabled interfaces take no part";
    // The first import is still disabled at this point, so the answer rests on the one from the
    // second library.
    EXPECT_TRUE(IsPluginImportExt(u"tpx"));
    EXPECT_FALSE(IsPluginImportExt(u"kxd"));
}

TEST_F(PluginListTest, OptionsDialogOpensOnlyForInterfacesWithOptions)
{
    const char* built = std::getenv("VELDRA_TEST_PLUGINS");
    // The name sorts after a_first and b_second, which puts its interface at the tail of the list.
    std::filesystem::copy_file(std::filesystem::path(built) / "testoptions.kxplug", scratch.Path("c_options.kxplug"));
    ScanPlugins(scratch.WidePath(""));
    auto* withOptions = static_cast<KxPlugin*>(Plugins().Tail());
    ASSERT_TRUE(withOptions->hasOptions);
    // Asks the library itself what its last dialog call received; "never" remains if the library
    // has no such entry.
    auto lastOpening = [&] {
        char16_t value[256] = u"never";
        if (auto get = withOptions->library.Bind<void (*)(int, char16_t*)>("KxPlug_GetOption"))
            get(0, value);
        return std::u16string(value);
    };
    int parent = 0;
    // The address of a local variable serves as the parent window, and its number as text is what
    // the library should report.
    const auto parentText = platform::Utf8ToUtf16(std::to_string(reinterpret_cast<std::uintptr_t>(&parent)));

    CurrentSettings().writeRecentAfterLoad = false;
    ShowPluginOptionsDialog(*withOptions, &parent);
    EXPECT_EQ(lastOpening(), u"0 0 " + parentText) << "index, the recent-files flag and the parent";
    CurrentSettings().writeRecentAfterLoad = true;
    ShowPluginOptionsDialog(*withOptions, &parent);
    EXPECT_EQ(lastOpening(), u"0 1 " + parentText);

    // An interface without options is left alone, even when its library would have the entry.
    withOptions->hasOptions = false;
    // The flag is switched so that an opening would be noticed: it would report "0 0", but the
    // earlier "0 1" is still there.
    CurrentSettings().writeRecentAfterLoad = false;
    ShowPluginOptionsDialog(*withOptions, &parent);
    EXPECT_EQ(lastOpening(), u"0 1 " + parentText);
}

} // namespace
