/*
 * Checks block references from insertion to explosion: their scales, angle and attributes, their
 * stored records, the refusal of block cycles, and their display, grips, snaps and property rows.
 * Tests build blocks with the fixture's helpers, insert them into the drawing's block and compare
 * the results with positions worked out by hand. Where binding matters, the drawing is saved to
 * memory and loaded into a second one, because a reference read from a record holds just a block
 * id until a whole load binds it to its block. Expected points come from taking off the block's
 * base point, scaling, rotating and then moving to the insertion point.
 */
#include "entities/block_ref.h"

#include "database/block_table.h"
#include "database/grip.h"
#include "database/layer_table.h"
#include "database/prop_desc.h"
#include "database/snap_query.h"
#include "database/view.h"
#include "database/view_table.h"
#include "display/disp_char.h"
#include "display/disp_line.h"
#include "display/display_list.h"
#include "entities/arc.h"
#include "entities/attrib.h"
#include "entities/entity_creation.h"
#include "entities/entity_strings.h"
#include "entities/line.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_line.h"
#include "foundation/property_cells.h"

#include "entity_test_support.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

using kx::CGePoint;
using kx::KxDbAttrib;
using kx::KxDbBlock;
using kx::KxDbBlockRef;
using kx::KxDbEntity;

constexpr double kPi = std::numbers::pi;

class BlockRefTest : public EntityTest {
protected:
    KxDbBlock* MakeBlock(std::u16string_view name, double baseX = 0, double baseY = 0)
    {
        KxDbBlock* made = drawing->Blocks().Add(nullptr, name);
        made->SetBasePoint(baseX, baseY, 0);
        return made;
    }
    KxDbAttrib* AddDefinition(KxDbBlock& into, std::u16string_view tag, std::u16string_view value, CGePoint at = {})
    {
        KxDbAttrib* definition = kx::NewAttDef(into);
        definition->SetTag(tag);
        definition->SetValue(value);
        definition->SetPosition(at);
        return definition;
    }
    // Clears the events the insertion fired, so that a test that looks at FiredEvents afterwards
    // sees what its own calls caused.
    KxDbBlockRef* Insert(KxDbBlock& inserted, CGePoint at = {}, double sx = 1, double sy = 1, double angle = 0)
    {
        KxDbBlockRef* reference = kx::AddBlockRefAt(*block, at, sx, sy, angle, &inserted);
        FiredEvents().clear();
        return reference;
    }
    // Gives TAG=value strings in chain order, so a comparison checks the order of the attributes
    // as well as their content.
    static std::vector<std::u16string> TagsOf(const KxDbBlockRef& reference)
    {
        std::vector<std::u16string> tags;
        for (KxDbAttrib* a = reference.FirstAttribute(); a; a = static_cast<KxDbAttrib*>(a->Next()))
            tags.push_back(a->Tag() + u"=" + a->Value());
        return tags;
    }
    // The drawing saved to memory and loaded into a new one.
    std::unique_ptr<kx::KxDbDrawing> Reloaded()
    {
        // The first SaveMem, with no buffer, returns the size needed; the second one writes into a
        // buffer of that size.
        std::vector<uint8_t> memory(drawing->SaveMem(nullptr, 0));
        EXPECT_GT(drawing->SaveMem(memory.data(), uint32_t(memory.size())), 0u);
        auto loaded = std::make_unique<kx::KxDbDrawing>();
        loaded->InitDefaults();
        EXPECT_TRUE(loaded->LoadMem(memory.data(), uint32_t(memory.size())));
        return loaded;
    }
    // Skips erased references, which stay in the chain; callers that index the result with [0]
    // rely on at least one live reference.
    static std::vector<KxDbBlockRef*> LiveReferences(KxDbBlock& in)
    {
        std::vector<KxDbBlockRef*> found;
        for (KxDbEntity* e = in.FirstEntity(); e; e = e->NextEntity())
            if (e->IsLive() && e->TypeCode() == kx::kEntBlockRef)
                found.push_back(static_cast<KxDbBlockRef*>(e));
        return found;
    }
};

TEST_F(BlockRefTest, SettersCheckScalesAndNormaliseTheAngle)
{
    KxDbBlock* shape = MakeBlock(u"Shape");
    // Each case starts from a fresh reference scaled 5 by 5, so a 5 in x or y means that axis was
    // left alone.
    struct Case {
        const char* what;
        bool (KxDbBlockRef::*set)(double);
        double value;
        bool taken;
        double x, y;
    };
    // Negative scales are taken, while zero, 1e-7, 1e9, -1e9 and NaN are refused. The values sit
    // exactly on the bounds, so a change from an exclusive to an inclusive comparison shows up
    // here.
    const Case cases[] = {
        {"both", &KxDbBlockRef::SetScale, -2, true, -2, -2},
        {"x", &KxDbBlockRef::SetScaleX, 3, true, 3, 5},
        {"y", &KxDbBlockRef::SetScaleY, 0.5, true, 5, 0.5},
        {"zero", &KxDbBlockRef::SetScale, 0, false, 5, 5},
        {"at the tolerance", &KxDbBlockRef::SetScaleX, 1e-7, false, 5, 5},
        {"at the limit", &KxDbBlockRef::SetScale, 1e9, false, 5, 5},
        {"negative limit", &KxDbBlockRef::SetScaleY, -1e9, false, 5, 5},
        {"not a number", &KxDbBlockRef::SetScaleX, std::nan(""), false, 5, 5},
    };
    for (const Case& c : cases) {
        KxDbBlockRef* reference = Insert(*shape, {}, 5, 5);
        EXPECT_EQ((reference->*c.set)(c.value), c.taken) << c.what;
        EXPECT_EQ(reference->scaleX, c.x) << c.what;
        EXPECT_EQ(reference->scaleY, c.y) << c.what;
        // An event must fire exactly when the value is taken; a refused setter stays silent.
        EXPECT_EQ(FiredEvents().empty(), !c.taken) << c.what;
    }
    KxDbBlockRef* reference = Insert(*shape, {}, 5, 5);
    // The valid 2 must not be stored when the 0 is refused: both factors are checked before either
    // is written.
    EXPECT_FALSE(reference->SetScaleXY(2, 0));
    EXPECT_EQ(reference->scaleX, 5);
    // The angle is brought into the positive turn: -90 degrees plus 360 is 270, or 3π/2.
    reference->SetAngle(-kPi / 2);
    EXPECT_NEAR(reference->rotation, 3 * kPi / 2, 1e-12);
    // Also proves that the refused SetScaleXY above fired nothing, as the events were last cleared
    // by Insert.
    EXPECT_EQ(FiredEvents(), SetterEvents(reference, kxPropBlkRefAngle));
}

TEST_F(BlockRefTest, AttributesFollowTheDefinitions)
{
    KxDbBlock* shape = MakeBlock(u"Shape");
    KxDbAttrib* name = AddDefinition(*shape, u"name", u"N?", {1, 1});
    AddDefinition(*shape, u"Area", u"0");
    KxDbBlockRef* reference = Insert(*shape);
    // Tags are stored in upper case, and attributes come in the order of their definitions.
    ASSERT_EQ(TagsOf(*reference), (std::vector<std::u16string>{u"NAME=N?", u"AREA=0"}));
    EXPECT_EQ(reference->GetAttribute(u"Name")->Owner(), reference);
    EXPECT_EQ(reference->GetAttribute(u"name")->Definition(), name);
    reference->GetAttribute(u"NAME")->SetValue(u"Lot 7");
    reference->GetAttribute(u"NAME")->height = 9; // the user's own height

    // One definition gained, one lost, one changed: after a load the reference records what it
    // overrides, and the next update keeps that while following the rest.
    AddDefinition(*shape, u"owner", u"?");
    // The cast holds because this block contains nothing but attribute definitions.
    for (KxDbEntity* e = shape->FirstEntity(); e; e = e->NextEntity())
        if (static_cast<KxDbAttrib*>(e)->Tag() == u"AREA")
            e->Erase(true);
    auto loaded = Reloaded();
    KxDbBlockRef* read = LiveReferences(*loaded->ModelSpace())[0];
    // AREA went with its erased definition, OWNER came with its default value, and NAME kept the
    // value typed for it.
    EXPECT_EQ(TagsOf(*read), (std::vector<std::u16string>{u"NAME=Lot 7", u"OWNER=?"}));
    KxDbAttrib* readName = read->GetAttribute(u"NAME");
    // The height alone counts as an override. The value differs from the definition's N? as well,
    // yet sets no bit.
    EXPECT_EQ(readName->overrides, uint32_t(kx::kAttOverHeight));

    auto* loadedShape = static_cast<KxDbBlock*>(loaded->Blocks().FindByName(u"Shape"));
    // The NAME definition was added first, so it heads the chain.
    auto* loadedName = static_cast<KxDbAttrib*>(loadedShape->FirstEntity());
    // Written straight into the fields, so the reference follows when UpdateBlockRefs is called
    // below.
    loadedName->position = {4, 4};
    loadedName->height = 1.5;
    loadedName->rotation = 0.25;
    loaded->UpdateBlockRefs(loadedShape, false);
    // The overridden height stays 9 though the definition now says 1.5, while rotation and
    // position follow it and the value is left alone.
    EXPECT_EQ(readName->height, 9);
    EXPECT_EQ(readName->rotation, 0.25);
    EXPECT_POINT_NEAR(readName->position, 4, 4, 0);
    EXPECT_EQ(readName->Value(), u"Lot 7");
}

TEST_F(BlockRefTest, RecordRoundTripsInEveryForm)
{
    KxDbBlock* shape = MakeBlock(u"Shape");
    // The space becomes an underscore, so the attribute is looked up as TAG_A below.
    AddDefinition(*shape, u"TAG A", u"x");
    for (StreamForm form : {StreamForm::binaryFile, StreamForm::textFile, StreamForm::memory}) {
        // Unequal scales, one of them negative, and an odd angle make a swapped or dropped field
        // visible. All the numbers are exact in binary, which allows the EXPECT_EQ checks.
        KxDbBlockRef* reference = Insert(*shape, {3, 4}, 2, -0.5, 1.25);
        reference->GetAttribute(u"TAG_A")->SetValue(u"Vingt-deux à l'ouest");
        auto* copy = static_cast<KxDbBlockRef*>(RoundTrip(*reference, form));
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->blockId, shape->id);
        EXPECT_EQ(copy->InsertedBlock(), nullptr); // bound only after the load
        EXPECT_POINT_NEAR(copy->position, 3, 4, 0);
        EXPECT_EQ(copy->scaleX, 2);
        EXPECT_EQ(copy->scaleY, -0.5);
        EXPECT_EQ(copy->rotation, 1.25);
        EXPECT_EQ(TagsOf(*copy), std::vector<std::u16string>{u"TAG_A=Vingt-deux à l'ouest"});
    }
    // Without definitions in the block no attribute is written, whatever the reference holds.
    KxDbBlock* plain = MakeBlock(u"Plain");
    KxDbBlockRef* reference = Insert(*plain);
    reference->AddAttribute(u"stale", u"v");
    auto* copy = static_cast<KxDbBlockRef*>(RoundTrip(*reference, StreamForm::memory));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->AttributeCount(), 0);
}

// Writes the record by hand as each version lays it out, then reads it through ReadCommon. The
// versions are picked around the points where the layout changes, so moving a limit in the reader
// should be matched here.
TEST_F(BlockRefTest, OlderRecordsReadByVersion)
{
    struct Case {
        int version;
        double z;
        bool attributes;
    };
    // Version 63 has the shortest layout; 53 adds the z and a third number after the scales; 48
    // has the id from WriteInt4 and a second integer; 39 drops that integer but starts with three
    // extra numbers; 36 also lacks the closing short. The z is 7 where this record writes it
    // itself, below 54.
    for (const Case c :
         {Case{63, 4, true}, Case{53, 7, true}, Case{48, 7, true}, Case{39, 7, true}, Case{36, 7, false}}) {
        KxDbBlockRef* read = nullptr;
        ThroughStream(
            StreamForm::binaryFile, c.version,
            [&](kx::CVyStream& s) {
                WriteCommonRecord(s, c.version);
                if (c.version >= 49) {
                    s.WriteInt8(77);
                } else {
                    // A different second integer, 99, shows whether the reader takes the block id
                    // from the right one.
                    s.WriteInt4(77);
                    if (c.version >= 40)
                        s.WriteInt4(99);
                }
                // The values of -1 here and after the scales match no expected result, so a reader
                // that mistook them for the position or a scale would fail.
                if (c.version < 41)
                    for (int i = 0; i < 3; ++i)
                        s.WriteFloat8(-1);
                s.WriteFloat8(10);
                s.WriteFloat8(20);
                if (c.version < 54)
                    s.WriteFloat8(7);
                s.WriteFloat8(0.5);
                s.WriteFloat8(2);
                s.WriteFloat8(3);
                if (c.version < 54)
                    s.WriteFloat8(-1);
                if (c.version >= 37)
                    s.WriteInt2(0);
                // Reading this marker back proves that ReadCommon consumed exactly the record,
                // neither a byte more nor less.
                s.WriteInt2(-12345); // what follows the record
            },
            [&](kx::CVyStream& s) {
                read = kx::NewBlockRef(*block);
                EXPECT_TRUE(read->ReadCommon(s)) << c.version;
                EXPECT_EQ(s.ReadInt2(), -12345) << c.version;
            });
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->blockId, 77u) << c.version;
        EXPECT_POINT_NEAR(read->position, 10, 20, 0);
        EXPECT_EQ(read->rotation, 0.5) << c.version;
        EXPECT_EQ(read->scaleX, 2) << c.version;
        EXPECT_EQ(read->scaleY, 3) << c.version;
        EXPECT_EQ(read->Z(), c.z) << c.version;
    }
}

TEST_F(BlockRefTest, BlockCyclesAreRefused)
{
    KxDbBlock* a = MakeBlock(u"A");
    KxDbBlock* b = MakeBlock(u"B");
    // B now inserts A. Every later attempt to put B, or A itself, into A would close a loop.
    KxDbBlockRef* aInB = kx::AddBlockRefAt(*b, {}, 1, 1, 0, a);
    ASSERT_NE(aInB, nullptr);
    EXPECT_EQ(kx::AddBlockRefAt(*a, {}, 1, 1, 0, b), nullptr);
    EXPECT_EQ(kx::AddBlockRefAt(*a, {}, 1, 1, 0, a), nullptr);
    EXPECT_TRUE(b->RefersTo(*a));
    EXPECT_FALSE(a->RefersTo(*b));

    // A put of the block, by name, handle or serial number, keeps the block it had.
    KxDbBlockRef* inA = kx::AddBlockRefAt(*a, {}, 1, 1, 0, nullptr);
    KxDbBlock* c = MakeBlock(u"C");
    ASSERT_TRUE(inA->SetBlock(c));
    // Lower case again finds block B, so the refusal comes from the cycle and not from an unknown
    // name.
    kx::SetTextCell(u"b");
    EXPECT_FALSE(inA->PutPropValue(kxPropBlkRefBlock, kx::PropCellKind::Text));
    // A itself as the handle tests the shortest loop, a block holding a reference to itself.
    kx::ValueCells().handle = a;
    EXPECT_FALSE(inA->PutPropValue(kxPropBlkRefBlock, kx::PropCellKind::Handle));
    inA->SetPropText(kxPropBlkRefBlock, b->FormatSerial());
    // C is still bound after three refused puts, so a refusal must come before the old block is
    // let go.
    EXPECT_EQ(inA->InsertedBlock(), c);
    // Nor does a copy of B's reference into A close the loop.
    EXPECT_EQ(aInB->CloneInto(a, nullptr), nullptr);

    // A file whose references loop loads with the loop broken and draws and explodes.
    kx::AddBlockRef(*a, {}, 1, 0, b->id);
    kx::AddBlockRef(*a, {}, 1, 0, a->id);
    kx::AddBlockRefAt(*block, {}, 1, 1, 0, b);
    auto loaded = Reloaded();
    auto* la = static_cast<KxDbBlock*>(loaded->Blocks().FindByName(u"A"));
    auto* lb = static_cast<KxDbBlock*>(loaded->Blocks().FindByName(u"B"));
    // Counts the references in A and B that are bound to either of them. Three were saved: A to B,
    // A to A and B to A. The self reference can never be bound, and of the other two the second
    // would close the loop; the reference to C is not counted.
    int inserting = 0;
    for (KxDbBlock* x : {la, lb})
        for (KxDbBlockRef* r : LiveReferences(*x))
            inserting += r->InsertedBlock() == la || r->InsertedBlock() == lb;
    EXPECT_EQ(inserting, 1); // one of the two, whichever was bound first
    EXPECT_FALSE(la->RefersTo(*lb) && lb->RefersTo(*la));
    // With a loop left in place, drawing and exploding would recurse without end.
    loaded->Views().FirstView()->Regen(nullptr);
    int count = 0;
    // The model's single reference inserts B.
    EXPECT_TRUE(LiveReferences(*loaded->ModelSpace())[0]->Explode(&count, nullptr));
}

TEST_F(BlockRefTest, ALoadErasesReferencesToMissingBlocksAndKeepsUsedBlocks)
{
    KxDbBlock* shape = MakeBlock(u"Shape");
    Insert(*shape);
    // Neither id belongs to a block. The first reference is erased by the load, the second
    // survives because it is protected.
    kx::AddBlockRef(*block, {}, 1, 0, 123456);
    KxDbBlockRef* kept = kx::AddBlockRef(*block, {}, 1, 0, 123457);
    kept->SetProtected(true);
    auto loaded = Reloaded();
    int live = 0, erased = 0;
    // Erased entities are still in the chain after the load, so both kinds can be counted: live
    // are the reference to Shape and the protected one.
    for (KxDbEntity* e = loaded->ModelSpace()->FirstEntity(); e; e = e->NextEntity())
        (e->IsLive() ? live : erased)++;
    EXPECT_EQ(live, 2);
    EXPECT_EQ(erased, 1);
    // Shape is in use by the loaded reference, so there is nothing to purge. This fails if uses
    // are not recorded when references are bound.
    EXPECT_EQ(loaded->DeleteUnusedObjects(true), 0);
    EXPECT_NE(loaded->Blocks().FindByName(u"Shape"), nullptr);
}

TEST_F(BlockRefTest, APurgedBlockLeavesItsErasedReferencesWithoutIt)
{
    KxDbBlock* shape = MakeBlock(u"Shape");
    kx::AddLinePts(*shape, {0, 0}, {1, 0});
    KxDbBlockRef* reference = Insert(*shape);
    reference->Erase(true);
    // An erased reference does not count as a use, so the block is purged; the reference must then
    // drop its pointer, because erasing can be undone.
    ASSERT_EQ(drawing->DeleteUnusedObjects(true), 1);
    reference->Erase(false); // as an undo would
    EXPECT_EQ(reference->InsertedBlock(), nullptr);
    // Drawing a reference without a block must do no harm, and exploding it reports failure.
    drawing->Views().FirstView()->Regen(nullptr);
    EXPECT_FALSE(reference->Explode(nullptr, nullptr));
}

TEST_F(BlockRefTest, DisplayDrawsTheBlockThroughTheInsertionAndTheShownAttributes)
{
    // The base point is not the origin, so forgetting to subtract it would move every point
    // checked below.
    KxDbBlock* shape = MakeBlock(u"Shape", 1, 0);
    kx::AddLinePts(*shape, {1, 0}, {2, 0});
    KxDbAttrib* hidden = AddDefinition(*shape, u"H", u"h");
    hidden->SetMode(kx::kAttInvisible);
    AddDefinition(*shape, u"V", u"ab", {1, 0});
    KxDbBlockRef* reference = Insert(*shape, {10, 10}, 2, 2, kPi / 2);
    kx::KxDbView* view = drawing->Views().FirstView();
    view->Regen(nullptr);
    const kx::CDispList* list = kx::DisplayListOf(view->State());
    std::vector<const kx::CDispObj*> objects;
    // A group belongs to the entity that drew it, so the owner test keeps out whatever else the
    // view shows.
    for (const kx::CDispGroup* g = list->FirstGroup(); g; g = g->NextGroup())
        if (g->owner == reference)
            for (const kx::CDispObj* o = g->FirstObject(); o; o = kx::CDispGroup::NextObject(o))
                objects.push_back(o);
    ASSERT_EQ(objects.size(), 3u); // the line and the two characters of the shown attribute
    const auto* line = dynamic_cast<const kx::CDispLine*>(objects[0]);
    ASSERT_NE(line, nullptr);
    EXPECT_POINT_NEAR(line->Start(), 10, 10, 1e-12);
    // The end (2, 0) less the base (1, 0) is (1, 0); doubled it is (2, 0), turned a quarter it is
    // (0, 2), and moved by (10, 10) it is (10, 12).
    EXPECT_POINT_NEAR(line->End(), 10, 12, 1e-12);
    const auto* a = dynamic_cast<const kx::CDispChar*>(objects[1]);
    ASSERT_NE(a, nullptr);
    // The attribute sits on the base point, so its first character starts at the insertion point.
    // The looser tolerance allows for the text layout.
    EXPECT_POINT_NEAR(a->box[0], 10, 10, 1e-9);
}

TEST_F(BlockRefTest, GripsSnapsAndTransforms)
{
    KxDbBlock* shape = MakeBlock(u"Shape");
    kx::AddLinePts(*shape, {0, 0}, {4, 0});
    AddDefinition(*shape, u"A", u"a", {1, 0});
    KxDbAttrib* locked = AddDefinition(*shape, u"L", u"l", {2, 0});
    locked->SetMode(kx::kAttLockPosition);
    // Different scales and a quarter turn, so that an inverse transform applied in the wrong order
    // gives wrong numbers.
    KxDbBlockRef* reference = Insert(*shape, {10, 10}, 2, 1, kPi / 2);

    kx::KxGrip grip;
    ASSERT_TRUE(reference->GetGrip(1, grip));
    EXPECT_EQ(grip.gripKind, kx::kGripRotation);
    ASSERT_TRUE(reference->GetGrip(2, grip));
    // Attribute A at (1, 0) is scaled to (2, 0), turned to (0, 2) and moved to (10, 12).
    EXPECT_POINT_NEAR(grip.point, 10, 12, 1e-12);
    EXPECT_FALSE(reference->GetGrip(3, grip)); // the locked attribute offers none
    // Dragged to (7, 14), the attribute lands where it is then drawn: under the new point.
    EXPECT_FALSE(reference->MoveGrip(2, {7, 14}, 0, false));
    ASSERT_TRUE(reference->MoveGrip(2, {7, 14}, 0, true));
    KxDbAttrib* moved = reference->GetAttribute(u"A");
    // The position is kept in the block's coordinates. From (10, 10) to (7, 14) is (-3, 4); turned
    // back a quarter it is (4, 3), and divided by the scales 2 and 1 it is (2, 3).
    EXPECT_POINT_NEAR(moved->position, 2, 3, 1e-12);
    ASSERT_TRUE(reference->GetGrip(2, grip));
    EXPECT_POINT_NEAR(grip.point, 7, 14, 1e-12);
    // Moving the grip marks the position as overridden, the same kind of mark that shields a
    // height from updates.
    EXPECT_EQ(moved->overrides, uint32_t(kx::kAttOverPosition));

    kx::KxSnapQuery query;
    query.modes = kx::kSnapInsertion | kx::kSnapEndpoint;
    // From (13, 14) to the insertion point is 3 across and 4 down, hence 5. The block's line runs
    // from (10, 10) to (10, 18), so its ends are 5 away as well, yet the insertion snap is the one
    // reported.
    query.point = {13, 14};
    ASSERT_TRUE(reference->HitTest(query));
    EXPECT_EQ(query.kind, uint32_t(kx::kSnapInsertion));
    EXPECT_EQ(query.distance, 5);

    // Mirroring in the x axis turns 90 degrees into -90, kept as 270, and flips the sign of the y
    // scale; a rotation alone cannot express a reflection.
    reference->Mirror(kx::CGeLine(0, 0, 1, 0));
    EXPECT_POINT_NEAR(reference->position, 10, -10, 1e-12);
    EXPECT_NEAR(reference->rotation, 3 * kPi / 2, 1e-12);
    EXPECT_EQ(reference->scaleY, -1);
    // Without a centre the scaling is about the origin: (10, -10) becomes (20, -30), and the
    // scales go from 2 to 4 and from -1 to -3.
    reference->Scale(nullptr, 2, 3);
    EXPECT_POINT_NEAR(reference->position, 20, -30, 1e-12);
    EXPECT_EQ(reference->scaleX, 4);
    EXPECT_EQ(reference->scaleY, -3);

    int count = 0;
    KxDbEntity* first = nullptr;
    // A fresh reference, since the first one has been moved, mirrored and scaled by now.
    KxDbBlockRef* plain = Insert(*shape, {10, 10}, 2, 1, kPi / 2);
    ASSERT_TRUE(plain->Explode(&count, &first));
    EXPECT_EQ(count, 3); // the line and both definitions
    const auto* line = dynamic_cast<kx::KxDbLine*>(first);
    ASSERT_NE(line, nullptr);
    EXPECT_POINT_NEAR(line->Start(), 10, 10, 1e-12);
    // The line's end (4, 0) is scaled to (8, 0), turned to (0, 8) and moved to (10, 18).
    EXPECT_POINT_NEAR(line->End(), 10, 18, 1e-12);
    // A new reference has no block yet, so there is nothing to explode.
    EXPECT_FALSE(kx::NewBlockRef(*block)->Explode(&count, &first));
}

TEST_F(BlockRefTest, TheExplodedCopyPlacesTheBlocksEntities)
{
    KxDbBlock* inner = MakeBlock(u"Inner");
    kx::AddLinePts(*inner, {0, 0}, {1, 0});
    KxDbBlock* outer = MakeBlock(u"Outer", 1, 1);
    kx::AddArcCenter(*outer, {1, 1}, 1, 0, kPi / 2);
    // The inner reference sits on Outer's base point and is turned a quarter, so both transforms
    // have to be combined.
    kx::AddBlockRefAt(*outer, {1, 1}, 1, 1, kPi / 2, inner);
    Insert(*outer, {10, 0}, 2, 2, 0);
    kx::KxDbDrawing exploded;
    ASSERT_TRUE(kx::KxDbDrawing::SaveExploded(*drawing, exploded));
    std::vector<KxDbEntity*> made;
    for (KxDbEntity* e = exploded.ModelSpace()->FirstEntity(); e; e = e->NextEntity())
        made.push_back(e);
    // Just the arc and the line: the nested reference is replaced by its content and does not
    // appear itself.
    ASSERT_EQ(made.size(), 2u);
    const auto* arc = dynamic_cast<kx::KxDbArc*>(made[0]);
    ASSERT_NE(arc, nullptr);
    // The arc's centre is Outer's base point, so it lands on the insertion point, and the radius 1
    // doubles to 2.
    EXPECT_POINT_NEAR(arc->center, 10, 0, 1e-12);
    EXPECT_NEAR(arc->radius, 2, 1e-12);
    const auto* line = dynamic_cast<kx::KxDbLine*>(made[1]);
    ASSERT_NE(line, nullptr);
    EXPECT_POINT_NEAR(line->Start(), 10, 0, 1e-12);
    // Inner's quarter turn takes (1, 0) to (0, 1); Outer's scale makes it (0, 2), and the
    // insertion moves it to (10, 2).
    EXPECT_POINT_NEAR(line->End(), 10, 2, 1e-12);
}

TEST_F(BlockRefTest, PropertyRowsTextsAndValues)
{
    kx::RegisterEntityStrings();
    KxDbBlock* shape = MakeBlock(u"Shape");
    KxDbBlockRef* reference = Insert(*shape, {1.5, 2}, 2, 3, 0);
    EXPECT_EQ(reference->GetSubCount(), 10);
    kx::KxPropDesc row;
    ASSERT_TRUE(reference->ListProps(1, row));
    // The block that holds the reference is not offered as a choice, only Shape.
    EXPECT_EQ(row.choices, std::vector<int32_t>{shape->Serial()});
    // Rows count from 0, so with ten rows the index 10 is already past the end.
    EXPECT_FALSE(reference->ListProps(10, row));

    AddDefinition(*shape, u"NAME", u"n");
    // Setting the same block again makes the reference pick up the definition added after its
    // insertion. One attribute adds two rows, and its value is the last, row 11.
    reference->SetBlock(shape);
    EXPECT_EQ(reference->GetSubCount(), 12);
    ASSERT_TRUE(reference->ListProps(11, row));
    EXPECT_EQ(row.id, kx::kPropBlkRefFirstAttrib);
    EXPECT_EQ(row.caption, u"NAME");
    EXPECT_TRUE(reference->SetPropText(kx::kPropBlkRefFirstAttrib, u"Lot 9"));
    std::u16string text;
    ASSERT_TRUE(reference->GetPropText(kx::kPropBlkRefFirstAttrib, text));
    EXPECT_EQ(text, u"Lot 9");

    ASSERT_TRUE(reference->GetPropText(kxPropBlkRefScaleX, text));
    EXPECT_EQ(text, u"2.0");
    ASSERT_TRUE(reference->GetPropText(kx::kPropBlkRefUnits, text));
    EXPECT_EQ(text, u"Undefined");
    // With this flag on the block the scale is uniform: row 6 becomes read-only, and putting 4
    // into the x scale also sets the y scale, which was 3.
    shape->SetUserFlag(true);
    ASSERT_TRUE(reference->ListProps(6, row));
    EXPECT_TRUE(row.readOnly);
    EXPECT_TRUE(reference->SetPropText(kxPropBlkRefScaleX, u"4"));
    EXPECT_EQ(reference->scaleY, 4);

    ASSERT_TRUE(reference->GetPropValue(kxPropBlkRefUniform));
    EXPECT_TRUE(kx::ValueCells().boolValue);
    ASSERT_TRUE(reference->GetPropValue(kxPropBlkRefBlock));
    EXPECT_EQ(kx::TextCell(), u"Shape");
    kx::ValueCells().floatValue = 0;
    EXPECT_FALSE(reference->PutPropValue(kxPropBlkRefScaleY, kx::PropCellKind::Float));
    // A layer is a valid handle but no block, so the put must check the type of the object.
    kx::ValueCells().handle = drawing->Layers().First();
    EXPECT_FALSE(reference->PutPropValue(kxPropBlkRefBlock, kx::PropCellKind::Handle));
    EXPECT_FALSE(reference->GetPropValue(3534)); // a gap in the reference's numbers
}

TEST_F(BlockRefTest, AttributeTextsTagsAndCopies)
{
    KxDbBlock* shape = MakeBlock(u"Shape");
    KxDbAttrib* definition = AddDefinition(*shape, u"lot number", u"1");
    EXPECT_EQ(definition->Tag(), u"LOT_NUMBER");
    // The longest value taken has 2045 characters; one more is refused.
    EXPECT_FALSE(definition->SetValue(std::u16string(2046, u'x')));
    EXPECT_TRUE(definition->SetValue(std::u16string(2045, u'x')));
    auto* copy = static_cast<KxDbAttrib*>(definition->CloneInto(shape, nullptr));
    // The block already has LOT_NUMBER, and tags are unique within a block, so the copy gets a new
    // one. In another block, just below, the tag is free and is kept.
    EXPECT_EQ(copy->Tag(), u"TAG1");
    auto* elsewhere = static_cast<KxDbAttrib*>(definition->CloneInto(MakeBlock(u"Other"), nullptr));
    EXPECT_EQ(elsewhere->Tag(), u"LOT_NUMBER");

    definition->SetAlignment(kx::kTextFit);
    definition->SetAlignPoint({6, 1});
    definition->SetPrompt(u"Numéro ?");
    definition->SetMode(kx::kAttPreset | kx::kAttVerify);
    auto* read = static_cast<KxDbAttrib*>(RoundTrip(*definition, StreamForm::textFile));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Tag(), u"LOT_NUMBER");
    EXPECT_EQ(read->Prompt(), u"Numéro ?");
    // The longest value must survive the text form uncut.
    EXPECT_EQ(read->Value().size(), 2045u);
    EXPECT_EQ(read->mode, uint32_t(kx::kAttPreset | kx::kAttVerify));
    EXPECT_POINT_NEAR(read->alignPoint, 6, 1, 0);

    std::u16string text;
    EXPECT_EQ(definition->GetSubCount(), 27);
    EXPECT_TRUE(definition->SetPropText(kx::kPropAttRowInvisible, u"1"));
    EXPECT_FALSE(definition->IsShownByLayer());
    ASSERT_TRUE(definition->GetPropText(kx::kPropAttRowX, text));
    // Tags typed into the row are normalised like those given to SetTag.
    EXPECT_TRUE(definition->SetPropText(kx::kPropAttRowTag, u"a b"));
    EXPECT_EQ(definition->Tag(), u"A_B");
    FiredEvents().clear();
    definition->SetHeight(4);
    EXPECT_EQ(FiredEvents(), SetterEvents(definition, kxPropAttHeight));
    kx::SetTextCell(u"new");
    // The tag can be changed through its row's text but not through the value cells, while the
    // value can be put that way.
    EXPECT_FALSE(definition->PutPropValue(kxPropAttTag, kx::PropCellKind::Text));
    EXPECT_TRUE(definition->PutPropValue(kxPropAttValue, kx::PropCellKind::Text));
    ASSERT_TRUE(definition->GetPropValue(kxPropAttHeight));
    EXPECT_EQ(kx::ValueCells().floatValue, 4);
}

} // namespace
