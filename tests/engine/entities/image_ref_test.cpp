// The image reference: its creator, setters, grips, transforms, record, display, property rows,
// and what happens to the references of one image.
#include "entities/image_ref.h"

#include "database/grip.h"
#include "database/image.h"
#include "database/image_table.h"
#include "database/prop_desc.h"
#include "database/snap_query.h"
#include "database/view.h"
#include "database/view_table.h"
#include "display/disp_image.h"
#include "display/disp_point.h"
#include "display/disp_shape.h"
#include "display/display_builders.h"
#include "display/display_list.h"
#include "entities/entity_creation.h"
#include "entities/entity_strings.h"
#include "entities/image_ref_users.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_line.h"
#include "foundation/property_cells.h"
#include "platform/core/scripted_message_boxes.h"
#include "platform/core/service_slot.h"

#include "entity_test_support.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

// Named after the file, so that its helpers stay its own when test files are compiled together.
namespace image_ref_test {

namespace {

using namespace kx;

constexpr double kPi = std::numbers::pi;

class ImageRefTest : public EntityTest {
protected:
    void SetUp() override
    {
        EntityTest::SetUp();
        picture = drawing->Images().Add2(u"Plan", 400, 200, 8);
        ASSERT_NE(picture, nullptr);
        ASSERT_NE(picture->Picture(), nullptr);
        // A linked image whose file is nowhere: no picture and no pixel size.
        lost = drawing->Images().Add(u"Lost", u"/nowhere/lost.png");
        ASSERT_NE(lost, nullptr);
        ASSERT_EQ(lost->Picture(), nullptr);
    }
    KxDbImageRef* Make(KxDbImage& image, double x, double y, double w, double h, double rotation = 0)
    {
        KxDbImageRef* reference = AddImageRef(*block, image, {x, y}, true, w, h);
        EXPECT_NE(reference, nullptr);
        if (reference)
            reference->rotation = rotation;
        FiredEvents().clear();
        return reference;
    }
    std::vector<const CDispObj*> Shown(KxDbImageRef* reference, int mode = 0)
    {
        KxViewState& view = drawing->Views().FirstView()->State();
        CDispList* list = DisplayListOf(view);
        list->Clear();
        list->AddGroup(reference);
        reference->BuildDisplay(view, nullptr, mode);
        std::vector<const CDispObj*> objects;
        for (const CDispObj* o = list->FirstGroup()->FirstObject(); o; o = CDispGroup::NextObject(o))
            objects.push_back(o);
        return objects;
    }

    KxDbImage* picture = nullptr;
    KxDbImage* lost = nullptr;
};

TEST_F(ImageRefTest, TheCreatorCompletesAMissingSideFromThePixelProportions)
{
    const struct {
        bool withPixels;
        double width, height;
        bool made;
        double madeWidth, madeHeight;
    } cases[] = {
        {true, 100, 0, true, 100, 50},
        {true, -5, 20, true, 40, 20},
        {true, 0, 0, true, 0, 0},
        {true, 30, 70, true, 30, 70},
        {true, -1, -1, false, 0, 0},
        {true, 0, -1, false, 0, 0},
        // Without a pixel size a missing side has nothing to follow: refused, not divided by zero.
        {false, 100, 0, false, 0, 0},
        {false, 0, 100, false, 0, 0},
        {false, 10, 20, true, 10, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        const int before = block->CountEnts();
        KxDbImage* image = c.withPixels ? picture : lost;
        KxDbImageRef* reference = AddImageRef(*block, *image, {1, 2}, false, c.width, c.height);
        ASSERT_EQ(reference != nullptr, c.made);
        EXPECT_EQ(block->CountEnts(), before + (c.made ? 1 : 0));
        if (!reference)
            continue;
        EXPECT_EQ(reference->Image(), image);
        EXPECT_POINT_NEAR(reference->position, 1, 2, 0);
        EXPECT_EQ(reference->width, c.madeWidth);
        EXPECT_EQ(reference->height, c.madeHeight);
        EXPECT_EQ(reference->border, 0);
    }
    EXPECT_NE(dynamic_cast<KxDbImageRef*>(CreateEntityForCode(*block, kEntImageRef)), nullptr);
}

TEST_F(ImageRefTest, SettersScalesAndCentre)
{
    KxDbImageRef* reference = Make(*picture, 0, 0, 200, 100);
    EXPECT_EQ(reference->GetScaleX(), 0.5);
    EXPECT_TRUE(reference->IsUniformScale());

    EXPECT_FALSE(reference->SetWidth(-1));
    EXPECT_EQ(reference->width, 200);
    EXPECT_TRUE(FiredEvents().empty());
    EXPECT_TRUE(reference->SetScaleY(1));
    EXPECT_EQ(reference->height, 200);
    EXPECT_EQ(FiredEvents(), SetterEvents(reference, kxPropImageRefScaleY));
    EXPECT_FALSE(reference->IsUniformScale());

    // The centre lands where asked, the rotation kept.
    reference->SetAngle(kPi / 2 + 2 * kPi);
    EXPECT_NEAR(reference->rotation, kPi / 2, 1e-12);
    reference->SetCenter({10, 10});
    EXPECT_POINT_NEAR(reference->GetCenter(), 10, 10, 1e-9);
    EXPECT_POINT_NEAR(reference->position, 110, -90, 1e-9);
    reference->SetCenterX(0);
    EXPECT_POINT_NEAR(reference->GetCenter(), 0, 10, 1e-9);

    reference->shadow = 1;
    reference->SetBorder(false);
    EXPECT_EQ(reference->shadow, 0);

    // Without a picture there is no scale to set or show.
    KxDbImageRef* unloaded = Make(*lost, 0, 0, 10, 10);
    EXPECT_FALSE(unloaded->SetScale(2));
    EXPECT_EQ(unloaded->GetScaleX(), 0);
    EXPECT_TRUE(unloaded->SetImageByName(u"plan"));
    EXPECT_EQ(unloaded->Image(), picture);
    EXPECT_FALSE(unloaded->SetImageByName(u"none"));
    EXPECT_EQ(unloaded->Image(), picture);
}

TEST_F(ImageRefTest, GripsResizeAgainstTheOppositeSide)
{
    const struct {
        int grip;
        CGePoint to;
        double rotation;
        CGePoint position;
        double width, height;
    } cases[] = {
        {0, {1, 2}, 0, {1, 2}, 200, 100},
        {1, {60, 999}, 0, {60, 20}, 150, 100},
        // 300 from the right edge and 120 above the bottom: the aspect keeps 300 x 150, the
        // lower-right corner stays.
        {2, {-90, 140}, 0, {-90, 20}, 300, 150},
        {3, {999, 70}, 0, {10, 20}, 200, 50},
        {4, {310, 200}, 0, {10, 20}, 360, 180},
        {5, {110, 0}, 0, {10, 20}, 100, 100},
        {6, {110, -80}, 0, {10, -80}, 400, 200},
        {7, {50, 60}, 0, {10, 60}, 200, 60},
        {8, {0, 0}, 0, {-100, -50}, 200, 100},
        // Turned a quarter: the left edge runs along y = 20.
        {5, {-50, 320}, kPi / 2, {10, 20}, 300, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "grip " << c.grip);
        KxDbImageRef* reference = Make(*picture, 10, 20, 200, 100, c.rotation);
        ASSERT_TRUE(reference->MoveGrip(c.grip, c.to, 0, true));
        EXPECT_POINT_NEAR(reference->position, c.position.x, c.position.y, 1e-9);
        EXPECT_NEAR(reference->width, c.width, 1e-9);
        EXPECT_NEAR(reference->height, c.height, 1e-9);
    }
    KxDbImageRef* reference = Make(*picture, 10, 20, 200, 100);
    KxGrip grip;
    ASSERT_TRUE(reference->GetGrip(4, grip));
    EXPECT_POINT_NEAR(grip.point, 210, 120, 0);
    EXPECT_FALSE(reference->GetGrip(9, grip));
    EXPECT_FALSE(reference->MoveGrip(9, {0, 0}, 0, true));
    // A frame without width has no aspect to keep: a corner drag leaves it as it is.
    reference->width = 0;
    ASSERT_TRUE(reference->MoveGrip(4, {50, 50}, 0, true));
    EXPECT_EQ(reference->width, 0);
    EXPECT_EQ(reference->height, 100);
}

TEST_F(ImageRefTest, TransformsKeepThePictureUpright)
{
    KxDbImageRef* reference = Make(*picture, 10, 0, 200, 100);
    reference->Mirror(CGeLine({0, -1}, {0, 1}));
    EXPECT_POINT_NEAR(reference->position, -10, 0, 1e-12);
    EXPECT_NEAR(reference->rotation, kPi, 1e-12);
    EXPECT_EQ(reference->width, 200);
    reference->Rotate(nullptr, kPi);
    EXPECT_POINT_NEAR(reference->position, 10, 0, 1e-12);
    EXPECT_NEAR(reference->rotation, 0, 1e-12);
    const CGePoint base(10, 10);
    reference->Scale(&base, 2, 3);
    EXPECT_POINT_NEAR(reference->position, 10, -20, 1e-12);
    EXPECT_EQ(reference->width, 400);
    EXPECT_EQ(reference->height, 300);
    reference->Move({1, 1});
    EXPECT_POINT_NEAR(reference->position, 11, -19, 1e-12);

    KxSnapQuery query;
    query.modes = kSnapInsertion;
    query.point.Set(11, -15);
    ASSERT_TRUE(reference->HitTest(query));
    EXPECT_POINT_NEAR(query.result, 11, -19, 1e-12);
    EXPECT_NEAR(query.distance, 4, 1e-12);
}

TEST_F(ImageRefTest, ACopyIntoAnotherDrawingBringsItsImageAlong)
{
    KxDbImageRef* reference = Make(*picture, 3, 4, 50, 25);
    reference->shadow = 1;
    auto* copy = static_cast<KxDbImageRef*>(reference->Clone(OtherBlock()));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->width, 50);
    EXPECT_EQ(copy->shadow, 1);
    copy->Relink(*drawing, *other);
    auto* brought = static_cast<KxDbImage*>(other->Images().FindByName(u"Plan"));
    ASSERT_NE(brought, nullptr);
    EXPECT_EQ(copy->Image(), brought);
    ASSERT_NE(brought->Picture(), nullptr);
    EXPECT_EQ(brought->Width(), 400);
    // A second copy finds the image already there.
    auto* again = static_cast<KxDbImageRef*>(reference->Clone(OtherBlock()));
    again->Relink(*drawing, *other);
    EXPECT_EQ(again->Image(), brought);
    EXPECT_EQ(other->Images().Count(), 1);
}

class ImageRefRecordTest : public ImageRefTest, public testing::WithParamInterface<StreamForm> {};

TEST_P(ImageRefRecordTest, TheRecordRoundTripsInEveryForm)
{
    // The other drawing holds an image of the same identifier for the record to find.
    KxDbImage* there = OtherBlock()->Drawing()->Images().Add2(u"There", 4, 4, 24);
    ASSERT_NE(there, nullptr);
    there->id = picture->id;
    KxDbImageRef* reference = Make(*picture, 3, 4, 50, 25, 1.25);
    reference->border = 0;
    reference->shadow = 1;
    auto* copy = dynamic_cast<KxDbImageRef*>(RoundTrip(*reference, GetParam()));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Image(), there);
    EXPECT_POINT_NEAR(copy->position, 3, 4, 0);
    EXPECT_EQ(copy->width, 50);
    EXPECT_EQ(copy->height, 25);
    EXPECT_EQ(copy->rotation, 1.25);
    EXPECT_EQ(copy->border, 0);
    EXPECT_EQ(copy->shadow, 1);
    EXPECT_TRUE(copy->ResolveReferences());
}

INSTANTIATE_TEST_SUITE_P(Forms, ImageRefRecordTest,
                         testing::Values(StreamForm::binaryFile, StreamForm::textFile, StreamForm::memory),
                         StreamFormName);

TEST_F(ImageRefTest, OldRecordsHaveAShortIdentifierAndNoRotation)
{
    KxDbImage* there = OtherBlock()->Drawing()->Images().Add2(u"There", 4, 4, 24);
    there->id = 77;
    bool answer = false;
    auto* read = static_cast<KxDbImageRef*>(ReadKindRecord(
        kEntImageRef, 43,
        [](CVyStream& s) {
            s.WriteInt4(77);
            s.WriteInt4(0);
            for (double v : {1.0, 2.0, 30.0, 40.0})
                s.WriteFloat8(v);
            s.WriteInt1(7);
            s.WriteInt1(0);
        },
        answer));
    ASSERT_TRUE(answer);
    EXPECT_EQ(read->Image(), there);
    EXPECT_POINT_NEAR(read->position, 1, 2, 0);
    EXPECT_EQ(read->width, 30);
    EXPECT_EQ(read->height, 40);
    EXPECT_EQ(read->rotation, 0);
    EXPECT_EQ(read->border, 1);
}

TEST_F(ImageRefTest, ALoadDropsReferencesToLostImagesAndWarnsOnce)
{
    Make(*picture, 0, 0, 20, 10);
    for (int i = 0; i < 2; ++i)
        Make(*picture, 5, 5, 20, 10)->SetImage(nullptr); // written with no image to find
    std::vector<uint8_t> bytes(drawing->SaveMem(nullptr, 0));
    ASSERT_GT(drawing->SaveMem(bytes.data(), uint32_t(bytes.size())), 0u);

    platform::ScriptedMessageBoxes boxes;
    platform::ScopedService<platform::ScriptedMessageBoxes> useBoxes{boxes};
    boxes.Answer(platform::MessageAnswer::Ok);
    KxDbDrawing loaded;
    ASSERT_TRUE(loaded.LoadMem(bytes.data(), uint32_t(bytes.size())));
    EXPECT_EQ(boxes.Shown().size(), 1u);
    std::vector<const KxDbImageRef*> live;
    for (const KxDbEntity* e = loaded.ModelSpace()->FirstEntity(); e; e = e->NextEntity())
        if (e->IsLive())
            live.push_back(dynamic_cast<const KxDbImageRef*>(e));
    ASSERT_EQ(live.size(), 1u);
    ASSERT_NE(live[0], nullptr);
    EXPECT_EQ(live[0]->Image(), loaded.Images().FindByName(u"Plan"));
}

TEST_F(ImageRefTest, DisplayShowsThePictureTheFrameOrAPoint)
{
    KxDbImageRef* reference = Make(*picture, 1, 2, 40, 20, kPi / 2);
    std::vector<const CDispObj*> objects = Shown(reference);
    ASSERT_EQ(objects.size(), 2u);
    const auto* image = dynamic_cast<const CDispImage*>(objects[0]);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->source, picture->Picture());
    EXPECT_POINT_NEAR(image->position, 1, 2, 0);
    EXPECT_NEAR(image->width, 40, 1e-12);
    EXPECT_NEAR(image->height, 20, 1e-12);
    EXPECT_NEAR(image->rotation, kPi / 2, 1e-12);
    const auto* frame = dynamic_cast<const CDispShape*>(objects[1]);
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->VertexCount(), 5);
    EXPECT_POINT_NEAR(frame->Vertex(2), 1 - 20, 2 + 40, 1e-9); // the upper-right corner, turned

    // A move preview drags the frame, not the pixels.
    objects = Shown(reference, 1);
    EXPECT_EQ(static_cast<const CDispImage*>(objects[0])->source, nullptr);
    reference->border = 0;
    EXPECT_EQ(Shown(reference).size(), 1u);

    KxDbImageRef* unloaded = Make(*lost, 0, 0, 10, 10);
    objects = Shown(unloaded);
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_NE(dynamic_cast<const CDispShape*>(objects[0]), nullptr);
    unloaded->width = 0;
    objects = Shown(unloaded);
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_NE(dynamic_cast<const CDispPoint*>(objects[0]), nullptr);
}

TEST_F(ImageRefTest, PropertyRowsTextsAndTypedValues)
{
    RegisterEntityStrings();
    drawing->units.luprec = 2;
    KxDbImageRef* reference = Make(*picture, 0, 0, 100, 50);
    ASSERT_EQ(reference->GetSubCount(), 14);
    KxPropDesc row;
    ASSERT_TRUE(reference->ListProps(3, row));
    EXPECT_EQ(row.readOnly, 1);
    ASSERT_TRUE(reference->ListProps(13, row));
    EXPECT_EQ(row.kind, kPropKindSwitch);
    EXPECT_FALSE(reference->ListProps(14, row));

    const auto textOf = [&](KxDbImageRef* r, int id) {
        std::u16string text;
        EXPECT_TRUE(r->GetPropText(id, text)) << id;
        return text;
    };
    EXPECT_EQ(textOf(reference, kPropImageRefSize), u"400 x 200 x 8");
    EXPECT_EQ(textOf(reference, kxPropImageRefImage), u"Plan");
    EXPECT_TRUE(reference->SetPropText(kxPropImageRefScaleX, u"0.5"));
    EXPECT_EQ(reference->width, 200);
    EXPECT_EQ(textOf(reference, kxPropImageRefScaleX), u"0.5");
    EXPECT_TRUE(reference->SetPropText(kxPropImageRefCenterY, u"10"));
    EXPECT_EQ(textOf(reference, kxPropImageRefCenterY), u"10.0");
    EXPECT_FALSE(reference->SetPropText(kxPropImageRefWidth, u"-3"));
    EXPECT_FALSE(reference->SetPropText(kxPropImageRefX, u"east"));
    EXPECT_FALSE(reference->SetPropText(kxPropImageRefImage, u"Lost"));

    KxDbImageRef* unloaded = Make(*lost, 0, 0, 10, 10);
    EXPECT_EQ(textOf(unloaded, kPropImageRefSize), u"Unknown");
    EXPECT_EQ(textOf(unloaded, kxPropImageRefScaleY), u"Unknown");
    EXPECT_FALSE(unloaded->SetPropText(kxPropImageRefScaleX, u"2"));

    ASSERT_TRUE(reference->GetProp(kxPropImageRefImage));
    EXPECT_EQ(ValueCells().handle, picture);
    ValueCells().handle = lost;
    EXPECT_TRUE(reference->PutProp(kxPropImageRefImage, PropCellKind::Handle));
    EXPECT_EQ(reference->Image(), lost);
    // Another drawing's image is refused.
    ValueCells().handle = OtherBlock()->Drawing()->Images().Add2(u"There", 4, 4, 24);
    EXPECT_FALSE(reference->PutProp(kxPropImageRefImage, PropCellKind::Handle));
    SetTextCell(u"PLAN");
    EXPECT_TRUE(reference->PutProp(kxPropImageRefImage, PropCellKind::Text));
    ValueCells().floatValue = 0.25;
    EXPECT_TRUE(reference->PutProp(kxPropImageRefScale, PropCellKind::Float));
    EXPECT_EQ(reference->width, 100);
    EXPECT_EQ(reference->height, 50);
    ASSERT_TRUE(reference->GetProp(kxPropImageRefUniform));
    EXPECT_TRUE(ValueCells().boolValue);
    EXPECT_FALSE(reference->PutProp(kxPropImageRefUniform, PropCellKind::Bool));
}

TEST_F(ImageRefTest, TheReferencesOfOneImageAreCountedErasedOrRegenerated)
{
    KxDbImageRef* first = Make(*picture, 0, 0, 10, 10);
    KxDbImageRef* kept = Make(*picture, 0, 0, 10, 10);
    KxDbImageRef* elsewhere = Make(*lost, 0, 0, 10, 10);
    kept->SetProtected(true);
    drawing->MarkUsedObjects();
    EXPECT_EQ(picture->useCount, 2);
    EXPECT_EQ(lost->useCount, 1);
    drawing->Images().SetActiveRecord(picture);
    drawing->ClearModified();
    EXPECT_FALSE(EraseImageRefs(*drawing, nullptr));
    EXPECT_TRUE(EraseImageRefs(*drawing, picture));
    EXPECT_TRUE(first->IsErased());
    EXPECT_FALSE(kept->IsErased());
    EXPECT_FALSE(elsewhere->IsErased());
    EXPECT_EQ(drawing->Images().Active(), drawing->Images().First());
    EXPECT_TRUE(drawing->IsModified());
    drawing->MarkUsedObjects();
    EXPECT_EQ(picture->useCount, 1); // the erased one no longer counts

    drawing->ClearModified();
    FiredEvents().clear();
    RegenImageRefs(*drawing, lost);
    EXPECT_TRUE(drawing->IsModified());
    EXPECT_EQ(FiredEvents(), ModifiedOnly());
}

} // namespace

} // namespace image_ref_test
