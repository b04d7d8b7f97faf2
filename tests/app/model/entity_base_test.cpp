// What every wrapper shares: kind labels and geometry classes, the factory, insertion points, the
// base class's "nothing" answers and the entity's extra data.
#include "app/model/model_fixture.h"

#include "app/model/entity_factory.h"
#include "app/model/extra_data.h"
#include "app/model/line_entities.h"
#include "app/model/symbol_entities.h"

#include <memory>

namespace {

using model_test::ModelTest;

TEST(EntityKinds, LabelsAndGeometryClassesOfTypeCodes)
{
    struct Case {
        int code;
        const char16_t* label;
        int geometryClass;
    };
    // The closed offset changes the label only for kinds that have a closed form. A line with the
    // offset loses its label but keeps class 2, and an unknown code such as 0 falls back to "NON
    // DEFINI" and class 5.
    const Case cases[] = {
        {kxEntLine, u"2 LIGNE", 2},
        {kxEntPolyline, u"2 POLYLIGNE", 2},
        {kClosedKindOffset + kxEntPolyline, u"1 CONTOUR", 1},
        {kxEntCircle, u"1 CERCLE", 3},
        {kxEntBlockRef, u"4 BLOCK", 3},
        {kxEntEllipse, u"1 ELLIPSE", 2},
        {kxEntTextWin, u"3 TEXT_WINDOWS", 4},
        {kxEntMText, u"3 TEXTE MULTILIGNE", 4},
        {kxEntBezier, u"NON DEFINI", 5},
        {kxEntFace, u"NON DEFINI", 5},
        {kxEntMline, u"2 MULTILIGNE", 2},
        {kClosedKindOffset + kxEntMline, u"1 MLIGNE CONTOUR", 1},
        {kxEntLeader, u"3 ANNOT", 5},
        {kxEntTin, u"5 TRIANGUL", 5},
        {kxEntCustom, u"NON DEFINI", 5},
        {kClosedKindOffset + kxEntLine, u"NON DEFINI", 2},
        {0, u"NON DEFINI", 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EntityTypeLabel(c.code), c.label) << c.code;
        EXPECT_EQ(GeometryClassOfType(c.code), c.geometryClass) << c.code;
    }
}

TEST_F(ModelTest, AClosedPolylineIsGroupedAsAContourButLabelledByItsOwnCode)
{
    cPline polyline;
    polyline.AddToBlock(modelSpace, 0, 1, 0);
    // The class takes the closed flag into account, while the label looks up the plain type code.
    // The same entity is therefore class 1 here, yet still labelled as an open polyline.
    EXPECT_EQ(polyline.GetGeometryClass(), 1);
    EXPECT_EQ(polyline.GetTypeLabel(), u"2 POLYLIGNE");
    polyline.SetClosed(false);
    EXPECT_EQ(polyline.GetGeometryClass(), 2);
}

TEST_F(ModelTest, TheFactoryAnswersNothingForAKindWithoutAClassAndNullHandlesAnswerNothing)
{
    // Starts at -1 so that the 0 expected below must have been written by the factory.
    int type = -1;
    EXPECT_EQ(CreateEntityWrapper(nullptr, type), nullptr);
    EXPECT_EQ(type, 0);

    // A plain wrapper gives the base answers whatever its entity.
    cEnt base(EngineApi::kxBlockAddCircle(modelSpace, 0, 0, 2, 0));
    double x = 0, y = 0, z = 0, dx = 0, dy = 0;
    int pathEnd = 0;
    EXPECT_EQ(base.Area(), 0);
    EXPECT_EQ(base.Length(), 0);
    EXPECT_FALSE(base.IsClosed());
    EXPECT_EQ(base.GetVertex(0, x, y, &z, pathEnd), -1);
    // The base class answers -10 to both comparisons even against its own entity, a value apart
    // from the -1, -3 and -4 given by the kinds that can compare.
    EXPECT_EQ(base.MatchWithOffset(base.GetHandle(), dx, dy, 0, 1), -10.0);
    EXPECT_EQ(base.SameSize(base.GetHandle(), 1), -10);
    EXPECT_EQ(base.ToPolyline(), base.GetHandle());

    // No entity is attached, so each getter must cope with a null handle and give its own empty
    // answer.
    cPline stale;
    EXPECT_EQ(stale.GetVertex(0, x, y, &z, pathEnd), -1);
    EXPECT_EQ(stale.GetColor(), u"");
    EXPECT_EQ(stale.GetLayer(), nullptr);
}

TEST_F(ModelTest, InsertionPointsOfPointLikeAndTextKinds)
{
    cPoint point;
    point.Create(modelSpace, 1, 2, 3);
    // z starts at 9 so that the 3 read below is known to come from the point.
    double x = 0, y = 0, z = 9;
    EXPECT_EQ(point.GetInsertion(x, y, z), 107);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 2);
    EXPECT_EQ(z, 3);

    const cEnt mtext(EngineApi::kxBlockAddMText(modelSpace, u"M", 4, 5, 10, 0, 0, 1, 1));
    // Sentinels show what a failed call touches: z is reset to 0, x keeps its 7, and the returned
    // 0 means no insertion point was given.
    x = y = 7, z = 9;
    EXPECT_EQ(mtext.GetInsertion(x, y, z), 0);
    EXPECT_EQ(z, 0);
    EXPECT_EQ(x, 7);

    const cEnt line(EngineApi::kxBlockAddLine(modelSpace, 0, 0, 1, 1));
    EXPECT_EQ(line.GetInsertion(x, y, z), 0);
}

TEST_F(ModelTest, ExtraDataOfAnEntityIsSetReadAndRemovedByKey)
{
    cEnt line(EngineApi::kxBlockAddLine(modelSpace, 0, 0, 1, 1));
    // Each key=value pair ends with the separator, the last one included, so the stored text never
    // needs special handling at its end.
    const std::u16string s(1, kXDataSeparator);
    EXPECT_EQ(line.SetXDataValue(u"SYS", u"lambert"), u"SYS=lambert" + s);
    // Blanks around the key are dropped before storing, so the value is found again under plain
    // COL.
    line.PutXDataValue(u" COL ", u"3");
    line.SetNumberedValue(3, u"12.5");
    EXPECT_EQ(line.GetXDataValue(u"SYS"), u"lambert");
    EXPECT_EQ(line.GetXDataValue(u"COL"), u"3");
    EXPECT_EQ(line.GetNumberedValue(3), u"12.5");
    EXPECT_EQ(line.GetXDataText(), u"SYS=lambert" + s + u"COL=3" + s + u"\u00FA3=12.5" + s);

    line.RemoveNumberedValue(3);
    EXPECT_EQ(line.GetNumberedValue(3), u"");
    // Removal answers the text that remains, not the value taken out.
    EXPECT_EQ(line.RemoveXDataValue(u"SYS"), u"COL=3" + s);
    line.RemoveXDataValue(u"COL");
    // Empty extra data is kept as one blank, which reads as no key at all.
    EXPECT_EQ(line.GetXDataText(), u" ");
    EXPECT_EQ(line.GetXDataValue(u"COL"), u"");

    line.SetXDataValue(u"SIG", u"oui");
    const int id = line.GetId();
    // The entity is looked up by its id because the old handle belongs to the drawing as it was
    // before reopening.
    const KxHandle again = SaveAndReopen();
    EXPECT_EQ(cEnt(GetEntityById(again, id)).GetXDataValue(u"SIG"), u"oui");
}

TEST_F(ModelTest, CommonAccessorsReachTheEngineEachTime)
{
    cEnt circle(EngineApi::kxBlockAddCircle(modelSpace, 0, 0, 2, 0));
    circle.SetColorNumber(255 + 256 * 128);
    EXPECT_EQ(circle.GetColorValue(), 255 + 256 * 128);
    circle.SetLineWeight(35);
    EXPECT_EQ(circle.GetLineWeight(), 35);
    EXPECT_EQ(circle.GetBlock(), modelSpace);
    EXPECT_EQ(circle.GetDrawing(), drawing);
    EXPECT_TRUE(circle.IsLayerShown());
    EXPECT_FALSE(circle.IsExcluded());
    circle.SetExcluded(true);
    EXPECT_TRUE(circle.IsExcluded());
    circle.Select(true);
    EXPECT_TRUE(circle.IsSelected());
    // Erasing only marks the entity: its handle can still be asked for its state afterwards.
    EXPECT_EQ(circle.Erase(1), 1);
    EXPECT_TRUE(circle.IsErased());
}

} // namespace
