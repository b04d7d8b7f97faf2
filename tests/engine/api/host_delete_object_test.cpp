// A host deleting table records: whatever still refers to a record, or stands on it, keeps it; a
// deleted record's handle is refused from then on.
#include "engine/api/host_drawing_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

using namespace host_drawing;

// Builds chains of references between records and entities, then checks that kxDrwDeleteObject
// answers 0 while a link holds and 1 once it is gone. The first test takes the chains apart from
// the entity end, by moving, erasing and purging, and confirms by name lookup and stale handles
// that the records have left. The second covers records held by the drawing itself, such as the
// current layer, the standard records and the block of the active layout. Order matters
// throughout: a record can go only after its last holder.
TEST_F(HostDrawingSuite, ARecordInUseIsKeptUntilNothingRefersToIt)
{
    KxHandle dashed = kx.kxDrwAddLinetype(drawing, u"Dashed", u"A,.5,-.25");
    KxHandle roads = kx.kxDrwAddLayer(drawing, u"Roads", nullptr, dashed, 0);
    KxHandle spare = kx.kxDrwAddLayer(drawing, u"Spare", nullptr, nullptr, 0);
    KxHandle narrow = kx.kxDrwAddTextStyle(drawing, u"Narrow", u"");
    KxHandle survey = kx.kxDrwAddDimStyle(drawing, u"Survey");
    KxHandle tree = kx.kxDrwAddBlock(drawing, u"Tree", 0, 0);
    ASSERT_TRUE(dashed && roads && spare && narrow && survey && tree);
    // Survey now holds Narrow, and the dimension below will hold Survey, a chain two links long
    // like kerb, Roads, Dashed.
    ASSERT_EQ(kx.kxPropPutHandle(survey, kxPropDimStyleTextStyle, narrow), 1);
    KxHandle kerb = kx.kxBlockAddLine(model, 0, 0, 1, 0);
    ASSERT_EQ(kx.kxPropPutHandle(kerb, kxPropEntLayer, roads), 1);
    KxHandle dimension = kx.kxBlockAddDimAli(model, 0, 0, 4, 0, 2, 1, nullptr);
    ASSERT_EQ(kx.kxPropPutHandle(dimension, kxPropDimStyle, survey), 1);
    KxHandle planted = kx.kxBlockAddBlockRef(model, tree, 5, 5, 1, 0);
    ASSERT_TRUE(planted);
    // Flag 1 erases and flag 0, used further down, brings the entity back; neither takes it out of
    // the block.
    ASSERT_EQ(kx.kxEntErase(kerb, 1), 1);

    // Each refusal names what still holds the record; an erased entity counts, as an undo brings it back.
    const struct {
        KxHandle record;
        const char* holder;
    } kept[] = {
        {roads, "the erased kerb"}, {dashed, "the layer Roads"}, {narrow, "the style Survey"},
        {survey, "the dimension"},  {tree, "the reference"},
    };
    for (const auto& c : kept)
        EXPECT_EQ(kx.kxDrwDeleteObject(drawing, c.record), 0) << c.holder;

    // Freed one by one, the holders first, each goes and leaves its table.
    ASSERT_EQ(kx.kxPropPutHandle(kerb, kxPropEntLayer, spare), 1);
    // Roads goes first because it holds Dashed; the other way round the linetype would be refused.
    EXPECT_EQ(kx.kxDrwDeleteObject(drawing, roads), 1);
    EXPECT_EQ(kx.kxDrwDeleteObject(drawing, dashed), 1);
    EXPECT_EQ(kx.kxDrwDeleteObject(drawing, spare), 0) << "the kerb moved onto it";
    // Restored before the purge, so that the purge leaves the kerb in the block.
    ASSERT_EQ(kx.kxEntErase(kerb, 0), 1);
    ASSERT_EQ(kx.kxEntErase(dimension, 1), 1);
    ASSERT_EQ(kx.kxEntErase(planted, 1), 1);
    EXPECT_EQ(kx.kxDrwDeleteObject(drawing, survey), 0) << "the erased dimension";
    // Erasing was not enough to free the style; the purge removes the dimension and the block
    // reference for good, and the kerb alone remains.
    ASSERT_EQ(kx.kxBlockPurge(model), 1);
    ASSERT_EQ(Walk(model).size(), 1u);
    EXPECT_EQ(kx.kxDrwDeleteObject(drawing, survey), 1);
    EXPECT_EQ(kx.kxDrwDeleteObject(drawing, narrow), 1);
    // Compared with a count taken just before, since the drawing has blocks of its own besides
    // Tree.
    const int blocks = kx.kxDrwCountObjects(drawing, kxRecordBlock);
    EXPECT_EQ(kx.kxDrwDeleteObject(drawing, tree), 1);
    EXPECT_EQ(kx.kxDrwCountObjects(drawing, kxRecordBlock), blocks - 1);
    for (const auto& [kind, name] : {std::pair{kxRecordLayer, u"Roads"},
                                     {kxRecordLinetype, u"Dashed"},
                                     {kxRecordTextStyle, u"Narrow"},
                                     {kxRecordDimStyle, u"Survey"},
                                     {kxRecordBlock, u"Tree"}})
        EXPECT_EQ(kx.kxDrwGetObjectByName(drawing, kind, name), nullptr) << kind;

    // The handles of deleted records no longer pass.
    EXPECT_EQ(kx.kxDrwDeleteObject(drawing, roads), 0);
    // A walk cannot go on from a deleted record: its handle gives null, not the record that
    // followed.
    EXPECT_EQ(kx.kxDrwGetNextObject(drawing, tree), nullptr);
    EXPECT_EQ(StrOf(survey, kxPropRecordName), u"");
}

TEST_F(HostDrawingSuite, TheDrawingKeepsWhatItStandsOn)
{
    KxHandle current = kx.kxDrwAddLayer(drawing, u"Current", nullptr, nullptr, 0);
    // No entity lies on this layer; being current is enough to keep it.
    ASSERT_EQ(kx.kxPropPutHandle(drawing, kxPropDrawingCurrentLayer, current), 1);
    KxHandle layout = kx.kxDrwAddViewPaper(drawing, u"Sheet", 0, 0, 0, 0);
    ASSERT_TRUE(layout);
    other = kx.kxCreateDrawing();
    KxHandle foreign = kx.kxDrwAddLayer(other, u"Foreign", nullptr, nullptr, 0);

    const struct {
        KxHandle record;
        const char* what;
    } kept[] = {
        {current, "the current layer"},
        {kx.kxDrwGetObjectByName(drawing, kxRecordLayer, u"0"), "layer 0"},
        {model, "model space"},
        {kx.kxDrwGetFirstObject(drawing, kxRecordView), "the model view"},
        {kx.kxDrwGetFirstObject(drawing, kxRecordLinetype), "a standard linetype"},
        {kx.kxDrwGetFirstObject(drawing, kxRecordMlineStyle), "the standard multiline style"},
        {foreign, "another drawing's layer"},
        {kx.kxBlockAddLine(model, 0, 0, 1, 1), "not a record"},
    };
    for (const auto& c : kept)
        EXPECT_EQ(kx.kxDrwDeleteObject(drawing, c.record), 0) << c.what;
    EXPECT_EQ(kx.kxDrwDeleteObject(nullptr, current), 0);
    // The refused call left the other drawing's layer in place.
    EXPECT_TRUE(kx.kxDrwGetObjectByName(other, kxRecordLayer, u"Foreign"));

    // A layout's block goes with its view once another view is active.
    KxHandle sheet = kx.kxPropGetHandle(layout, kxPropViewBlock);
    ASSERT_TRUE(sheet);
    // Activating the layout is what protects its block in the next check.
    EXPECT_EQ(kx.kxPropPutHandle(drawing, kxPropDrawingCurrentView, layout), 1);
    EXPECT_EQ(kx.kxDrwDeleteObject(drawing, sheet), 0) << "the layout shown";
    EXPECT_EQ(kx.kxPropPutHandle(drawing, kxPropDrawingCurrentView, kx.kxDrwGetFirstObject(drawing, kxRecordView)), 1);
    const int views = kx.kxDrwCountObjects(drawing, kxRecordView);
    // Only the block is named, yet its view leaves too, so the view count falls by one.
    EXPECT_EQ(kx.kxDrwDeleteObject(drawing, sheet), 1);
    EXPECT_EQ(kx.kxDrwCountObjects(drawing, kxRecordView), views - 1);
}

} // namespace
