/*
 * Checks the polyline entity itself: its defaults, vertex list, setters, saved record, clone,
 * transforms, geometry snapshots and typed properties. Tests change a polyline, then compare its
 * fields, its vertices as plain specs and the events recorded since the last clear. The saved form
 * is tested from both ends: whole polylines go through a stream and back, and records written by
 * hand stand for older versions and damaged data. A vertex's single bulge field means an arc, a
 * corner radius or a spline value depending on the fit type, so many cases are repeated per fit.
 */
#include "entities/polyline.h"

#include "engine/api/kadrix_ids.h"
#include "entities/entity_creation.h"
#include "entities/line.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_line.h"
#include "foundation/property_cells.h"

#include "entity_test_support.h"
#include "polyline_test_support.h"

#include <optional>
#include <vector>

namespace {

using kx::CGePoint;
using kx::KxDbPolyline;
using kx::KxVertex;

using polyline_test_support::VertexSpec;

class PolylineTest : public polyline_test_support::PolylineFixture {};

TEST_F(PolylineTest, NewPolylineHasTheDefaultsAndIsMadeForItsTypeCode)
{
    KxDbPolyline* polyline = kx::NewPolyline(*block);
    ASSERT_NE(polyline, nullptr);
    EXPECT_EQ(polyline->Block(), block);
    EXPECT_NE(polyline->id, 0u);
    EXPECT_EQ(polyline->TypeCode(), kx::kEntPolyline);
    EXPECT_EQ(polyline->TypeName(), u"Polyline");
    EXPECT_EQ(polyline->plineFlags, 0u);
    EXPECT_EQ(polyline->fitType, kx::kPlineFitBulge);
    EXPECT_EQ(polyline->VertexCount(), 0);
    EXPECT_EQ(polyline->FirstVertex(), nullptr);
    EXPECT_EQ(polyline->CurrentVertex(), nullptr);
    EXPECT_EQ(polyline->SimplifiedCount(), 0);
    EXPECT_EQ(polyline->constWidth, 0);
    EXPECT_EQ(polyline->startAngle, 0);
    EXPECT_EQ(polyline->endAngle, 0);
    EXPECT_EQ(polyline->constRadius, 0);
    EXPECT_EQ(polyline->valueCount, 0);
    EXPECT_EQ(polyline->pathCount, 1);
    EXPECT_EQ(polyline->cachedLength, 0);
    EXPECT_EQ(polyline->cachedArea, 0);
    EXPECT_EQ(polyline->orientation, 0);

    // Asks for the entity by its type code, as the record tests below do; the cast proves that the
    // code leads to this class.
    kx::KxDbEntity* made = kx::CreateEntityForCode(*block, kx::kEntPolyline);
    EXPECT_NE(dynamic_cast<KxDbPolyline*>(made), nullptr);
}

TEST_F(PolylineTest, AddedVerticesBecomeCurrentAndAskForAGeometryRefresh)
{
    KxDbPolyline* polyline = MakePolyline(kx::kPlineFitBulge, {});
    // The measures get made-up values and the refresh flag is taken off, so the checks below can
    // tell that AddVertex reset the measures and asked for new ones.
    polyline->cachedLength = 12;
    polyline->cachedArea = 3;
    polyline->SetFlagBits(kx::kEntFlagRefresh, false);
    KxVertex* first = polyline->AddVertex({1, 2}, 0.5, 0, 0);
    KxVertex* second = polyline->AddVertex({3, 4}, 0, 0, 0);
    EXPECT_EQ(polyline->VertexCount(), 2);
    EXPECT_EQ(polyline->FirstVertex(), first);
    EXPECT_EQ(first->NextVertex(), second);
    EXPECT_EQ(polyline->CurrentVertex(), second);
    EXPECT_EQ(first->Owner(), polyline);
    EXPECT_EQ(first->marker, kx::kVertexMarker);
    EXPECT_EQ(first->bulge, 0.5);
    EXPECT_EQ(first->z, 0);
    EXPECT_EQ(first->flags, 0);
    EXPECT_EQ(polyline->cachedLength, 0);
    EXPECT_EQ(polyline->cachedArea, 0);
    EXPECT_TRUE(polyline->HasFlag(kx::kEntFlagRefresh));
    // One event for each vertex added, and nothing beyond the plain notice that the drawing
    // changed.
    EXPECT_EQ(FiredEvents(), std::vector<FiredEvent>(2, ModifiedOnly()[0]));

    // Clearing empties both lists silently and forgets that values are stored.
    polyline->plineFlags |= kx::kPlineHasValues | kx::kPlineClosed;
    polyline->valueCount = 1;
    FiredEvents().clear();
    polyline->ClearVertices();
    EXPECT_EQ(polyline->VertexCount(), 0);
    EXPECT_EQ(polyline->FirstVertex(), nullptr);
    EXPECT_EQ(polyline->CurrentVertex(), nullptr);
    EXPECT_EQ(polyline->valueCount, 0);
    EXPECT_EQ(polyline->plineFlags, kx::kPlineClosed);
    EXPECT_TRUE(FiredEvents().empty());
}

TEST_F(PolylineTest, VertexWidthsAndTheConstantWidthFlag)
{
    struct Case {
        double startWidth, endWidth;
        uint32_t flagsAfter;
    };
    const Case cases[] = {
        {0, 0, kx::kPlineConstWidth},                    // no width: nothing stored
        {2, 2, kx::kPlineConstWidth | kx::kPlineWidths}, // the constant width itself
        {2, 3, kx::kPlineWidths},                        // a different width ends the constant one
        {-1, 0, kx::kPlineConstWidth},                   // not above 0: nothing stored
    };
    // Each case starts with a constant width of 2. Adding a vertex sets the flag for per-vertex
    // widths when a width is above 0, and drops the constant flag when such a width differs from
    // 2. The vertex keeps the numbers as given, even −1.
    for (const Case& c : cases) {
        KxDbPolyline* polyline = MakePolyline(kx::kPlineFitBulge, {});
        polyline->constWidth = 2;
        polyline->plineFlags = kx::kPlineConstWidth;
        KxVertex* v = polyline->AddVertex({0, 0}, 0, c.startWidth, c.endWidth);
        EXPECT_EQ(polyline->plineFlags, c.flagsAfter) << c.startWidth << " " << c.endWidth;
        EXPECT_EQ(v->startWidth, c.startWidth);
        EXPECT_EQ(v->endWidth, c.endWidth);
    }
}

TEST_F(PolylineTest, ARoundCornerPolylineWithAConstantRadiusGivesItToEveryNewVertex)
{
    KxDbPolyline* polyline = MakePolyline(kx::kPlineFitRound, {});
    polyline->plineFlags = kx::kPlineConstRadius;
    polyline->constRadius = 1.5;
    // The constant radius of 1.5 wins over the 0.25 passed in. The vertex is announced first and
    // the radius it received after that, so a listener hears of the vertex before its value.
    KxVertex* v = polyline->AddVertex({0, 0}, 0.25, 0, 0);
    EXPECT_EQ(v->bulge, 1.5);
    EXPECT_EQ(FiredEvents(),
              (std::vector<FiredEvent>{ModifiedOnly()[0], SetterEvents(polyline, kxPropVertexRadius)[0],
                                       SetterEvents(polyline, kxPropVertexRadius)[1]}));
    // Other fit types keep the value given.
    polyline->fitType = kx::kPlineFitBulge;
    // The constant radius flag is still on at this point; the fit type decides whether it has a
    // say.
    EXPECT_EQ(polyline->AddVertex({1, 0}, 0.25, 0, 0)->bulge, 0.25);
}

TEST_F(PolylineTest, ClosingAndOpening)
{
    KxDbPolyline* polyline = MakePolyline(kx::kPlineFitBulge, {{0, 0, 0, 0.5, 0, 0, 0}, {10, 0, 0, 0.7, 0, 0, 0}});
    polyline->SetFlagBits(kx::kEntFlagRefresh, false);
    // A setter that finds its value already in place must neither fire events nor ask for a
    // refresh.
    polyline->SetClosed(false); // already open: nothing at all
    EXPECT_TRUE(FiredEvents().empty());
    EXPECT_FALSE(polyline->HasFlag(kx::kEntFlagRefresh));

    polyline->SetClosed(true);
    EXPECT_TRUE(polyline->IsClosed());
    EXPECT_TRUE(polyline->HasFlag(kx::kEntFlagRefresh));
    EXPECT_EQ(FiredEvents(), SetterEvents(polyline, kxPropPlineClosed));
    // Closing makes the last vertex start a segment, so its 0.7 comes into use and is kept.
    EXPECT_EQ(Values(*polyline), (std::vector<double>{0.5, 0.7}));

    // Opening drops the fill and the closing segment's arc.
    polyline->SetFilled(true);
    FiredEvents().clear();
    // The last vertex starts no segment once the polyline is open, so its value is set to 0, while
    // the first vertex's 0.5 stays.
    polyline->SetClosed(false);
    EXPECT_FALSE(polyline->IsClosed());
    EXPECT_FALSE(polyline->HasFlag(kx::kEntFlagFilled));
    EXPECT_EQ(Values(*polyline), (std::vector<double>{0.5, 0}));
    // The fill is dropped and announced before the opening itself, so the events of the fill come
    // first.
    std::vector<FiredEvent> expected = SetterEvents(polyline, kxPropEntFilled);
    for (const FiredEvent& e : SetterEvents(polyline, kxPropPlineClosed))
        expected.push_back(e);
    EXPECT_EQ(FiredEvents(), expected);
}

TEST_F(PolylineTest, ClosingAFitSplineRepeatsItsFirstPointWhenTheEndsDiffer)
{
    struct Case {
        double gap;
        int verticesAfter;
    };
    // Two gaps around the tolerance: ends 0.00005 apart in x and y count as one point and the list
    // stays at three, while 0.001 apart gets a copy of the first point as a fourth vertex.
    for (const Case& c : {Case{0.00005, 3}, Case{0.001, 4}}) {
        KxDbPolyline* polyline = MakePolyline(
            kx::kPlineFitSpline, {{0, 0, 0, 0, 0, 0, 0}, {10, 0, 0, 0, 0, 0, 0}, {c.gap, c.gap, 0, 0, 0, 0, 0}});
        polyline->startAngle = 1.25;
        polyline->endAngle = 2;
        polyline->SetClosed(true);
        EXPECT_EQ(polyline->VertexCount(), c.verticesAfter) << c.gap;
        // The tolerance is 0, so the repeated point must equal the first one exactly, and a near
        // end must not be moved onto it.
        EXPECT_POINT_NEAR(polyline->LastVertex()->point, c.verticesAfter == 4 ? 0 : c.gap,
                          c.verticesAfter == 4 ? 0 : c.gap, 0);
        // A closed spline leaves and arrives in one direction, so the start angle of 1.25 replaces
        // the end angle of 2.
        EXPECT_EQ(polyline->endAngle, 1.25);
    }
}

TEST_F(PolylineTest, FitTypesOutsideTheTableAreRefused)
{
    KxDbPolyline* polyline = MakePolyline(kx::kPlineFitQuad, {{0, 0, 0, 0.5, 0, 0, 0}, {1, 0, 0, 0.25, 0, 0, 0}});
    // The refused numbers sit beside fits that exist, such as 98 and 100 around 99. The record
    // keeps the fit in one byte, where 256 would turn into 0, which is a fit.
    for (int refused : {-1, 1, 7, 98, 100, 103, 256}) {
        EXPECT_FALSE(polyline->SetFitType(refused)) << refused;
        EXPECT_EQ(polyline->fitType, kx::kPlineFitQuad);
    }
    EXPECT_TRUE(polyline->SetFitType(kx::kPlineFitQuad)); // the same type: nothing to do
    EXPECT_TRUE(FiredEvents().empty());

    // The two B-splines keep the values.
    EXPECT_TRUE(polyline->SetFitType(kx::kPlineFitCubic));
    EXPECT_EQ(polyline->fitType, kx::kPlineFitCubic);
    EXPECT_EQ(Values(*polyline), (std::vector<double>{0.5, 0.25}));
    EXPECT_EQ(FiredEvents(), SetterEvents(polyline, kxPropPlineFit));
}

TEST_F(PolylineTest, OtherFitTypesClearTheValuesTheyDoNotRead)
{
    // A number kept from the quadratic fit would be taken for an arc's bulge or a corner's radius
    // by the new fit and bend the path, so the values go to 0.
    for (int type : {kx::kPlineFitBulge, kx::kPlineFitRound, kx::kPlineFitLinQuad}) {
        KxDbPolyline* polyline =
            MakePolyline(kx::kPlineFitQuad, {{0, 0, 0, 0.5, 0, 0, 0}, {1, 0, 0, 0.25, 0, 0, 0}, {2, 0, 0, 2, 0, 0, 0}});
        EXPECT_TRUE(polyline->SetFitType(type));
        EXPECT_EQ(Values(*polyline), (std::vector<double>{0, 0, 0})) << type;
        // The open polyline's last vertex is cleared silently.
        std::vector<FiredEvent> expected = SetterEvents(polyline, kxPropVertexBulge);
        expected.insert(expected.end(), expected.begin(), expected.end());
        for (const FiredEvent& e : SetterEvents(polyline, kxPropPlineFit))
            expected.push_back(e);
        EXPECT_EQ(FiredEvents(), expected) << type;
    }
}

TEST_F(PolylineTest, ABecomingFitSplineIsReclosedAndHasOnePath)
{
    // Both ends carry a path-end mark, and the last point differs from the first. A fit spline is
    // one curve through its points, so the marks go and the closing point (0, 0) is added as a
    // fourth vertex.
    KxDbPolyline* polyline = MakePolyline(
        kx::kPlineFitBulge, {{0, 0, 0, 0, 0, 0, 1}, {10, 0, 0, 0, 0, 0, 0}, {10, 10, 0, 0, 0, 0, 1}}, true);
    EXPECT_TRUE(polyline->SetFitType(kx::kPlineFitSpline));
    EXPECT_TRUE(polyline->IsClosed());
    ASSERT_EQ(polyline->VertexCount(), 4);
    EXPECT_POINT_NEAR(polyline->LastVertex()->point, 0, 0, 0);
    for (const KxVertex* v = polyline->FirstVertex(); v; v = v->NextVertex())
        EXPECT_FALSE(v->IsPathEnd());
}

// Runs the round trip once for each form of stream, since each one writes and reads the fields in
// its own way.
class PolylineRecordTest : public PolylineTest, public testing::WithParamInterface<StreamForm> {};

TEST_P(PolylineRecordTest, RecordsReadBackWhole)
{
    // The flags tell the record which parts it carries, so each case pairs its flags with vertices
    // that fit them: values, widths and path marks are present where a flag announces them.
    struct Case {
        const char* what;
        int fitType;
        uint32_t flags;
        std::vector<VertexSpec> vertices;
    };
    const Case cases[] = {
        {"lines and arcs, per-vertex widths, two paths, closed",
         kx::kPlineFitBulge,
         kx::kPlineClosed | kx::kPlineHasValues | kx::kPlineMultiPath | kx::kPlineWidths | 0x200000,
         {{0, 0, 1, 0.5, 1, 2, 0}, {10, 0, 2, -0.25, 0, 0.5, 1}, {10, 10, 3, 0, 3, 3, 0}, {0, 10, 4, 1, 0, 0, 0}}},
        {"constant width",
         kx::kPlineFitQuad,
         kx::kPlineConstWidth | kx::kPlineWidths,
         {{1, 1, 0, 0, 0.75, 0.75, 0}, {2, 3, 0, 0, 0.75, 0.75, 0}}},
        {"fit spline with both vectors",
         kx::kPlineFitSpline,
         kx::kPlineStartVector | kx::kPlineEndVector,
         {{1, 1, 0, 0, 0, 0, 0}, {2, 3, 0, 0, 0, 0, 0}, {4, 1, 0, 0, 0, 0, 0}}},
        {"round corners with a constant radius, open",
         kx::kPlineFitRound,
         kx::kPlineConstRadius | kx::kPlineHasValues,
         {{0, 0, 0, 0, 0, 0, 0}, {5, 0, 0, 2.5, 0, 0, 0}, {5, 5, 0, 0, 0, 0, 0}}},
        {"empty", kx::kPlineFitBulge, 0, {}},
    };
    for (const Case& c : cases) {
        KxDbPolyline* polyline = MakePolyline(c.fitType, c.vertices);
        // The flags replace those that building the polyline left behind. No refresh follows, so
        // the record is written from exactly this set.
        polyline->plineFlags = c.flags;
        // These four numbers are set in each case, whether its fit uses them or not. The copy
        // shows which ones the record holds: a number that its flags or fit do not call for comes
        // back as 0, not as the value given here.
        polyline->constWidth = 0.75;
        polyline->startAngle = 0.5;
        polyline->endAngle = 1.5;
        polyline->constRadius = 2.5;
        polyline->SetZ(-3);
        auto* copy = dynamic_cast<KxDbPolyline*>(RoundTrip(*polyline, GetParam()));
        ASSERT_NE(copy, nullptr) << c.what;
        // The flags are compared as a whole, so the bit 0x200000 has to survive the trip as well.
        EXPECT_EQ(copy->plineFlags, c.flags) << c.what;
        EXPECT_EQ(copy->fitType, c.fitType) << c.what;
        EXPECT_EQ(Vertices(*copy), c.vertices) << c.what;
        EXPECT_EQ(copy->Z(), -3) << c.what;
        const bool multiPath = c.flags & kx::kPlineMultiPath;
        EXPECT_EQ(copy->pathCount, multiPath ? 2 : 1) << c.what;
        // The width is tied to the flag, the two angles to the spline fit and the radius to the
        // round fit, even when no constant radius flag is set.
        EXPECT_EQ(copy->constWidth, c.flags & kx::kPlineConstWidth ? 0.75 : 0) << c.what;
        EXPECT_EQ(copy->startAngle, c.fitType == kx::kPlineFitSpline ? 0.5 : 0) << c.what;
        EXPECT_EQ(copy->endAngle, c.fitType == kx::kPlineFitSpline ? 1.5 : 0) << c.what;
        EXPECT_EQ(copy->constRadius, c.fitType == kx::kPlineFitRound ? 2.5 : 0) << c.what;
        // The copy has to be measured after reading, so it must come back with the refresh
        // requested.
        EXPECT_TRUE(copy->HasFlag(kx::kEntFlagRefresh));
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, PolylineRecordTest,
                         testing::Values(StreamForm::binaryFile, StreamForm::textFile, StreamForm::memory),
                         StreamFormName);

TEST_F(PolylineTest, APolylineEditedInMemorySavesItsBulgesAndPathsWithoutARefresh)
{
    // Bulges and a path end set after the last refresh: the flags do not announce them yet.
    KxDbPolyline* polyline =
        MakePolyline(kx::kPlineFitBulge,
                     {{0, 0, 0, 0.5, 0, 0, 0}, {10, 0, 0, -0.25, 0, 0, kx::kVertexPathEnd}, {20, 0, 0, 0, 0, 0, 0}});
    // Makes sure the case is a real one: the vertices hold bulges and a path end while the flags
    // say nothing of them. A writer that went by the flags alone would lose both.
    ASSERT_EQ(polyline->plineFlags & (kx::kPlineHasValues | kx::kPlineMultiPath), 0u);
    auto* copy = dynamic_cast<KxDbPolyline*>(RoundTrip(*polyline, StreamForm::memory));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Values(*copy), (std::vector<double>{0.5, -0.25, 0}));
    EXPECT_TRUE(copy->FirstVertex()->NextVertex()->IsPathEnd());
    // Reading counts the values anew: 0.5 and −0.25 make two, and the single mark makes two paths.
    EXPECT_EQ(copy->valueCount, 2);
    EXPECT_EQ(copy->pathCount, 2);
    // The source's own flags are the refresh's business, not the writer's.
    EXPECT_EQ(polyline->plineFlags & (kx::kPlineHasValues | kx::kPlineMultiPath), 0u);
}

// Reads records that the test writes field by field, so it can choose the version, leave out
// fields or announce a wrong count, none of which a saved polyline would give.
class PolylineReadTest : public PolylineTest {
protected:
    // Reads a polyline record written by `fields` after the common record of the version.
    KxDbPolyline* ReadRecord(int version, const std::function<void(kx::CVyStream&)>& fields, bool* answer = nullptr)
    {
        // Stays null until the reading step has run. The result is handed back even when reading
        // fails, so a test can look at how much of the polyline was filled.
        KxDbPolyline* read = nullptr;
        ThroughStream(
            StreamForm::binaryFile, version,
            [&](kx::CVyStream& s) {
                // The common part comes first in the record and carries the filled flag, which
                // lets a test see whether the polyline's own reading keeps the fill.
                WriteCommonRecord(s, version, kx::kEntFlagFilled);
                fields(s);
            },
            [&](kx::CVyStream& s) {
                read = static_cast<KxDbPolyline*>(kx::CreateEntityForCode(*OtherBlock(), kx::kEntPolyline));
                const bool ok = read->ReadCommon(s);
                if (answer)
                    *answer = ok;
            });
        return read;
    }

    // A current record of the flags and fit type with the points, each carrying the value when the
    // flags say so.
    static void WritePoints(kx::CVyStream& s, uint32_t flags, int fitType, const std::vector<VertexSpec>& points,
                            std::optional<int32_t> count = std::nullopt)
    {
        s.WriteInt4(int32_t(flags));
        s.WriteInt1(uint8_t(fitType));
        s.WriteInt4(count.value_or(int32_t(points.size())));
        for (const VertexSpec& p : points) {
            s.WriteFloat8(p.x);
            s.WriteFloat8(p.y);
            s.WriteFloat8(p.z);
            if (flags & kx::kPlineHasValues)
                s.WriteFloat8(p.value);
        }
    }
};

TEST_F(PolylineReadTest, SmallValuesAreStraightOnlyWhereTheyAreBulgesOrRadii)
{
    struct Case {
        int fitType;
        std::vector<double> values;
        int valueCount;
    };
    const Case cases[] = {
        {kx::kPlineFitBulge, {0, 0.001, 0}, 1},
        {kx::kPlineFitRound, {0, 0.001, 0}, 1},
        {kx::kPlineFitQuad, {0.0005, 0.001, -0.0009}, 3},
        {kx::kPlineFitLinQuad, {0.0005, 0.001, -0.0009}, 3},
    };
    for (const Case& c : cases) {
        // One set of values is read under four fits. Under 0.001 in size a bulge or radius is
        // taken as 0, so 0.0005 and −0.0009 go and 0.001 itself stays. The splines keep the three
        // numbers, as a small value there is still a value.
        KxDbPolyline* read = ReadRecord(63, [&](kx::CVyStream& s) {
            WritePoints(s, kx::kPlineHasValues, c.fitType,
                        {{0, 0, 0, 0.0005, 0, 0, 0}, {1, 0, 0, 0.001, 0, 0, 0}, {2, 0, 0, -0.0009, 0, 0, 0}});
        });
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(Values(*read), c.values) << c.fitType;
        EXPECT_EQ(read->valueCount, c.valueCount) << c.fitType;
    }
}

TEST_F(PolylineReadTest, AClosedStraightTwoVertexPolylineComesBackOpen)
{
    const std::vector<VertexSpec> two = {{0, 0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0, 0}};
    const std::vector<VertexSpec> three = {{0, 0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0, 0}, {1, 1, 0, 0, 0, 0, 0}};
    // Two straight segments between the same two points enclose nothing, so the closed bit is
    // dropped. A third point makes a ring, and so do two bulges of 0.5, which bound a lens.
    EXPECT_FALSE(ReadRecord(63, [&](kx::CVyStream& s) { WritePoints(s, kx::kPlineClosed, 0, two); })->IsClosed());
    EXPECT_TRUE(ReadRecord(63, [&](kx::CVyStream& s) { WritePoints(s, kx::kPlineClosed, 0, three); })->IsClosed());
    EXPECT_TRUE(ReadRecord(63, [&](kx::CVyStream& s) {
                    WritePoints(s, kx::kPlineClosed | kx::kPlineHasValues, 0,
                                {{0, 0, 0, 0.5, 0, 0, 0}, {1, 0, 0, 0.5, 0, 0, 0}});
                })->IsClosed());
}

TEST_F(PolylineReadTest, OldRecordsByVersion)
{
    struct Case {
        int version;
        double vertexZ;
        double entityZ;
    };
    const Case cases[] = {
        {40, 0, 6}, // three unused reals, then the old elevation
        {53, 0, 6}, // the old elevation only
        {54, 9, 4}, // vertex heights; the common record's elevation stays
    };
    for (const Case& c : cases) {
        // Writes the fields in the order the version expects. One field read too many or too few
        // shifts the rest, so a wrong version check shows up in the points as well.
        KxDbPolyline* read = ReadRecord(c.version, [&](kx::CVyStream& s) {
            s.WriteInt4(kx::kPlineConstWidth);
            s.WriteInt1(kx::kPlineFitQuad);
            // If the reader did not skip these three, 99 would turn up as the elevation instead of
            // 6.
            if (c.version < 41)
                for (int i = 0; i < 3; ++i)
                    s.WriteFloat8(99);
            if (c.version < 54)
                s.WriteFloat8(6);
            // The width is stored once for the polyline, and reading has to spread it over the
            // vertices: both come back with 0.5 at start and end.
            s.WriteFloat8(0.5); // constant width
            s.WriteInt4(2);
            for (double x : {1.0, 2.0}) {
                s.WriteFloat8(x);
                s.WriteFloat8(-x);
                // From this version on, height belongs to the vertex. Before it, vertices come
                // back with 0 and the record's 6 goes to the entity.
                if (c.version >= 54)
                    s.WriteFloat8(9);
            }
        });
        ASSERT_NE(read, nullptr);
        ASSERT_EQ(read->VertexCount(), 2) << c.version;
        EXPECT_EQ(read->Z(), c.entityZ) << c.version;
        EXPECT_EQ(read->constWidth, 0.5) << c.version;
        EXPECT_EQ(Vertices(*read),
                  (std::vector<VertexSpec>{{1, -1, c.vertexZ, 0, 0.5, 0.5, 0}, {2, -2, c.vertexZ, 0, 0.5, 0.5, 0}}))
            << c.version;
    }
}

TEST_F(PolylineReadTest, OldClosedFitSplinesGetTheirClosingPointAndKeepTheirFill)
{
    const std::vector<VertexSpec> points = {{0, 0, 0, 0, 0, 0, 0}, {10, 0, 0, 0, 0, 0, 0}, {5, 5, 0, 0, 0, 0, 0}};
    // The two versions lie on either side of the change: before 62 a closed spline was stored
    // without its closing point, so reading adds a fourth vertex; from 62 on the three points are
    // taken as they are.
    for (int version : {61, 62}) {
        KxDbPolyline* read = ReadRecord(
            version, [&](kx::CVyStream& s) { WritePoints(s, kx::kPlineClosed, kx::kPlineFitSpline, points); });
        ASSERT_NE(read, nullptr);
        EXPECT_TRUE(read->IsClosed());
        EXPECT_EQ(read->VertexCount(), version < 62 ? 4 : 3) << version;
        // Opening a polyline drops its fill, so a reader that opened and closed the spline again
        // to get the point would lose it.
        EXPECT_TRUE(read->HasFlag(kx::kEntFlagFilled)) << version;
    }
}

TEST_F(PolylineReadTest, DamagedRecordsAreRefused)
{
    const std::vector<VertexSpec> two = {{0, 0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0, 0}};
    struct Case {
        const char* what;
        int count;
    };
    for (const Case& c : {Case{"more vertices announced than held", 3}, Case{"a huge count", 0x7fffffff},
                          Case{"a negative count", -1}}) {
        // Starts as true, so the false expected below can come from the read alone.
        bool answer = true;
        KxDbPolyline* read = ReadRecord(
            63, [&](kx::CVyStream& s) { WritePoints(s, 0, 0, two, c.count); }, &answer);
        ASSERT_NE(read, nullptr);
        EXPECT_FALSE(answer) << c.what;
        // The announced count must not be trusted for making vertices: whatever it says, there are
        // no more of them than the two points in the record.
        EXPECT_LE(read->VertexCount(), 2) << c.what;
    }
}

TEST_F(PolylineTest, CloneCopiesTheVerticesAndEveryPolylineField)
{
    KxDbPolyline* polyline =
        MakePolyline(kx::kPlineFitRound, {{0, 0, 1, 0, 1, 2, 0}, {5, 0, 2, 1.5, 0, 0, 1}, {5, 5, 3, 0, 0, 0, 0}}, true);
    // The fields get values of their own, some of which no refresh would give, so a field that the
    // copy measured anew or left at its default would show.
    polyline->plineFlags |= kx::kPlineConstRadius | kx::kPlineHasValues | 0x200000;
    polyline->constWidth = 0.5;
    polyline->startAngle = 0.25;
    polyline->endAngle = 0.75;
    polyline->constRadius = 1.5;
    polyline->valueCount = 1;
    polyline->pathCount = 2;
    polyline->cachedLength = 14;
    polyline->cachedArea = 12.5;
    polyline->orientation = 1;
    polyline->SetColor(0x00ff00);
    auto* copy = dynamic_cast<KxDbPolyline*>(polyline->CloneInto(OtherBlock(), nullptr));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Block(), OtherBlock());
    EXPECT_EQ(Vertices(*copy), Vertices(*polyline));
    // The vertices must be new ones that point back to the copy; shared ones would tie two
    // entities to one list.
    EXPECT_EQ(copy->FirstVertex()->Owner(), copy);
    EXPECT_EQ(copy->CurrentVertex(), copy->LastVertex());
    EXPECT_EQ(copy->plineFlags, polyline->plineFlags);
    EXPECT_EQ(copy->fitType, kx::kPlineFitRound);
    EXPECT_EQ(copy->constWidth, 0.5);
    // Unlike the saved record, a clone keeps the angles even though the fit is round and does not
    // use them.
    EXPECT_EQ(copy->startAngle, 0.25);
    EXPECT_EQ(copy->endAngle, 0.75);
    EXPECT_EQ(copy->constRadius, 1.5);
    EXPECT_EQ(copy->valueCount, 1);
    EXPECT_EQ(copy->pathCount, 2);
    EXPECT_EQ(copy->cachedLength, 14);
    EXPECT_EQ(copy->cachedArea, 12.5);
    EXPECT_EQ(copy->orientation, 1);
    EXPECT_EQ(copy->Color(), 0x00ff00u);
}

TEST_F(PolylineTest, TransformsMoveThePointsAndTurnBulgesWhenTheyMirror)
{
    struct Case {
        const char* what;
        int fitType;
        // A plain function pointer is enough, as the lambdas below capture nothing.
        void (*apply)(KxDbPolyline&);
        std::vector<CGePoint> points;
        std::vector<double> values;
        uint8_t orientation;
    };
    const Case cases[] = {
        {"move",
         kx::kPlineFitBulge,
         [](KxDbPolyline& p) {
             p.Move({1, -1});
         },
         {{1, -1}, {11, -1}, {11, 9}},
         {0.5, -0.25, 0},
         0},
        {"scale about a base",
         kx::kPlineFitBulge,
         [](KxDbPolyline& p) {
             // The distance to the base is scaled for each axis: (0, 0) is 10 to the left, so
             // twice that gives −10, and (10, 10) is 10 above, so three times that gives 30.
             const CGePoint base(10, 0);
             p.Scale(&base, 2, 3);
         },
         {{-10, 0}, {10, 0}, {10, 30}},
         {0.5, -0.25, 0},
         0},
        {"scale 1, -1 mirrors",
         kx::kPlineFitBulge,
         [](KxDbPolyline& p) { p.Scale(nullptr, 1, -1); },
         {{0, 0}, {10, 0}, {10, -10}},
         {-0.5, 0.25, 0},
         0},
        {"scale -1, -1 is a half turn",
         kx::kPlineFitBulge,
         [](KxDbPolyline& p) { p.Scale(nullptr, -1, -1); },
         {{0, 0}, {-10, 0}, {-10, -10}},
         {0.5, -0.25, 0},
         0},
        {"scale 1, -1 leaves spline values",
         kx::kPlineFitQuad,
         [](KxDbPolyline& p) { p.Scale(nullptr, 1, -1); },
         {{0, 0}, {10, 0}, {10, -10}},
         {0.5, -0.25, 0},
         0},
        {"rotate",
         kx::kPlineFitBulge,
         [](KxDbPolyline& p) { p.Rotate(nullptr, kx::kHalfPi); },
         {{0, 0}, {0, 10}, {-10, 10}},
         {0.5, -0.25, 0},
         0},
        {"mirror",
         kx::kPlineFitBulge,
         [](KxDbPolyline& p) { p.Mirror(kx::CGeLine(0, 0, 1, 0)); },
         {{0, 0}, {10, 0}, {10, -10}},
         {-0.5, 0.25, 0},
         1},
        {"mirror twice",
         kx::kPlineFitBulge,
         [](KxDbPolyline& p) {
             // The first mirror turns the bulge signs and the orientation, the second turns them
             // back. Together the two axes make a half turn, (10, 10) to (−10, −10), with the
             // values as they were.
             p.Mirror(kx::CGeLine(0, 0, 1, 0));
             p.Mirror(kx::CGeLine(0, 0, 0, 1));
         },
         {{0, 0}, {-10, 0}, {-10, -10}},
         {0.5, -0.25, 0},
         0},
    };
    // A mirror image turns the other way, so a bulge of 0.5 becomes −0.5. Scaling mirrors when
    // just one factor is negative; with two the turns cancel. Spline values are no arcs and keep
    // their sign. The orientation is turned by Mirror at once, while Scale leaves the field as it
    // is.
    for (const Case& c : cases) {
        KxDbPolyline* polyline =
            MakePolyline(c.fitType, {{0, 0, 7, 0.5, 1, 2, 0}, {10, 0, 7, -0.25, 0, 0, 0}, {10, 10, 7, 0, 0, 0, 0}});
        c.apply(*polyline);
        std::vector<CGePoint> points;
        for (const VertexSpec& s : Vertices(*polyline)) {
            // These are transforms in the plane: heights stay at 7, and the start width stays 1
            // even under scaling.
            EXPECT_EQ(s.z, 7) << c.what;
            points.push_back({s.x, s.y});
        }
        ASSERT_EQ(points.size(), c.points.size());
        for (size_t k = 0; k < points.size(); ++k)
            EXPECT_POINT_NEAR(points[k], c.points[k].x, c.points[k].y, 1e-12);
        EXPECT_EQ(Values(*polyline), c.values) << c.what;
        EXPECT_EQ(polyline->FirstVertex()->startWidth, 1) << c.what;
        EXPECT_EQ(polyline->orientation, c.orientation) << c.what;
    }
}

TEST_F(PolylineTest, TransformsAnnounceOnlyTheDrawingChanging)
{
    KxDbPolyline* polyline = MakePolyline(kx::kPlineFitQuad, {{0, 0, 0, 0, 0, 0, 0}, {10, 0, 0, 0, 0, 0, 0}});
    polyline->Move({1, 1});
    polyline->Rotate(nullptr, 1);
    polyline->Mirror(kx::CGeLine(0, 0, 1, 1));
    // Taken off after the first three transforms, so that the flag checked at the end can come
    // from the scaling alone.
    polyline->SetFlagBits(kx::kEntFlagRefresh, false);
    polyline->Scale(nullptr, 2, 2);
    // Four transforms, four plain notices: no property of the polyline is announced, though its
    // points have changed.
    EXPECT_EQ(FiredEvents(), std::vector<FiredEvent>(4, ModifiedOnly()[0]));
    // A scale changes the length and area kept: they are measured again.
    EXPECT_TRUE(polyline->HasFlag(kx::kEntFlagRefresh));
}

} // namespace

namespace {

// Takes and restores snapshots of polylines from a few vertices up to a thousand, with one buffer
// of the fixed size that entities share.
class PolylineSnapshotTest : public PolylineTest {
protected:
    // Position and height differ from vertex to vertex and the path mark alternates, so a restore
    // that mixed up or shifted vertices could not pass.
    KxDbPolyline* MakeLong(int count)
    {
        std::vector<VertexSpec> specs;
        for (int k = 0; k < count; ++k)
            specs.push_back({double(k), double(-k), 0.5 * k, 0.25, 1, 2, uint8_t(k % 2)});
        return MakePolyline(kx::kPlineFitBulge, specs);
    }

    // Overwrites each field of each vertex but leaves their number alone. It writes straight into
    // the vertices, so it fires no events that would blur the check for a silent restore.
    static void Disturb(KxDbPolyline& polyline)
    {
        for (KxVertex* v = polyline.FirstVertex(); v; v = v->NextVertex()) {
            v->point.Set(99, 99);
            v->z = v->bulge = v->startWidth = v->endWidth = 7;
            v->flags = 0x2;
        }
    }

    unsigned char buffer[kx::KxDbEntity::kGeomSnapshotBytes] = {};
};

TEST_F(PolylineSnapshotTest, ARestoreGivesEveryVertexBackWhateverTheSnapshotsSize)
{
    // 144 vertices are the most that fit the buffer, and 145 the first count that does not, so the
    // limit is tried from both sides.
    for (int count : {3, 144, 145, 1000}) {
        KxDbPolyline* polyline = MakeLong(count);
        const std::vector<VertexSpec> before = Vertices(*polyline);
        // The fill pattern shows whether the snapshot wrote into the buffer: the first byte still
        // reads 0xAB when it did not.
        std::fill(std::begin(buffer), std::end(buffer), 0xAB);
        polyline->GetGeomSnapshot(buffer);
        // A snapshot too large for the shared buffer leaves it untouched.
        EXPECT_EQ(buffer[0] == 0xAB, count > 144) << count;
        Disturb(*polyline);
        // For 145 and 1000 vertices the buffer holds nothing of use, yet the same call has to
        // bring the vertices back, so callers need not know which way was taken.
        polyline->SetGeomSnapshot(buffer);
        EXPECT_EQ(Vertices(*polyline), before) << count;
        EXPECT_TRUE(FiredEvents().empty());
    }
}

TEST_F(PolylineSnapshotTest, ALaterSmallSnapshotIsTheOneRestored)
{
    KxDbPolyline* polyline = MakeLong(500);
    polyline->GetGeomSnapshot(buffer);
    polyline->ClearVertices();
    polyline->AddVertex({1, 2}, 0, 0, 0);
    polyline->AddVertex({3, 4}, 0, 0, 0);
    const std::vector<VertexSpec> small = Vertices(*polyline);
    // The first snapshot of 500 vertices was too large for the buffer, this one fits. The restore
    // must take the newer one and not fall back on the large one kept from before.
    polyline->GetGeomSnapshot(buffer);
    Disturb(*polyline);
    polyline->SetGeomSnapshot(buffer);
    EXPECT_EQ(Vertices(*polyline), small);
}

TEST_F(PolylineSnapshotTest, ARestoreIntoFewerVerticesWritesOnlyThose)
{
    KxDbPolyline* polyline = MakeLong(400);
    const std::vector<VertexSpec> before = Vertices(*polyline);
    // With 400 vertices this goes the way of the large snapshots, so the limit on the number
    // written back is tested there.
    polyline->GetGeomSnapshot(buffer);
    polyline->ClearVertices();
    for (int k = 0; k < 3; ++k)
        polyline->AddVertex({50, 50}, 0, 0, 0);
    // A restore fills the vertices that exist and makes no new ones: three here, which take the
    // first three of the 400.
    polyline->SetGeomSnapshot(buffer);
    EXPECT_EQ(Vertices(*polyline), std::vector<VertexSpec>(before.begin(), before.begin() + 3));
}

} // namespace

namespace {

class PolylinePropertiesTest : public PolylineTest {
protected:
    // Writes the number into the three cells, so the kind passed to PutProp decides which is read.
    // The integer cell drops the fraction, 0.5 becoming 0, while the bool cell turns true for it.
    bool Put(KxDbPolyline* polyline, int id, kx::PropCellKind kind, double value)
    {
        kx::ValueCells().floatValue = value;
        kx::ValueCells().intValue = int32_t(value);
        kx::ValueCells().boolValue = value != 0;
        return polyline->PutProp(id, kind);
    }
    // Clears the cells first, so a value seen after the call was written by GetProp and is not
    // left over from the put before it.
    bool Get(KxDbPolyline* polyline, int id)
    {
        kx::ClearValueCells();
        return polyline->GetProp(id);
    }
};

TEST_F(PolylinePropertiesTest, PutsThatApplyAnswerTrueAndRefusedOnesFalse)
{
    using kx::PropCellKind;
    struct Case {
        int id;
        PropCellKind kind;
        double value;
        int fitType; // of the polyline before the put
        bool taken;
        int fired; // the EntProp the put ends with, 0 for none
    };
    // One identifier can take several kinds: the constant radius is refused as a number unless the
    // fit is round, but its switch is taken on other fits too. Filling works here on an open
    // polyline, where the text row would change nothing.
    const Case cases[] = {
        {kxPropPlineFit, PropCellKind::Int, 6, 0, true, kxPropPlineFit},
        {kxPropPlineFit, PropCellKind::Int, 7, 0, false, 0},
        {kxPropPlineConstWidth, PropCellKind::Float, 2, 0, true, kxPropPlineConstWidth},
        {kxPropPlineConstRadius, PropCellKind::Float, 5, 101, true, kxPropPlineConstRadius},
        {kxPropPlineConstRadius, PropCellKind::Float, 5, 0, false, 0},
        {kxPropPlineConstRadius, PropCellKind::Bool, 1, 0, true, kxPropPlineConstRadius},
        {kxPropPlineChamfer, PropCellKind::Bool, 1, 101, true, kxPropPlineChamfer},
        {kxPropPlineClosed, PropCellKind::Bool, 1, 0, true, kxPropPlineClosed},
        {kxPropPlineFilled, PropCellKind::Bool, 1, 0, true, kxPropEntFilled},
        {kxPropPlineBorder, PropCellKind::Bool, 1, 0, true, kxPropEntBorder},
        {kxPropPlineHasStartAngle, PropCellKind::Bool, 1, 99, true, kxPropPlineHasStartAngle},
        {kxPropPlineStartAngle, PropCellKind::Float, 0.5, 99, true, kxPropPlineStartAngle},
        {kxPropPlineHasEndAngle, PropCellKind::Bool, 1, 99, true, kxPropPlineHasEndAngle},
        {kxPropPlineEndAngle, PropCellKind::Float, 0.5, 99, true, kxPropPlineEndAngle},
    };
    for (const Case& c : cases) {
        KxDbPolyline* polyline = MakePolyline(c.fitType, {{0, 0, 0, 0, 0, 0, 0}, {10, 0, 0, 0, 0, 0, 0}});
        EXPECT_EQ(Put(polyline, c.id, c.kind, c.value), c.taken) << c.id;
        // A refused put has to be silent. For an accepted one the last event is compared, since a
        // setter may announce other changes before its own; the fill and border answer with the
        // entity's identifiers, not the polyline's.
        if (c.fired == 0) {
            EXPECT_TRUE(FiredEvents().empty()) << c.id;
        } else {
            ASSERT_FALSE(FiredEvents().empty()) << c.id;
            EXPECT_EQ(FiredEvents().back(), SetterEvents(polyline, c.fired).back()) << c.id;
        }
        if (c.taken) {
            // Reads the value back through the same identifier, so the put and the get must agree
            // on the field and the kind of cell.
            ASSERT_TRUE(Get(polyline, c.id)) << c.id;
            if (c.kind == PropCellKind::Float)
                EXPECT_EQ(kx::ValueCells().floatValue, c.value) << c.id;
            else if (c.kind == PropCellKind::Int)
                EXPECT_EQ(kx::ValueCells().intValue, int(c.value)) << c.id;
            else
                EXPECT_TRUE(kx::ValueCells().boolValue) << c.id;
        }
    }
}

TEST_F(PolylinePropertiesTest, ReadOnlyValues)
{
    KxDbPolyline* polyline =
        MakePolyline(0, {{0, 0, 3, 0, 0, 0, 0}, {10, 0, 3, 0, 0, 0, 0}, {10, 10, 3, 0, 0, 0, 0}}, true);
    polyline->SetZ(3);
    // The ring really runs counter-clockwise and is 34.14 long. The values written by hand show
    // that the gets hand out what is stored and do not measure.
    polyline->orientation = 1;
    polyline->cachedLength = 34.1;
    FiredEvents().clear();

    ASSERT_TRUE(Get(polyline, kxPropPlineVertexCount));
    EXPECT_EQ(kx::ValueCells().intValue, 3);
    ASSERT_TRUE(Get(polyline, kxPropPlineLength));
    EXPECT_EQ(kx::ValueCells().floatValue, 34.1);
    ASSERT_TRUE(Get(polyline, kxPropPlineCounterClockwise));
    EXPECT_FALSE(kx::ValueCells().boolValue) << "the orientation byte 1 is a clockwise ring";
    ASSERT_TRUE(Get(polyline, kxPropPlineClockwise));
    EXPECT_TRUE(kx::ValueCells().boolValue);
    ASSERT_TRUE(Get(polyline, kxPropPlineUniformZ));
    EXPECT_TRUE(kx::ValueCells().boolValue);
    // The entity's Z is still 3, so one vertex at another height makes the answer false.
    polyline->FirstVertex()->z = 4;
    ASSERT_TRUE(Get(polyline, kxPropPlineUniformZ));
    EXPECT_FALSE(kx::ValueCells().boolValue);

    // Not one of these may be written, though the cells hold a valid 1 for each kind; the event
    // check below confirms that nothing was changed on the way.
    for (int id : std::initializer_list<int>{kxPropPlineVertexCount, kxPropPlinePathCount, 3304, kxPropPlineLength,
                                             kxPropPlineArea, kxPropPlineCounterClockwise, kxPropPlineClockwise,
                                             kxPropPlineElevation, kxPropPlineUniformZ})
        EXPECT_FALSE(Put(polyline, id, kx::PropCellKind::Int, 1)) << id;
    for (int id : std::initializer_list<int>{3304, kxPropPlineElevation, 3321}) // 3304 and 3321: no typed value
        EXPECT_FALSE(Get(polyline, id)) << id;
    EXPECT_TRUE(FiredEvents().empty());

    // An identifier belongs to its class: a line does not answer for a polyline's count, nor does
    // a polyline take a line's start point.
    kx::KxDbLine* line = kx::NewLine(*block);
    EXPECT_FALSE(line->GetProp(kxPropPlineVertexCount)); // another class's identifier
    EXPECT_FALSE(Put(polyline, kxPropLineStartX, kx::PropCellKind::Float, 1));
}

TEST_F(PolylinePropertiesTest, ConstantWidthGoesOntoEveryVertex)
{
    KxDbPolyline* polyline = MakePolyline(0, {{0, 0, 0, 0, 1, 3, 0}, {10, 0, 0, 0, 0, 0, 0}}, true);
    // Sets the fill bit directly, so the events compared later are those of the width setter
    // alone.
    polyline->SetFlags(polyline->Flags() | kx::kEntFlagFilled);
    polyline->plineFlags |= kx::kPlineWidths;
    FiredEvents().clear();

    polyline->SetConstWidth(2);
    for (const VertexSpec& v : Vertices(*polyline)) {
        EXPECT_EQ(v.startWidth, 2);
        EXPECT_EQ(v.endWidth, 2);
    }
    EXPECT_FALSE(polyline->HasFlag(kx::kEntFlagFilled));
    EXPECT_EQ(polyline->plineFlags & (kx::kPlineConstWidth | kx::kPlineWidths),
              kx::kPlineConstWidth | kx::kPlineWidths);
    // A polyline with widths is not filled, so the fill goes first and is announced before the
    // width.
    std::vector<FiredEvent> expected = SetterEvents(polyline, kxPropEntFilled);
    for (const FiredEvent& e : SetterEvents(polyline, kxPropPlineConstWidth))
        expected.push_back(e);
    EXPECT_EQ(FiredEvents(), expected);

    // Changes one vertex behind the setter's back. Switching the constant width on again must lay
    // the held 2 over it, even though the flag was still set.
    polyline->FirstVertex()->startWidth = 7;
    EXPECT_TRUE(Put(polyline, kxPropPlineConstWidth, kx::PropCellKind::Bool, 1)); // puts the held width back
    EXPECT_EQ(polyline->FirstVertex()->startWidth, 2);

    // A negative width counts as 0, and a width of 0 means none: both flags go and the vertices
    // are cleared along with the field.
    polyline->SetConstWidth(-1);
    EXPECT_EQ(polyline->constWidth, 0);
    EXPECT_EQ(polyline->plineFlags & (kx::kPlineConstWidth | kx::kPlineWidths), 0u);
    EXPECT_EQ(polyline->LastVertex()->endWidth, 0);
}

TEST_F(PolylinePropertiesTest, AClosedFitSplineStartsAndEndsInOneDirection)
{
    KxDbPolyline* open = MakePolyline(kx::kPlineFitSpline, {{0, 0, 0, 0, 0, 0, 0}, {10, 0, 0, 0, 0, 0, 0}});
    open->SetStartAngle(1);
    EXPECT_EQ(open->endAngle, 0);
    KxDbPolyline* closed =
        MakePolyline(kx::kPlineFitSpline, {{0, 0, 0, 0, 0, 0, 0}, {10, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}}, true);
    // The last point repeats the first one, so both angles describe the same spot and have to move
    // together; on the open spline above the end keeps its 0.
    closed->SetStartAngle(1);
    EXPECT_EQ(closed->endAngle, 1);
}

} // namespace
