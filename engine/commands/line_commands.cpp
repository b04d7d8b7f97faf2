/*
 * Turns clicks into committed line and Bezier entities. Each click moves the step between first
 * and next point, with last_ holding the point the next segment begins at. MakeSegment does the
 * adding for both commands, and when it returns false the callers keep their step and points, so
 * the user can simply click again. In double tangent mode clicks pick circles or arcs instead, and
 * the sides picked choose which common tangent is drawn. That mode replaces the view's snap
 * settings, so leaving it or finishing the command has to put them back.
 */
#include "commands/line_commands.h"

#include "commands/builtin_commands.h"
#include "commands/picked_circle.h"
#include "database/block.h"
#include "database/entity.h"
#include "database/view.h"
#include "entities/arc.h"
#include "entities/bezier.h"
#include "entities/circle.h"
#include "entities/entity_creation.h"
#include "entities/line.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_circle.h"
#include "foundation/ge_crossing.h"
#include "platform/ui/menu.h"

namespace kx {

namespace line_commands_detail {

constexpr uint32_t kSnapNear = 16;
constexpr int kExit = 1;
constexpr int kInput = 3;
// An entry minus this base is the mode, so the modes must stay consecutive from 0: entry 6 gives 6
// - 4 = 2, double tangent.
constexpr int kSerialEntry = 4; // 4 to 6: the three modes

// The segment from a to b as a line or a Bezier curve, made part of the drawing; none when b lies
// within two pixels of a.
bool MakeSegment(KxCommand& command, const CGePoint& a, const CGePoint& b, bool bezier)
{
    KxDbBlock* block = command.GetBlock();
    // The tolerance is in pixels, so a gap refused when zoomed out can be accepted after zooming
    // in.
    if (!block || command.EqualPoints(a, b, 2))
        return false;
    KxDbEntity* made = bezier ? static_cast<KxDbEntity*>(AddBezier(*block, a, b, 0, 0))
                              : static_cast<KxDbEntity*>(AddLinePts(*block, a, b));
    if (!made)
        return false;
    command.CommitEntity(*made);
    command.SetLastSegment(b, AngleFromPoints(b, a));
    return true;
}

bool IsLeft(const CGeLine& centres, const CGePoint& p)
{
    return ClassifyPointToSegment(centres, p) == kGeLeft;
}

// The common tangent whose touching points lie on the sides of the line of centres that the two
// picks ask for: both left or both right for an outer tangent, across for an inner one.
bool TangentForPicks(const CGeCircle& first, const CGeCircle& second, const CGePoint& pick1, const CGePoint& pick2,
                     CGePoint& start, CGePoint& end)
{
    const CGeLine centres(first.center, second.center);
    // Sides are taken looking from the first centre to the second. With centres (0,0) and (10,0),
    // two picks above the axis are both left and ask for the upper outer tangent; one above and
    // one below ask for an inner tangent.
    const bool left1 = IsLeft(centres, pick1);
    const int side2 = ClassifyPointToSegment(centres, pick2);
    if (side2 != kGeLeft && side2 != kGeRight)
        return false;
    const bool left2 = side2 == kGeLeft;
    // Two circles have at most four common tangents with two touching points each, hence 8.
    CGePoint points[8];
    int count = 0;
    // Asked with the second circle as the first argument, each pair starts on the first circle.
    if (!CircleCommonTangents(second, first, points, count))
        return false;
    for (int k = 0; k + 1 < count; k += 2) {
        // Overlapping circles have no inner tangents, so picks on opposite sides then match no
        // pair and the result is false.
        if (IsLeft(centres, points[k]) == left1 && IsLeft(centres, points[k + 1]) == left2) {
            start = points[k];
            end = points[k + 1];
            return true;
        }
    }
    return false;
}

// The initialiser runs for its side effect, registering both commands during static
// initialisation; the value itself carries nothing.
const bool kRegistered = [] {
    RegisterBuiltInCommand(KxCmd_LINE::kId, &MakeBuiltIn<KxCmd_LINE>);
    RegisterBuiltInCommand(KxCmd_BEZIER::kId, &MakeBuiltIn<KxCmd_BEZIER>);
    return true;
}();

} // namespace line_commands_detail

bool KxCmd_LINE::Start(int param)
{
    if (param >= 1 && param <= 3)
        mode = param - 1;
    // Cleared before the snap is forced, because ForceNearSnap does nothing while the flag is set.
    snapForced_ = false;
    if (mode == kDoubleTangent)
        ForceNearSnap();
    first_ = nullptr;
    step = kLineFirstPoint;
    PromptLine(StepKey());
    return true;
}

void KxCmd_LINE::Finish()
{
    RestoreUserSnap();
}

void KxCmd_LINE::ForceNearSnap()
{
    KxDbView* view = GetView();
    // Choosing double tangent again from the menu while already in it comes here a second time;
    // without this test the forced snap would be saved over the user's own.
    if (snapForced_ || !view)
        return;
    KxSnap& snap = view->State().snap;
    savedSnapModes_ = snap.modes;
    savedSnapOn_ = snap.IsActive();
    // The whole mask is replaced, not extended, so the user's other snap modes cannot pull a pick
    // away while this mode lasts.
    snap.modes = line_commands_detail::kSnapNear;
    snap.SetOn(true);
    snapForced_ = true;
}

void KxCmd_LINE::RestoreUserSnap()
{
    KxDbView* view = GetView();
    // Without a forced snap there is nothing saved to put back, so Finish can call this in
    // whatever mode the run ends.
    if (!snapForced_ || !view)
        return;
    KxSnap& snap = view->State().snap;
    snap.modes = savedSnapModes_;
    snap.SetOn(savedSnapOn_);
    snapForced_ = false;
}

const char16_t* KxCmd_LINE::StepKey() const
{
    if (mode == kDoubleTangent)
        return step == kLineFirstPoint ? u"LINE_TANG_1" : u"LINE_TANG_2";
    if (step == kLineFirstPoint)
        return u"LINE_POINT_1";
    return mode == kSeparate ? u"LINE_POINT_2" : u"LINE_POINT_NEXT";
}

void KxCmd_LINE::EnterMode(int newMode)
{
    if (newMode == kDoubleTangent)
        ForceNearSnap();
    else
        RestoreUserSnap();
    // Changing mode drops a half-made segment: the next click is a first point again, even when
    // the same mode is chosen.
    mode = newMode;
    first_ = nullptr;
    step = kLineFirstPoint;
    PromptLine(StepKey());
}

void KxCmd_LINE::OnLButtonDown(const CGePoint& point)
{
    if (mode == kDoubleTangent) {
        PickTangentEntity(point);
        return;
    }
    if (step == kLineNextPoint) {
        if (!line_commands_detail::MakeSegment(*this, last_, point, false))
            return;
        // A separate line goes back to its first point, while a serial one stays at the next
        // point, so the end just clicked starts the following segment.
        if (mode == kSeparate)
            step = kLineFirstPoint;
    } else {
        step = kLineNextPoint;
    }
    last_ = point;
    SetRubberBase(&point);
    PromptLine(StepKey());
}

void KxCmd_LINE::PickTangentEntity(const CGePoint& point)
{
    using namespace line_commands_detail;
    KxDbEntity* picked = PickAt(point);
    CGeCircle circle;
    if (step == kLineFirstPoint) {
        // A pick that hits no circle or arc leaves the step alone and repeats the prompt. The
        // clicked point is kept with the entity because its side of the line of centres later
        // selects the tangent.
        if (CircleOf(picked, circle)) {
            first_ = picked;
            last_ = point;
            SetRubberBase(&point);
            step = kLineNextPoint;
        }
        PromptLine(StepKey());
        return;
    }
    CGeCircle firstCircle;
    CGePoint start;
    CGePoint end;
    // The tests run left to right and MakeSegment comes last, so nothing is added until two
    // different circles and a fitting tangent are found. On failure the first pick stays, and only
    // the second has to be repeated.
    if (picked != first_ && CircleOf(picked, circle) && CircleOf(first_, firstCircle) &&
        TangentForPicks(firstCircle, circle, last_, point, start, end) && MakeSegment(*this, start, end, false)) {
        first_ = nullptr;
        step = kLineFirstPoint;
        SetRubberBase(nullptr);
    }
    PromptLine(StepKey());
}

void KxCmd_LINE::OnRButtonDown(const CGePoint&)
{
    using namespace line_commands_detail;
    platform::Menu* menu = platform::CreatePopupMenu();
    AppendEntry(menu, kExit, u"ENT_MENU_EXIT");
    platform::AppendMenuSeparator(menu);
    const char16_t* entryKeys[] = {u"LINE_MENU_SERIAL", u"LINE_MENU_SEPARATE", u"LINE_MENU_DBLTANG"};
    for (int m = kSerial; m <= kDoubleTangent; ++m)
        AppendEntry(menu, kSerialEntry + m, entryKeys[m], m == mode);
    // Double tangent clicks have to hit an entity, so typed coordinates are offered only in the
    // other two modes.
    if (mode != kDoubleTangent)
        AppendInputEntries(menu, kInput);
    const int choice = TrackMenu(menu);
    if (choice == kExit)
        Cancel();
    else if (choice >= kSerialEntry && choice <= kSerialEntry + kDoubleTangent)
        EnterMode(choice - kSerialEntry);
    else if (choice == kInput)
        InputCoordinateAsClick();
}

void KxCmd_LINE::DrawPreview(platform::Canvas& dc, int, const CGePoint& point)
{
    Prompt(StepKey());
    if (step == kLineNextPoint)
        DrawRubberLine(dc, last_, point);
}

bool KxCmd_BEZIER::Start(int)
{
    SetStep(kLineFirstPoint, u"LINE_POINT_1");
    return true;
}

void KxCmd_BEZIER::OnLButtonDown(const CGePoint& point)
{
    // The first click only sets the start. A refused segment returns before last_ changes, so the
    // chain goes on from its old end.
    if (step == kLineNextPoint && !line_commands_detail::MakeSegment(*this, last_, point, true))
        return;
    step = kLineNextPoint;
    last_ = point;
    SetRubberBase(&point);
    PromptLine(u"LINE_POINT_NEXT");
}

void KxCmd_BEZIER::OnRButtonDown(const CGePoint&)
{
    using namespace line_commands_detail;
    platform::Menu* menu = platform::CreatePopupMenu();
    AppendEntry(menu, kExit, u"ENT_MENU_EXIT");
    AppendInputEntries(menu, kInput);
    const int choice = TrackMenu(menu);
    if (choice == kExit)
        Cancel();
    else if (choice == kInput)
        InputCoordinateAsClick();
}

void KxCmd_BEZIER::DrawPreview(platform::Canvas& dc, int, const CGePoint& point)
{
    Prompt(step == kLineFirstPoint ? u"LINE_POINT_1" : u"LINE_POINT_NEXT");
    if (step == kLineNextPoint)
        DrawRubberLine(dc, last_, point);
}

} // namespace kx
