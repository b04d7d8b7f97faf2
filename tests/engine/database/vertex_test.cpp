#include "database/vertex.h"

#include "entities/entity_creation.h"
#include "entities/polyline.h"

#include "database_test_support.h"

namespace db_test {
namespace {

class VertexTest : public DrawingTest {
protected:
    // An open polyline (0, 0), (1, 0), (2, 0) in model space; events recorded from here on.
    void SetUp() override
    {
        DrawingTest::SetUp();
        polyline = NewPolyline(*model);
        for (double x : {0.0, 1.0, 2.0})
            polyline->AddVertex({x, 0}, 0, 0, 0);
        first = polyline->FirstVertex();
        middle = first->NextVertex();
        last = polyline->LastVertex();
        RecordEvents();
    }

    std::vector<RecordedEvent> Announced(int propertyId)
    {
        return {{"PropChanged", &drawing, 599}, {"EntProp", polyline, propertyId}};
    }

    KxDbPolyline* polyline = nullptr;
    KxVertex* first = nullptr;
    KxVertex* middle = nullptr;
    KxVertex* last = nullptr;
};

TEST_F(VertexTest, TheEndsOfAnOpenPolylineKeepNoBulgeOrRadiusUnlessForced)
{
    struct Case {
        const char* what;
        bool closed;
        bool radius;
        bool force;
        int index; // 0 first, 1 middle, 2 last
        bool taken;
    };
    const Case cases[] = {
        {"bulge on the last vertex, open", false, false, false, 2, false},
        {"bulge on the first vertex, open", false, false, false, 0, true},
        {"bulge on the last vertex, closed", true, false, false, 2, true},
        {"bulge on the last vertex, forced", false, false, true, 2, true},
        {"radius on the first vertex, open", false, true, false, 0, false},
        {"radius on the last vertex, open", false, true, false, 2, false},
        {"radius on a middle vertex", false, true, false, 1, true},
        {"radius on the first vertex, closed", true, true, false, 0, true},
        {"radius on the last vertex, forced", false, true, true, 2, true},
    };
    for (const Case& c : cases) {
        KxVertex* vertex = c.index == 0 ? first : c.index == 1 ? middle : last;
        vertex->bulge = 9;
        polyline->plineFlags = c.closed ? uint32_t(kPlineClosed) : 0u;
        RecordedEvents().clear();
        c.radius ? vertex->SetRadius(0.5, c.force) : vertex->SetBulge(0.5, c.force);
        EXPECT_EQ(vertex->bulge, c.taken ? 0.5 : 0) << c.what;
        if (c.taken)
            EXPECT_EQ(RecordedEvents(), Announced(c.radius ? kPropVertexRadius : kPropVertexBulge)) << c.what;
        else
            EXPECT_TRUE(RecordedEvents().empty()) << c.what;
    }
}

TEST_F(VertexTest, SettersAnnounceThroughTheirPolylineOnlyWhenItIsInABlock)
{
    middle->SetZ(4);
    middle->SetPathEnd(true);
    EXPECT_EQ(middle->z, 4);
    EXPECT_TRUE(middle->IsPathEnd());
    std::vector<RecordedEvent> expected = Announced(kPropVertexZ);
    for (const RecordedEvent& e : Announced(kPropVertexPathEnd))
        expected.push_back(e);
    EXPECT_EQ(RecordedEvents(), expected);
    middle->SetPathEnd(false);
    EXPECT_FALSE(middle->IsPathEnd());

    KxDbPolyline loose(nullptr);
    KxVertex* vertex = loose.AddVertex({0, 0}, 0, 0, 0);
    RecordedEvents().clear();
    vertex->SetZ(1);
    vertex->SetBulge(1, true);
    EXPECT_TRUE(RecordedEvents().empty());
}

TEST_F(VertexTest, ACopyTakesEverythingButTheOwner)
{
    KxVertex source(polyline, {1, 2}, 0.5, 1.5, 2.5);
    source.z = 3;
    source.flags = kVertexPathEnd | kVertexGenerated;
    KxDbPolyline other(nullptr);
    KxVertex copy(&other, source);
    EXPECT_EQ(copy.Owner(), &other);
    EXPECT_EQ(copy.marker, kVertexMarker);
    EXPECT_EQ(copy.point.x, 1);
    EXPECT_EQ(copy.point.y, 2);
    EXPECT_EQ(copy.z, 3);
    EXPECT_EQ(copy.bulge, 0.5);
    EXPECT_EQ(copy.startWidth, 1.5);
    EXPECT_EQ(copy.endWidth, 2.5);
    EXPECT_EQ(copy.flags, kVertexPathEnd | kVertexGenerated);
}

} // namespace
} // namespace db_test
