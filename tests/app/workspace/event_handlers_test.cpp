// The program's handlers of the engine's events, while a command builds an entity vertex by vertex
// outside any long work: every vertex raises its events, which must each cost the same small work.
#include "app/shell_fixture.h"

#include "app/current_view.h"
#include "app/model/line_entities.h"
#include "app/view/open_drawings.h"
#include "platform/ui/window_state.h"

#include <gtest/gtest.h>

namespace event_handlers_test {

using EventHandlers = shell_test::MainFormTest;

// The layer panel shows the current layer on the status bar at every change of the drawing: the bar
// is painted again only when its text changes, not at each of a polyline's vertices.
TEST_F(EventHandlers, APolylineBuiltVertexByVertexPaintsTheStatusBarOnlyWhenItsTextChanges)
{
    const platform::ui_detail::WindowObject* bar = platform::ui_detail::FindWindow(CurrentView()->statusBar->Handle());
    ASSERT_NE(bar, nullptr);
    cPline polyline;
    ASSERT_NE(polyline.AddToBlock(CurrentView()->GetFirstBlock(), 0, 0, 0), nullptr);
    polyline.AddVertex(nullptr, 0, 0, 5);
    const std::uint32_t paintsBefore = bar->paintsBegun;
    constexpr int kVertices = 200;
    for (int v = 1; v <= kVertices; ++v)
        polyline.AddVertex(nullptr, v, v % 2, 5);
    EXPECT_EQ(polyline.GetVertexCount(), kVertices + 1);
    EXPECT_EQ(bar->paintsBegun, paintsBefore) << "three events a vertex, the same text each time";
}

} // namespace event_handlers_test
