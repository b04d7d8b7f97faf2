#include "app/gis/drawing_conversion.h"

#include "app/desktop/long_work_fixture.h"
#include "app/model/curve_entities.h"
#include "app/model/dimension_entities.h"
#include "app/model/engine_properties.h"
#include "app/model/model_fixture.h"
#include "app/model/symbol_entities.h"
#include "app/model/terrain_entities.h"
#include "app/model/text_entities.h"
#include "app/peer_converter.h"
#include "platform/core/dynamic_library.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>

namespace drawing_conversion_test {

using GeoConversion::CConversion;
using GeoConversion::ConvertBlockEntities;

struct Corner {
    double x = 0, y = 0;
};

// The lower left corner of the entity's extents through the wrapper of its kind; a point's own
// position.
Corner LowerLeft(KxHandle entity)
{
    int typeCode = 0;
    std::unique_ptr<cEnt> wrapper(CreateEntityWrapper(entity, typeCode));
    Corner lower, upper;
    int pathEnd = 0;
    EXPECT_TRUE(wrapper &&
                (wrapper->GetExtents(lower.x, lower.y, upper.x, upper.y) ||
                 wrapper->GetVertex(0, lower.x, lower.y, nullptr, pathEnd) >= 0))
        << typeCode;
    return lower;
}

// The point converted in full precision, as the drawing's conversion converts it.
bool ConvertExactly(const CConversion& converter, double x, double y, double& outX, double& outY)
{
    double xs[] = {x}, ys[] = {y};
    unsigned char moved[] = {0};
    converter.ConvertPoints(xs, ys, moved);
    outX = xs[0], outY = ys[0];
    return moved[0] == 1;
}

class DrawingConversionTest : public model_test::ModelTest {
protected:
    void SetUp() override
    {
        model_test::ModelTest::SetUp();
        ASSERT_EQ(converter.LoadSystemsFile(platform::ProgramFolder() + u"/france.txt"), 18);
        converter.SetSource(u"LAMB93");
        converter.SetDestination(u"CC49");
    }
    // The entities not erased, in drawing order.
    std::vector<KxHandle> LiveEntities() const
    {
        std::vector<KxHandle> live;
        for (KxHandle entity : Entities(modelSpace))
            if (!cEnt(entity).IsErased())
                live.push_back(entity);
        return live;
    }
    CConversion converter;
    // How the conversions' work shows: unseen unless a test lends works that cancel or fail.
    LongWorkStarter works;
};

// Entities of each kind drawn in Lambert 93 near Paris move, corner for corner, to where the
// conversion takes their points (arcs become polylines in their place); sizes of a few metres keep
// the map's scale change, and the turn of a text's box, under 5 mm.
TEST_F(DrawingConversionTest, EveryKindMovesByTheTransformationAndNoneIsLost)
{
    const double x = 652000, y = 6862000;
    const std::vector<std::pair<const char*, std::function<KxHandle()>>> kinds = {
        {"line", [&] { return EngineApi::kxBlockAddLine(modelSpace, x, y, x + 8, y + 3); }},
        {"point", [&] { return EngineApi::kxBlockAddPoint(modelSpace, x + 20, y + 20); }},
        {"circle", [&] { return EngineApi::kxBlockAddCircle(modelSpace, x - 30, y, 5, 0); }},
        {"arc", [&] { return EngineApi::kxBlockAddArc(modelSpace, x, y - 40, 5, 0, 1.5); }},
        {"text", [&] { return EngineApi::kxBlockAddText(modelSpace, u"B12", x + 50, y); }},
        {"polyline",
         [&] {
             KxHandle pline = EngineApi::kxBlockAddPolyline(modelSpace, 0, 0, 0);
             for (auto [dx, dy] : {std::pair{0.0, 0.0}, {6.0, 1.0}, {4.0, 7.0}})
                 EngineApi::kxPlineAddVer(pline, nullptr, x + 70 + dx, y + 70 + dy);
             return pline;
         }},
    };
    std::vector<Corner> expected;
    for (const auto& [kind, add] : kinds) {
        const KxHandle entity = add();
        ASSERT_NE(entity, nullptr) << kind;
        const Corner before = LowerLeft(entity);
        Corner after;
        ASSERT_EQ(converter.ConvertPoint(before.x, before.y, after.x, after.y), 1) << kind;
        expected.push_back(after);
    }

    const GeoConversion::DrawingConversionResult result =
        ConvertBlockEntities(modelSpace, converter, *BeginLongWork(works, u""));
    EXPECT_EQ(result.converted, static_cast<int>(kinds.size()));
    EXPECT_EQ(result.leftTypes, std::vector<int>{});
    const std::vector<KxHandle> live = LiveEntities();
    ASSERT_EQ(live.size(), kinds.size()) << "no entity added or lost";
    std::vector<Corner> moved;
    for (KxHandle entity : live)
        moved.push_back(LowerLeft(entity));
    for (size_t i = 0; i < kinds.size(); ++i) {
        const bool found = std::any_of(moved.begin(), moved.end(), [&](const Corner& corner) {
            return std::abs(corner.x - expected[i].x) < 0.005 && std::abs(corner.y - expected[i].y) < 0.005;
        });
        EXPECT_TRUE(found) << kinds[i].first << " not at " << expected[i].x << ", " << expected[i].y;
    }
}

// A point the conversion refuses (outside the destination zone) leaves its entity where it was, as
// does a kind whose points cannot be moved (an attribute definition); both are named among those left. A
// dimension from Paris to the south, which has no extents to check first, is not left half moved.
TEST_F(DrawingConversionTest, EntitiesThatCannotBeConvertedAreReportedAndKept)
{
    const KxHandle south = EngineApi::kxBlockAddLine(modelSpace, 700000, 6200000, 700010, 6200000);
    const KxHandle paris = EngineApi::kxBlockAddPoint(modelSpace, 652000, 6862000);
    const KxHandle attribute =
        EngineApi::kxBlockAddAttDef(modelSpace, 0, u"NUM", u"Numero", u"12", 652100, 6862000, 0, 1, 1, 0, 0);
    const KxHandle dimension =
        EngineApi::kxBlockAddDimAli(modelSpace, 652000, 6862000, 700000, 6200000, 676000, 6531000, nullptr);
    const GeoConversion::DrawingConversionResult result =
        ConvertBlockEntities(modelSpace, converter, *BeginLongWork(works, u""));
    EXPECT_EQ(result.converted, 1);
    EXPECT_EQ(result.leftTypes,
              (std::vector<int>{EntityTypeOf(south), EntityTypeOf(attribute), EntityTypeOf(dimension)}));
    EXPECT_EQ(LowerLeft(dimension).x, 652000);
    EXPECT_EQ(LowerLeft(dimension).y, 6862000);
    EXPECT_EQ(EngineApi::kxPropGetFloat(attribute, kxPropAttX), 652100);
    const Corner kept = LowerLeft(south);
    EXPECT_EQ(kept.x, 700000);
    EXPECT_EQ(kept.y, 6200000);
    EXPECT_GT(LowerLeft(paris).y, 8000000) << "CC49 northings start at 8 200 000 m at 49 degrees";
}

// A hatched contour at small coordinates, which the systems do not reach: nothing converts, and the
// hatch left as it was still follows its contour rather than holding a copy of its outline.
TEST_F(DrawingConversionTest, AHatchLeftUnconvertedKeepsItsBoundary)
{
    const std::u16string file =
        (std::filesystem::path(std::getenv("VELDRA_TEST_DATA")) / "conversion" / "hatched_contour.kxt").u16string();
    ASSERT_NE(EngineApi::kxDrwLoad(drawing, file.c_str(), nullptr, nullptr), 0);
    modelSpace = EngineApi::kxDrwGetFirstObject(drawing, kxRecordBlock);
    const std::vector<KxHandle> live = LiveEntities();
    ASSERT_EQ(live.size(), 2u);
    const KxHandle contour = live[0], hatch = live[1];
    ASSERT_EQ(EntityTypeOf(hatch), kxEntHatch);
    ASSERT_TRUE(PropBool(hatch, kxPropHatchAssociative));
    const GeoConversion::DrawingConversionResult result =
        ConvertBlockEntities(modelSpace, converter, *BeginLongWork(works, u""));
    EXPECT_EQ(result.converted, 0);
    EXPECT_EQ(result.leftTypes, (std::vector<int>{kxEntHatch, kxEntPolyline}));
    EXPECT_TRUE(PropBool(hatch, kxPropHatchAssociative)) << "still tied to its contour";
    EngineApi::kxEntMove(contour, 5, 0);
    EngineApi::kxEntUpdate(hatch);
    double x = 0, y = 0;
    ASSERT_TRUE(EngineApi::kxHatchGetPoint(hatch, 0, &x, &y));
    EXPECT_EQ(x, 15) << "the hatch follows the contour's move";
}

// One entity of each kind whose conversion changes more than a point, or makes entities: texts turned
// and scaled, an infinite line and a dimension turned, a circle, an arc and a rectangle replaced by
// polylines, a hatch's boundary rebuilt; then a block reference, a line and polylines, which the conversion moves
// last. A conversion stopped at any of its steps, by the user or by a failure, leaves the drawing as
// the engine writes it, its modified mark and its live entities as they were; the same conversion
// run to its end moves them all.
TEST_F(DrawingConversionTest, AConversionStoppedAtAnyStepLeavesTheDrawingAsItWas)
{
    const double x = 652000, y = 6862000;
    const KxHandle borne = EngineApi::kxDrwAddBlock(drawing, u"BORNE", 0, 0);
    EngineApi::kxBlockAddCircle(borne, 0, 0, 0.5, 0);
    EngineApi::kxBlockAddText(modelSpace, u"Borne 12", x, y);
    cEnt text(LiveEntities().back());
    EngineApi::kxPropPutFloat(text.GetHandle(), kxPropTextAngle, 0.7);
    EngineApi::kxBlockAddTextWin2(modelSpace, u"Parcelle", x + 10, y, 0, 2, 1, 0.3, 0);
    EngineApi::kxBlockAddMText(modelSpace, u"Lot A", x + 20, y, 10, 1, 0.2, 1.5, 1);
    EngineApi::kxBlockAddXline(modelSpace, x, y + 10, 0.4, 1);
    EngineApi::kxBlockAddDimRot(modelSpace, x, y + 20, x + 8, y + 20, x + 4, y + 22, 0.1, nullptr);
    EngineApi::kxBlockAddCircle(modelSpace, x - 30, y, 5, 0);
    EngineApi::kxBlockAddArc(modelSpace, x, y - 40, 5, 0, 1.5);
    EngineApi::kxBlockAddRect(modelSpace, x + 40, y + 40, 6, 3, 0.2, 0);
    const KxHandle hatch = EngineApi::kxBlockAddHatch(modelSpace, nullptr, u"0, 0,0, 0,1", 1, 0);
    EngineApi::kxHatchBoundStart(hatch);
    for (auto [dx, dy] : {std::pair{0.0, 0.0}, {5.0, 0.0}, {5.0, 5.0}})
        EngineApi::kxHatchBoundPoint(hatch, x + 60 + dx, y + dy);
    EngineApi::kxHatchBoundEndLoop(hatch);
    EngineApi::kxHatchBoundEnd(hatch);
    EngineApi::kxBlockAddBlockRef(modelSpace, borne, x + 80, y, 1, 0.3);
    EngineApi::kxBlockAddLine(modelSpace, x, y, x + 8, y + 3);
    for (int i = 0; i < 3; ++i)
        Polyline({{x + 100 + i, y}, {x + 106 + i, y + 1}, {x + 104 + i, y + 7}}, i == 1, nullptr);
    const int others = 11, total = others + 3;
    ASSERT_EQ(static_cast<int>(LiveEntities().size()), total);
    EngineApi::kxPropPutBool(drawing, kxPropDrawingModified, 0);
    const std::vector<unsigned char> before = model_test::DrawingImage(drawing);
    const std::vector<KxHandle> liveBefore = LiveEntities();

    for (const int stopAt : {0, 1, 5, others - 1, others, total - 1}) {
        for (const bool failing : {false, true}) {
            SCOPED_TRACE(testing::Message() << (failing ? "failing" : "cancelled") << " at step " << stopAt);
            if (failing) {
                const long_work_fixture::FailingWorks failingWorks(stopAt, works);
                EXPECT_THROW(ConvertBlockEntities(modelSpace, converter, *BeginLongWork(works, u"Conversion")),
                             std::runtime_error);
            } else {
                long_work_fixture::CancellingWorks cancelling(stopAt, works);
                EXPECT_TRUE(
                    ConvertBlockEntities(modelSpace, converter, *BeginLongWork(works, u"Conversion")).cancelled);
                EXPECT_EQ(cancelling.steps, stopAt + 1);
            }
            EXPECT_EQ(LiveEntities(), liveBefore);
            EXPECT_FALSE(EngineApi::kxPropGetBool(drawing, kxPropDrawingModified));
            EXPECT_TRUE(model_test::DrawingImage(drawing) == before) << "the drawing changed";
        }
    }

    long_work_fixture::CancellingWorks never(total, works);
    const GeoConversion::DrawingConversionResult result =
        ConvertBlockEntities(modelSpace, converter, *BeginLongWork(works, u"Conversion"));
    EXPECT_FALSE(result.cancelled);
    EXPECT_EQ(never.steps, total);
    EXPECT_EQ(result.converted, total);
    EXPECT_EQ(result.leftTypes, std::vector<int>{});
    EXPECT_TRUE(EngineApi::kxPropGetBool(drawing, kxPropDrawingModified));
    EXPECT_GT(LowerLeft(text.GetHandle()).y, 8000000);
    EXPECT_NEAR(EngineApi::kxPropGetFloat(text.GetHandle(), kxPropTextAngle), 0.7, 0.01)
        << "the rotation carried along";
    for (KxHandle entity : LiveEntities()) {
        // An infinite line has no corner.
        if (cEnt(entity).GetType() == kxEntXline)
            continue;
        EXPECT_GT(LowerLeft(entity).y, 8000000) << cEnt(entity).GetType();
    }
}

// A rectangle hatched with a pattern, both on a layer other than the current one: the hatch is
// converted where it is, the same entity with its pattern and layer, and no other hatch appears; the
// polyline that takes the rectangle's place keeps its measures, changed only by the map's scale.
TEST_F(DrawingConversionTest, AHatchAndARectangleAreConvertedOnceWithTheirPatternLayerAndMeasures)
{
    const double x = 652000, y = 6862000, w = 10, h = 8;
    const KxHandle bati = EngineApi::kxDrwAddLayer(drawing, u"Bati", u"1", nullptr, 0);
    ASSERT_NE(bati, nullptr);
    const KxHandle rect = EngineApi::kxBlockAddRect(modelSpace, x + w / 2, y + h / 2, w, h, 0, 0);
    const KxHandle hatch = EngineApi::kxBlockAddHatch(modelSpace, nullptr, u"45, 0,0, 0,0.5", 1, 0);
    EngineApi::kxHatchBoundStart(hatch);
    const std::vector<Corner> corners = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    for (const Corner& c : corners)
        EngineApi::kxHatchBoundPoint(hatch, c.x, c.y);
    EngineApi::kxHatchBoundEndLoop(hatch);
    EngineApi::kxHatchBoundEnd(hatch);
    for (KxHandle entity : {rect, hatch})
        cEnt(entity).SetLayer(bati);
    EngineApi::kxPropPutHandle(drawing, kxPropDrawingCurrentLayer,
                               EngineApi::kxDrwAddLayer(drawing, u"Autre", u"2", nullptr, 0));
    const std::u16string name = cHatch(hatch).GetPatternName(), pattern = cHatch(hatch).GetSecondText();
    std::vector<Corner> moved(corners.size());
    double perimeter = 0, area = 0;
    for (size_t i = 0; i < corners.size(); ++i)
        ASSERT_TRUE(ConvertExactly(converter, corners[i].x, corners[i].y, moved[i].x, moved[i].y));
    for (size_t i = 0; i < moved.size(); ++i) {
        const Corner &a = moved[i], &b = moved[(i + 1) % moved.size()];
        perimeter += std::hypot(b.x - a.x, b.y - a.y);
        // About the first corner: the products of millions lose the decimals an area needs.
        const double ax = a.x - moved[0].x, ay = a.y - moved[0].y, bx = b.x - moved[0].x, by = b.y - moved[0].y;
        area += (ax * by - bx * ay) / 2;
    }

    const GeoConversion::DrawingConversionResult result =
        ConvertBlockEntities(modelSpace, converter, *BeginLongWork(works, u""));
    EXPECT_EQ(result.converted, 2);
    const std::vector<KxHandle> live = LiveEntities();
    ASSERT_EQ(live.size(), 2u) << "one hatch and the rectangle's polyline, nothing left behind";
    EXPECT_EQ(live[0], hatch) << "the hatch converted in place";
    const KxHandle outline = live[1];
    EXPECT_EQ(cEnt(outline).GetType(), kxEntPolyline);
    cHatch converted(hatch);
    EXPECT_EQ(converted.GetPatternName(), name);
    EXPECT_EQ(converted.GetSecondText(), pattern);
    for (KxHandle entity : live)
        EXPECT_EQ(cEnt(entity).GetLayer(), bati) << cEnt(entity).GetType();
    ASSERT_EQ(converted.GetLoopSize(0), 4);
    for (int i = 0; i < 4; ++i) {
        double px = 0, py = 0;
        ASSERT_TRUE(EngineApi::kxHatchGetPoint(hatch, i, &px, &py));
        EXPECT_NEAR(px, moved[static_cast<size_t>(i)].x, 1e-6) << i;
        EXPECT_NEAR(py, moved[static_cast<size_t>(i)].y, 1e-6) << i;
    }
    EXPECT_NEAR(EngineApi::kxPropGetFloat(outline, kxPropPlineLength), perimeter, 1e-6);
    EXPECT_NEAR(EngineApi::kxPropGetFloat(outline, kxPropPlineArea), std::abs(area), 1e-4);
    EXPECT_NEAR(perimeter, 36, 0.01) << "a scale change of a few parts in ten thousand";
}

// The kinds whose conversion keeps a shape and a direction, checked against cs2cs of their defining
// points: a road plan's vertices and curve, a circle's centre and radius, an ellipse's centre, axis
// and radii, and the directions of a text, a block reference and a rotated dimension, each turned by
// the grid convergence there (the angle cs2cs gives to a metre along it) and scaled by the map's scale.
TEST_F(DrawingConversionTest, ShapesAndDirectionsFollowTheMapAsCs2csGivesIt)
{
    const double x = 652000, y = 6862000;
    const KxHandle plan = EngineApi::kxBlockAddRPlan(modelSpace);
    for (auto [px, py] : {std::pair{x + 100, y}, {x + 200, y}, {x + 300, y + 100}})
        EngineApi::kxRPlanAddVer(plan, px, py);
    ASSERT_TRUE(EngineApi::kxRPlanSetCurve(EngineApi::kxRPlanGetVer(plan, 1), 50, 10, 10));
    const double planLength = cRoadPlan(plan).Length();
    const KxHandle circle = EngineApi::kxBlockAddCircle(modelSpace, x - 30, y, 25, 0);
    const KxHandle ellipse = EngineApi::kxBlockAddEllipse(modelSpace, x, y + 50, 8, 4, 0.5, 0, 0);
    const KxHandle text = EngineApi::kxBlockAddText(modelSpace, u"B12", x + 50, y);
    EngineApi::kxPropPutFloat(text, kxPropTextAngle, 0.7);
    const KxHandle symbol = EngineApi::kxDrwAddBlock(drawing, u"BORNE", 0, 0);
    EngineApi::kxBlockAddCircle(symbol, 0, 0, 0.5, 0);
    const KxHandle reference = EngineApi::kxBlockAddBlockRef(modelSpace, symbol, x + 80, y, 1, 0.3);
    const KxHandle dimension =
        EngineApi::kxBlockAddDimRot(modelSpace, x, y + 20, x + 300, y + 20, x + 150, y + 30, 0.1, nullptr);
    std::vector<std::array<double, 2>> dimensionPoints;
    double px = 0, py = 0;
    int pathEnd = 0;
    for (int i = 0; cDimRot(dimension).GetVertex(i, px, py, nullptr, pathEnd) >= 0; ++i)
        dimensionPoints.push_back({px, py});

    // Each point, then the point a metre along each direction from it, through cs2cs.
    const std::vector<std::pair<std::array<double, 2>, double>> placed = {
        {{x + 100, y}, 0},       {{x + 200, y}, 0},
        {{x + 300, y + 100}, 0}, {{x - 30, y}, 0},
        {{x, y + 50}, 0.5},      {{x + 50, y}, 0.7},
        {{x + 80, y}, 0.3},      {{dimensionPoints[0][0], dimensionPoints[0][1]}, 0.1}};
    std::vector<double> xy;
    for (const auto& [point, angle] : placed)
        for (const double d : {0.0, 1.0})
            xy.insert(xy.end(), {point[0] + d * std::cos(angle), point[1] + d * std::sin(angle)});
    for (const auto& [dx, dy] : dimensionPoints)
        xy.insert(xy.end(), {dx, dy});
    ASSERT_TRUE(ConvertAllWithCs2cs("LAMB93", "CC49", xy));
    struct Expected {
        double x, y, angle, scale;
    };
    std::vector<Expected> expected;
    for (size_t i = 0; i < placed.size(); ++i) {
        const double* p = &xy[4 * i];
        expected.push_back({p[0], p[1], std::atan2(p[3] - p[1], p[2] - p[0]), std::hypot(p[2] - p[0], p[3] - p[1])});
    }

    const GeoConversion::DrawingConversionResult result =
        ConvertBlockEntities(modelSpace, converter, *BeginLongWork(works, u""));
    EXPECT_EQ(result.leftTypes, std::vector<int>{});
    const auto near = [](double a, double b, double tolerance) { return std::abs(a - b) <= tolerance; };
    const auto turned = [](double a, double b) { return std::abs(std::remainder(a - b, 2 * M_PI)) <= 1e-7; };

    const std::vector<RoadPlanVertex> vertices = cRoadPlan(plan).GetVertices();
    ASSERT_EQ(vertices.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(near(vertices[i].x, expected[i].x, 1e-6) && near(vertices[i].y, expected[i].y, 1e-6)) << i;
    }
    EXPECT_NEAR(vertices[1].radius, 50 * expected[1].scale, 1e-7);
    EXPECT_NEAR(vertices[1].entryLength, 10 * expected[1].scale, 1e-7);
    EXPECT_NEAR(cRoadPlan(plan).Length() / planLength, expected[1].scale, 1e-6);

    const cCercle circleAfter(circle);
    ASSERT_EQ(cEnt(circle).GetType(), kxEntCircle) << "the circle stays one";
    EXPECT_FALSE(circleAfter.IsErased());
    EXPECT_NEAR(circleAfter.GetX(), expected[3].x, 1e-6);
    EXPECT_NEAR(circleAfter.GetY(), expected[3].y, 1e-6);
    EXPECT_NEAR(circleAfter.GetRadius(), 25 * expected[3].scale, 1e-8);
    EXPECT_NEAR(cCercle(circle).Area(), M_PI * 625 * expected[3].scale * expected[3].scale, 1e-5);

    const cEllipse ellipseAfter(ellipse);
    EXPECT_NEAR(ellipseAfter.GetCenterX(), expected[4].x, 1e-6);
    EXPECT_NEAR(ellipseAfter.GetCenterY(), expected[4].y, 1e-6);
    EXPECT_TRUE(turned(ellipseAfter.GetRotation(), expected[4].angle)) << ellipseAfter.GetRotation();
    EXPECT_NEAR(ellipseAfter.GetRadius1(), 8 * expected[4].scale, 1e-8);
    EXPECT_NEAR(ellipseAfter.GetRadius2(), 4 * expected[4].scale, 1e-8);

    EXPECT_TRUE(turned(cText(text).GetAngle(), expected[5].angle)) << cText(text).GetAngle() - expected[5].angle;
    const cBlockRef referenceAfter(reference);
    EXPECT_NEAR(referenceAfter.GetX(), expected[6].x, 1e-6);
    EXPECT_NEAR(referenceAfter.GetY(), expected[6].y, 1e-6);
    EXPECT_TRUE(turned(referenceAfter.GetAngle(), expected[6].angle)) << referenceAfter.GetAngle() - 0.3;
    EXPECT_TRUE(turned(cDimRot(dimension).GetRotation(), expected[7].angle))
        << cDimRot(dimension).GetRotation() - expected[7].angle;
    for (size_t i = 0; i < dimensionPoints.size(); ++i) {
        const double* p = &xy[4 * placed.size() + 2 * i];
        EXPECT_TRUE(cDimRot(dimension).GetVertex(static_cast<int>(i), px, py, nullptr, pathEnd) >= 0 &&
                    near(px, p[0], 1e-4) && near(py, p[1], 1e-4))
            << "point " << i << " off by " << px - p[0] << ", " << py - p[1];
    }
}

} // namespace drawing_conversion_test
