// A selection of more entities than are regenerated one by one, moved or turned: the view's display
// follows it without a whole regeneration and holds, bit for bit, what a regeneration from scratch
// builds.
#include "database/linetype.h"
#include "database/linetype_table.h"
#include "database/view.h"
#include "database/view_table.h"
#include "display/disp_line.h"
#include "display/disp_shape.h"
#include "display/display_list.h"
#include "entities/entity_creation.h"
#include "entities/hatch.h"
#include "entities/line.h"
#include "entities/polyline.h"
#include "foundation/engine_options.h"

#include "entity_test_support.h"

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace moved_selection_display_test {

using namespace kx;

// Each group of the list in order: its entity, and each object's kind, colour, extents and points.
std::vector<std::string> Described(const CDispList& list)
{
    std::vector<std::string> groups;
    for (const CDispGroup* group = list.FirstGroup(); group; group = group->NextGroup()) {
        std::ostringstream out;
        // Seventeen significant digits give two different finite doubles different texts, so
        // comparing the strings compares the values exactly. The default of six digits would hide
        // a small drift.
        out.precision(17);
        const CGeRect box = group->Box();
        out << "entity " << group->owner->GetID() << " box " << box.x1 << ' ' << box.y1 << ' ' << box.x2 << ' '
            << box.y2 << ':';
        for (const CDispObj* object = group->FirstObject(); object; object = CDispGroup::NextObject(object)) {
            out << " [kind " << int(object->kind) << " pen " << object->penColor << " box " << object->x1 << ' '
                << object->y1 << ' ' << object->x2 << ' ' << object->y2;
            // The kind is tested before the static_cast, because the cast itself checks nothing.
            // Objects of other kinds are described by kind, pen and box alone.
            if (object->kind == kDispLine) {
                const auto& line = *static_cast<const CDispLine*>(object);
                out << " from " << line.Start().x << ' ' << line.Start().y << " to " << line.End().x << ' '
                    << line.End().y;
            }
            if (object->kind == kDispShape) {
                const auto& shape = *static_cast<const CDispShape*>(object);
                for (int i = 0; i < shape.VertexCount(); ++i)
                    out << " v " << shape.Vertex(i).x << ' ' << shape.Vertex(i).y;
            }
            out << ']';
        }
        groups.push_back(out.str());
    }
    return groups;
}

std::string Described(const CGeRect& box)
{
    std::ostringstream out;
    out.precision(17);
    out << box.x1 << ' ' << box.y1 << ' ' << box.x2 << ' ' << box.y2;
    return out.str();
}

// The host callback registered in SetUp captures nothing, so it reaches the count through this
// function rather than through the fixture. The count outlives a test, which is why it is set back
// to zero before each edit.
int& WholeRegenerations()
{
    static int count = 0;
    return count;
}

class MovedSelectionDisplayTest : public EntityTest {
protected:
    void SetUp() override
    {
        EntityTest::SetUp();
        CurrentOptions().unselectAfter = false;
        view = drawing->Views().FirstView();
        list = DisplayListOf(view->State());
        // A fatal failure here keeps the test body from running, so the body can use the list
        // without checking it again.
        ASSERT_NE(list, nullptr);
        // Lines in a row, more than the single regenerations take; one of them dashed.
        for (int i = 0; i < 100; ++i)
            AddLinePts(*block, {double(i), 0.125 * i}, {double(i) + 0.5, 3 - 0.1 * i});
        AddLinePts(*block, {-4, -4}, {9, 2})->SetLinetype(drawing->Linetypes().Add(u"Tirets", u"A,.5,-.25", u""));
        AddCircleAt(*block, {-5, 1}, false, 1.5);
        KxDbPolyline* polyline = NewPolyline(*block);
        for (const CGePoint& p : {CGePoint(0, 0), CGePoint(6, 0), CGePoint(6, 3)})
            polyline->AddVertex(p, 0, 0, 0);
        // A closed square bounding a hatch, which is not selected but must follow its boundary.
        KxDbPolyline* square = NewPolyline(*block);
        for (const CGePoint& p : {CGePoint(20, 20), CGePoint(30, 20), CGePoint(30, 30), CGePoint(20, 30)})
            square->AddVertex(p, 0, 0, 0);
        square->SetClosed(true);
        hatch = NewHatch(*block);
        ASSERT_TRUE(hatch->AddBoundaryEntity(*square));
        ASSERT_TRUE(hatch->SetPattern(1, 0, u"", u"0, 0,0, 0,1"));
        still = AddLinePts(*block, {50, 50}, {60, 55});
        // The starting display is built before the callback is registered, so this build is not
        // counted.
        drawing->RegenViews(nullptr);
        RegisterHostEvent<HostEvent::Regen>([](void*, void*, int percent) {
            // Counting at 0 percent alone keeps later progress reports of the same regeneration
            // from raising the count.
            if (percent == 0)
                ++WholeRegenerations();
        });
    }

    void SelectAllButTheHatchAndOneLine()
    {
        // The order matters: everything is selected first, then two entities are taken out. The
        // square stays selected while its hatch does not, so the hatch can follow only through its
        // boundary.
        block->SelectAll();
        block->SelectEnt(*hatch, false);
        block->SelectEnt(*still, false);
    }

    KxDbView* view = nullptr;
    CDispList* list = nullptr;
    KxDbHatch* hatch = nullptr;
    KxDbLine* still = nullptr;
};

TEST_F(MovedSelectionDisplayTest, TheDisplayFollowsAMoveOrATurnAsARegenerationWouldBuildIt)
{
    struct Case {
        const char* what;
        std::function<void(KxDbBlock&)> edit;
    };
    const Case cases[] = {
        {"move",
         [](KxDbBlock& b) {
             b.SelMove({3.25, -1.7}, false, false);
         }},
        {"turn",
         [](KxDbBlock& b) {
             b.SelRotate({2.3, 7.1}, false, false, 0.7);
         }},
        {"turn back past a half turn",
         [](KxDbBlock& b) {
             // The angle is in radians: 3.9 is more than pi (about 3.14), so the turn passes the
             // half circle, and its sign is opposite to that of the turn before.
             b.SelRotate({-1, 0}, false, false, -3.9);
         }},
        {"move inside a command",
         [](KxDbBlock& b) {
             // Nothing in this test sets the switch back, so a case added after this one would
             // start from whatever state this leaves.
             b.undoStepSwitch = 1;
             b.SelMove({-100.5, 0.3}, false, true);
         }},
    };
    const std::vector<std::string> before = Described(*list);
    // The cases build on one another: the drawing is not restored between them, so the turn starts
    // from the moved entities.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SelectAllButTheHatchAndOneLine();
        WholeRegenerations() = 0;
        c.edit(*block);
        EXPECT_EQ(WholeRegenerations(), 0) << "the views followed the selection without a whole regeneration";
        // The three descriptions must be taken before the regeneration below, which rebuilds the
        // same list and would otherwise be compared with itself.
        const std::vector<std::string> followed = Described(*list);
        const std::string extents = Described(list->Extents());
        const std::string content = Described(view->State().contentExtents);
        view->Regen(nullptr);
        EXPECT_EQ(followed, Described(*list));
        EXPECT_EQ(extents, Described(list->Extents()));
        EXPECT_EQ(content, Described(view->State().contentExtents));
    }
    // An edit that did nothing would also match a regeneration, so the final display is compared
    // with the one recorded before the first edit.
    EXPECT_NE(Described(*list), before) << "the selection did move";
}

} // namespace moved_selection_display_test
