// The formats the open and save dialogs offer: the engine's own and those of enabled plug-ins.
#include "foundation/file_filters.h"

#include "engine/api/builtin_strings.h"
#include "foundation/engine_context.h"
#include "foundation/plugin_list.h"
#include "platform/core/utf.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

class FileFilters : public ::testing::Test {
protected:
    void SetUp() override
    {
        kx::ResetEngineContext();
        kx::RegisterBuiltinStrings(); // the engine's own formats are described by tags
        kx::ScanPlugins(platform::Utf8ToUtf16(std::getenv("VELDRA_TEST_PLUGINS")));
    }
    void TearDown() override { kx::ResetEngineContext(); }

    // Reduces a table to its extensions, so that one comparison covers both its contents and their
    // order.
    static std::vector<std::u16string> Extensions(const std::vector<kx::FileFilter>& table)
    {
        std::vector<std::u16string> extensions;
        for (const kx::FileFilter& filter : table)
            extensions.push_back(filter.extension);
        return extensions;
    }
    // Walks the plug-in list and gives the first entry of the given type, or null when there is
    // none. The cast relies on the list holding nothing but KxPlugin objects.
    static kx::KxPlugin* Interface(int type)
    {
        for (kx::CVyObject* object = kx::Plugins().Head(); object; object = object->Next())
            if (static_cast<kx::KxPlugin*>(object)->type == type)
                return static_cast<kx::KxPlugin*>(object);
        return nullptr;
    }
    using List = std::vector<std::u16string>;
};

TEST_F(FileFilters, EnabledPluginFormatsFollowTheEnginesOwn)
{
    kx::BuildFileFilters(false);
    // The reference is kept for the whole test: each BuildFileFilters call refills these same
    // tables.
    const kx::FileFilterTables& tables = kx::DrawingFileFilters();
    // The engine opens one format of its own but saves two, kxd and kxt; the plug-in's extensions
    // come after them in both tables.
    EXPECT_EQ(Extensions(tables.open), (List{u"kxd", u"tpl", u"TPX"}));
    EXPECT_EQ(Extensions(tables.save), (List{u"kxd", u"kxt", u"tpl", u"TPX"}));
    EXPECT_EQ(tables.open[0].filter, u"Kadrix drawing  (*.kxd)|*.kxd|");
    EXPECT_EQ(tables.open[1].filter, u"Test drawing (*.tpl)  (*.tpl)|*.tpl|");
    EXPECT_EQ(tables.open[2].filter, u"Test drawing (*.tpl)  (*.TPX)|*.TPX|") << "every extension of a format";

    // With true the engine's own formats are left out and only those of plug-ins remain.
    kx::BuildFileFilters(true);
    EXPECT_EQ(Extensions(tables.open), (List{u"tpl", u"TPX"}));
    EXPECT_EQ(Extensions(tables.save), (List{u"tpl", u"TPX"}));

    ASSERT_TRUE(Interface(kx::kPluginImport));
    // The flag takes effect at the next build. Only the open table loses tpl and TPX, because
    // saving does not depend on the import interface.
    Interface(kx::kPluginImport)->enabled = false;
    kx::BuildFileFilters(false);
    EXPECT_EQ(Extensions(tables.open), (List{u"kxd"}));
    EXPECT_EQ(Extensions(tables.save), (List{u"kxd", u"kxt", u"tpl", u"TPX"}));
}

} // namespace
