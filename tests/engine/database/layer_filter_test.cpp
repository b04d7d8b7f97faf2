/*
 * Exercises a layer table's tree of filters: which layers the current filter lets through, how
 * layers are switched and locked through a filter, how removing a filter moves the current mark,
 * and how the tree is written and read back. Tests change the tree through root() and look at it
 * in two ways: Outline gives its shape and the current mark, Shown the layers the table walks
 * under the current filter. The invert flag belongs to the table, not to a filter, so it stays in
 * force when another filter becomes current. The refusal cases feed the reader bytes built by
 * hand.
 */
#include "table_records_support.h"

#include "database/layer.h"
#include "database/layer_filter.h"
#include "database/layer_table.h"
#include "foundation/lang_tables.h"

namespace db_test {
namespace {

class LayerFilterTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        AddLangString(u"DG_LAY_F_ALL", u"All");
        AddLangString(u"DG_LAY_F_ALLUSED", u"All Used Layers");
        drawing = std::make_unique<KxDbDrawing>();
        // A new drawing has no layers, so these four are all that Shown can give. "0" is added
        // first and is the active layer that the switching test relies on.
        for (std::u16string_view name : {u"0", u"Eau", u"Gaz", u"Routes"})
            layers().Add(name, 0x80000007, nullptr, -3, false, true);
    }
    KxDbLayerTable& layers() { return drawing->Layers(); }
    KxLayFilter& root() { return layers().RootFilter(); }
    KxDbLayer* layer(std::u16string_view name) { return static_cast<KxDbLayer*>(layers().FindByName(name)); }

    // The walk heeds the current filter and invertFilter, so a test sets those first and then
    // compares. An empty list means that FirstInFilter found no layer.
    std::vector<std::u16string> Shown()
    {
        std::vector<std::u16string> names;
        for (KxDbLayer* l = layers().FirstInFilter(); l; l = layers().NextInFilter(l))
            names.push_back(l->Name());
        return names;
    }

    // name(level) for every filter, depth first.
    static std::u16string Outline(KxLayFilter& filter)
    {
        std::vector<std::pair<KxLayFilter*, int>> flat;
        filter.Flatten(flat, 1);
        std::u16string text;
        // One digit per level, so this works for levels 1 to 9; the deepest tree here reaches 4. A
        // space ends each entry, which is why the expected texts end in one.
        for (auto [f, level] : flat)
            text += f->Name() + u"(" + char16_t(u'0' + level) + u")" + (f->IsCurrent() ? u"*" : u"") + u" ";
        return text;
    }

    // Held by pointer so that construction waits until the base SetUp has run and the language
    // strings for the built-in filters exist.
    std::unique_ptr<KxDbDrawing> drawing;
};

TEST_F(LayerFilterTest, NewTableHasAllAndAllUsedWithAllCurrent)
{
    EXPECT_EQ(Outline(root()), u"All(1)* All Used Layers(2) ");
    EXPECT_EQ(root().Type(), KxLayFilterType::All);
    EXPECT_EQ(root().FirstChild()->Type(), KxLayFilterType::AllUsed);
    EXPECT_EQ(Shown().size(), 4u);
}

TEST_F(LayerFilterTest, WhatEachFilterShows)
{
    KxLayFilter* used = root().FirstChild();
    KxLayFilter* properties = root().AddChild(KxLayFilterType::Properties, u"Props");
    KxLayFilter* group = root().AddChild(KxLayFilterType::Group, u"Réseaux");
    ASSERT_TRUE(group->AddLayer(layer(u"Eau")->id));
    ASSERT_TRUE(group->AddLayer(layer(u"Gaz")->id));
    // The repeated layer is not stored twice: the single removal at the end of the test leaves 1
    // entry, not 2.
    EXPECT_FALSE(group->AddLayer(layer(u"Gaz")->id));
    EXPECT_TRUE(used->AddLayer(7)); // no list: answers true, keeps nothing
    EXPECT_TRUE(used->LayerIds().empty());

    root().SetCurrent(group);
    EXPECT_EQ(Shown(), (std::vector<std::u16string>{u"Eau", u"Gaz"}));
    // Inverting gives the complement: the four layers less Eau and Gaz leave "0" and Routes.
    layers().invertFilter = true;
    EXPECT_EQ(Shown(), (std::vector<std::u16string>{u"0", u"Routes"}));

    root().SetCurrent(properties);
    EXPECT_EQ(Shown().size(), 4u); // inverted: a properties filter shows none
    layers().invertFilter = false;
    EXPECT_TRUE(Shown().empty());

    root().SetCurrent(used);
    EXPECT_TRUE(Shown().empty());
    // A count above zero is enough for this filter; no entity has to be placed on the layer.
    layer(u"Routes")->useCount = 2;
    EXPECT_EQ(Shown(), (std::vector<std::u16string>{u"Routes"}));

    ASSERT_TRUE(group->RemoveLayer(layer(u"Eau")->id));
    EXPECT_FALSE(group->RemoveLayer(layer(u"Eau")->id));
    EXPECT_EQ(group->LayerIds().size(), 1u);
}

TEST_F(LayerFilterTest, GroupFilterHoldsAThousandLayers)
{
    KxLayFilter* group = root().AddChild(KxLayFilterType::Group, u"Big");
    // The drawing has only four layers, so most of these ids name none: AddLayer does not look
    // them up. At 1000 entries it refuses the next and leaves the list as it was.
    for (uint64_t id = 1; id <= 1000; ++id)
        ASSERT_TRUE(group->AddLayer(id));
    EXPECT_FALSE(group->AddLayer(1001));
    EXPECT_EQ(group->LayerIds().size(), 1000u);
}

TEST_F(LayerFilterTest, TurningAndLockingTheLayersOfAFilter)
{
    KxLayFilter* group = root().AddChild(KxLayFilterType::Group, u"G");
    group->AddLayer(layer(u"0")->id);
    group->AddLayer(layer(u"Gaz")->id);
    ASSERT_EQ(layers().Active(), layer(u"0"));

    // Static so that the lambdas can read it without a capture, which keeps them convertible to a
    // plain function pointer. It is assigned on its own line because a static's initializer would
    // run only the first time the test runs.
    static bool keepOn;
    keepOn = true;
    layers().SetFilterLayersOn([] { return keepOn; }, *group, false);
    EXPECT_TRUE(layer(u"0")->IsOn()); // the current layer stays on when asked to
    EXPECT_FALSE(layer(u"Gaz")->IsOn());
    EXPECT_TRUE(layer(u"Eau")->IsOn());
    keepOn = false;
    layers().SetFilterLayersOn([] { return keepOn; }, *group, false);
    EXPECT_FALSE(layer(u"0")->IsOn());
    layers().SetFilterLayersOn(nullptr, root(), true);
    EXPECT_TRUE(layer(u"0")->IsOn() && layer(u"Gaz")->IsOn());
    // Without a callback there is nothing to ask, so the active layer goes off like the other
    // layers of the group.
    layers().SetFilterLayersOn(nullptr, *group, false);
    EXPECT_FALSE(layer(u"0")->IsOn());

    layers().SetFilterLayersLocked(*group, true);
    EXPECT_FALSE(layer(u"Gaz")->IsUnlocked());
    EXPECT_TRUE(layer(u"Eau")->IsUnlocked());
}

TEST_F(LayerFilterTest, RemovingFiltersAndUniqueNames)
{
    KxLayFilter* a = root().AddChild(KxLayFilterType::Group, u"Filter1");
    KxLayFilter* b = root().AddChild(KxLayFilterType::Properties, u"B");
    KxLayFilter* nested = b->AddChild(KxLayFilterType::Group, u"filter2");
    std::u16string name;
    // Filter1 is a direct child and filter2 lies a level deeper in lower case, yet both numbers
    // count as taken: the check covers the whole tree and ignores case, so 3 is the first free
    // number.
    ASSERT_TRUE(root().MakeUniqueName(u"Filter", name));
    EXPECT_EQ(name, u"Filter3");

    EXPECT_FALSE(root().RemoveFilter(root().FirstChild())); // "All Used Layers" stays
    EXPECT_FALSE(root().RemoveFilter(&root()));
    // Each filter removed below is the current one, so the mark has to move. The call on the root
    // also reaches a filter that is a child of b.
    root().SetCurrent(nested);
    ASSERT_TRUE(root().RemoveFilter(nested));
    EXPECT_TRUE(b->IsCurrent()); // no child left: the parent
    root().SetCurrent(a);
    ASSERT_TRUE(root().RemoveFilter(a));
    EXPECT_TRUE(root().FirstChild()->IsCurrent()); // the first remaining child
    // The root had four descendants; with nested and a gone, "All Used Layers" and B remain. The
    // root itself is not counted.
    EXPECT_EQ(root().CountDescendants(), 2);

    // GCC 12 at -O2 wrongly sees oversized, overlapping copies in the inlined string concatenation.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#pragma GCC diagnostic ignored "-Wrestrict"
    for (int i = 1; i <= 98; ++i)
        root().AddChild(KxLayFilterType::Group, u"F" + std::u16string(1, u'0' + i / 10) + char16_t(u'0' + i % 10));
    // The loop above made two-digit names, F01 to F98 (42 gives F42). Unique names carry no
    // leading zero, as Filter3 showed, so F1 to F9 must be taken as well.
    for (int i = 1; i <= 9; ++i)
        root().AddChild(KxLayFilterType::Group, u"F" + std::u16string(1, char16_t(u'0' + i)));
#pragma GCC diagnostic pop
    // F99 is still free, so the search stops before that number and reports failure instead of
    // going on.
    EXPECT_FALSE(root().MakeUniqueName(u"F", name));
}

TEST_F(LayerFilterTest, FilterTreesOfAnyDepthSurviveAWriteAndReadInEveryForm)
{
    KxLayFilter* group = root().AddChild(KxLayFilterType::Group, std::u16string(63, u'g'));
    group->AddLayer(layer(u"Eau")->id);
    group->AddLayer(layer(u"Routes")->id);
    KxLayFilter* level3 = group->AddChild(KxLayFilterType::Properties, u"Niveau 3");
    KxLayFilter* level4 = level3->AddChild(KxLayFilterType::Group, u"Niveau 4");
    level4->AddLayer(layer(u"Gaz")->id);
    level3->AddChild(KxLayFilterType::Properties, u"Autre 4");
    root().AddChild(KxLayFilterType::Properties, u"Dernier");
    // The section stores the current filter as a name, so a filter at level 4 shows that the
    // reader looks for it at depth.
    root().SetCurrent(level4);
    layers().invertFilter = true;
    const std::u16string written = Outline(root());
    // GCC 12 at -O2 wrongly sees copies out of bounds in the inlined string concatenation.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
    ASSERT_EQ(written,
              u"All(1) All Used Layers(2) " + std::u16string(63, u'g') +
                  u"(2) Niveau 3(3) Niveau 4(4)* Autre 4(4) Dernier(2) ");
#pragma GCC diagnostic pop

    for (Form form : kAllForms) {
        SCOPED_TRACE(FormName(form));
        KxDbDrawing target;
        KxDbLayerTable& table = target.Layers();
        // Must be gone after the read: loading replaces the tree already in the table and does not
        // merge with it.
        table.RootFilter().AddChild(KxLayFilterType::Group, u"Stale");
        StreamRoundTrip trip;
        ASSERT_TRUE(trip.Run(
            form, [&](CVyStream& s) { return layers().WriteFilters(s); },
            [&](CVyStream& s) { return table.ReadFilters(s); }));
        EXPECT_EQ(Outline(table.RootFilter()), written);
        EXPECT_TRUE(table.invertFilter);
        KxLayFilter* readGroup = table.RootFilter().FindByName(std::u16string(63, u'g'));
        ASSERT_NE(readGroup, nullptr);
        // The target drawing has no layers at all, so the reader keeps a group's ids, in their
        // order, without checking that the layers exist.
        EXPECT_EQ(std::vector<uint64_t>(readGroup->LayerIds().begin(), readGroup->LayerIds().end()),
                  (std::vector<uint64_t>{layer(u"Eau")->id, layer(u"Routes")->id}));
        EXPECT_EQ(table.CurrentFilter().Name(), u"Niveau 4");
        if (form == Form::Text) {
            EXPECT_NE(trip.FileText(form).find("// Int 4 Filter level\r\n4\r\n"), std::string::npos);
        }
    }
}

TEST_F(LayerFilterTest, FilterSectionsTheReaderRefuses)
{
    // count, then per filter a level and the record (name, type).
    auto section = [](std::vector<std::pair<int32_t, int32_t>> levelsAndTypes, std::u16string_view current) {
        // For {{1, 0}, {2, 1}} this puts 2, then 1 "F" 0, then 2 "F" 1, then the current name and
        // two flag bytes, the second being applyToLayersToolbar. Only types without a layer list
        // fit here; type 3 needs a count of ids after it, as in tooMany.
        RecordBytes bytes;
        bytes.Put(int32_t(levelsAndTypes.size()));
        for (auto [level, type] : levelsAndTypes)
            bytes.Put(level).Text(u"F").Put(type);
        bytes.Text(current).Put(uint8_t(0)).Put(uint8_t(1));
        return bytes.Bytes();
    };
    auto read = [&](const std::string& bytes) {
        return ReadBytes(bytes, kCurrentFileVersion, [&](CVyStream& s) { return layers().ReadFilters(s); });
    };
    // Types 0 and 1 take their names from the language, whatever the file holds.
    ASSERT_TRUE(read(section({{1, 0}, {2, 1}, {2, 2}, {3, 2}}, u"nothing")));
    // No filter is called "nothing", so the root becomes current and the read still succeeds. The
    // level 3 filter hangs under the level 2 filter just before it, and two filters may share the
    // name F.
    EXPECT_EQ(Outline(root()), u"All(1)* All Used Layers(2) F(2) F(3) ");
    EXPECT_TRUE(layers().applyToLayersToolbar);

    EXPECT_FALSE(read(section({{1, 0}}, u"All")));                 // fewer than two filters
    EXPECT_FALSE(read(section({{2, 0}, {2, 1}}, u"All")));         // the first is not level 1
    EXPECT_FALSE(read(section({{1, 0}, {3, 1}}, u"All")));         // a level without a parent
    EXPECT_FALSE(read(section({{1, 0}, {2, 1}, {1, 2}}, u"All"))); // a second root
    RecordBytes tooMany;
    // A level 1 filter, then a group that announces 1001 layers, one more than a group can hold.
    tooMany.Put(int32_t(2))
        .Put(int32_t(1))
        .Text(u"A")
        .Put(int32_t(0))
        .Put(int32_t(2))
        .Text(u"G")
        .Put(int32_t(3))
        .Put(int32_t(1001));
    EXPECT_FALSE(read(tooMany.Bytes()));
    // A section of the smallest accepted size; without its last byte the second flag is missing,
    // and the read fails instead of assuming a value.
    const std::string whole = section({{1, 0}, {2, 1}}, u"All");
    EXPECT_FALSE(read(whole.substr(0, whole.size() - 1)));
}

} // namespace
} // namespace db_test
