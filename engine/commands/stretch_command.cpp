/*
 * Runs an interactive stretch as a small state machine held in step. Pairs of clicks mark windows,
 * and ApplyWindow records each one in the block's selection until a right click moves on to the
 * base point. The second point, typed text or a menu entry then yields a displacement, which
 * StretchBy applies to that selection before it ends the run. Start and Finish both empty the
 * selection, and snapHeld_ pairs the suspended snapping with a single resume.
 */
#include "commands/stretch_command.h"

#include "commands/builtin_commands.h"
#include "commands/command_guards.h"
#include "commands/window.h"
#include "database/block.h"
#include "database/view.h"
#include "display/selection_previews.h"
#include "display/view_drawing.h"
#include "foundation/engine_options.h"
#include "foundation/ge_rect.h"
#include "platform/gfx/canvas.h"
#include "platform/ui/menu.h"

namespace kx {

namespace stretch_command_detail {

enum Step : int { kFirstCorner = 1, kSecondCorner = 2, kBasePoint = 3, kSecondPoint = 4 };
constexpr int kShift = 1; // of the command's key flags
constexpr double kWindowPixels = 5;
constexpr double kPickPixels = 2;

// Initialising this constant registers the command during static initialisation, before any window
// can ask for it by id; the value itself carries nothing.
const bool kRegistered = [] {
    RegisterBuiltInCommand(KxCmd_STRETCH::kId, &MakeBuiltIn<KxCmd_STRETCH>);
    return true;
}();

} // namespace stretch_command_detail

KxCmd_STRETCH::KxCmd_STRETCH(std::u16string_view name, KxWindow& window) : KxCommand(name, kId, &window)
{
    usesObjectSnap = true;
}

bool KxCmd_STRETCH::Start(int)
{
    step = stretch_command_detail::kFirstCorner;
    KxDbBlock* block = GetBlock();
    // Entities picked before the command are dropped, so only windows drawn in this run decide
    // what moves.
    if (block && block->Selection().Count() > 0) {
        block->Unselect();
        if (KxWindow* window = Window())
            window->Redraw();
    }
    PromptLine(u"STRETCH_AREA");
    SuspendSnap();
    // Notes that a ResumeSnap is owed. The right click that ends the windows pays it, otherwise
    // Finish does.
    snapHeld_ = true;
    return true;
}

void KxCmd_STRETCH::Finish()
{
    if (KxDbBlock* block = GetBlock())
        block->Unselect();
    // Still set when the run ends during the windows. After the right click it is false, and a
    // second resume would unbalance the SuspendSnap in Start.
    if (snapHeld_)
        ResumeSnap();
    snapHeld_ = false;
    FinishRedraw();
}

void KxCmd_STRETCH::OnText(std::u16string_view text)
{
    using namespace stretch_command_detail;
    // With base point (10, 5), Enter stretches by 10 and 5. A base at the origin gives a zero
    // vector, so the command goes on waiting. Text typed during the window steps is ignored.
    if (step == kSecondPoint && text.empty())
        StretchBy(basePoint);
    else if (step == kBasePoint || step == kSecondPoint)
        OnTextAsPoint(text);
}

void KxCmd_STRETCH::ApplyWindow(const CGePoint& corner)
{
    KxWindow* window = Window();
    KxDbBlock* block = GetBlock();
    if (!window || !block)
        return;
    CGeRect rect;
    rect.SetFromPoints(firstCorner, corner);
    const bool remove = (keys & stretch_command_detail::kShift) != 0;
    {
        // PICKADD held on, so a window adds to what the earlier ones caught.
        OptionHeld pickAdd(CurrentOptions().pickAdd, true);
        window->SelectByRect(rect, true, remove);
    }
    // A Shift window only takes entities out of the selection, so it adds no rectangle to stretch.
    if (!remove)
        block->Selection().AddStretchRect(rect.x1, rect.y1, rect.x2, rect.y2);
    window->Redraw();
}

void KxCmd_STRETCH::OnLButtonDown(const CGePoint& point)
{
    using namespace stretch_command_detail;
    switch (step) {
    case kFirstCorner:
        firstCorner = point;
        step = kSecondCorner;
        if (KxWindow* window = Window())
            window->Redraw();
        break;
    case kSecondCorner:
        // A second click within the tolerance of the first, as in a double click, makes no window.
        // The step stays, so the next click can still set the corner.
        if (EqualPoints(point, firstCorner, kWindowPixels))
            break;
        ApplyWindow(point);
        // Back to the first corner, so windows can follow one another until a right click.
        step = kFirstCorner;
        break;
    case kBasePoint:
        basePoint = point;
        if (KxWindow* window = Window()) {
            window->SetRubberBase(&point);
            window->ShowBackBuffer();
        }
        step = kSecondPoint;
        PromptLine(u"STRETCH_PT1");
        break;
    case kSecondPoint:
        // A click almost on the base point is not taken as a displacement; the prompt is repeated
        // and the step stays.
        if (!EqualPoints(point, basePoint, kPickPixels))
            StretchBy({point.x - basePoint.x, point.y - basePoint.y});
        PromptLine(u"STRETCH_PT1");
        break;
    default:
        break;
    }
}

void KxCmd_STRETCH::StretchBy(const CGePoint& vector)
{
    if (vector.x == 0 && vector.y == 0)
        return;
    // The stretch works on the selection, which Finish empties, so it has to come before the run
    // is ended.
    if (KxDbBlock* block = GetBlock())
        block->SelStretch(vector);
    if (KxWindow* window = Window())
        window->Redraw();
    Cancel();
}

void KxCmd_STRETCH::OnRButtonDown(const CGePoint&)
{
    using namespace stretch_command_detail;
    // This also works with one corner set: the half-drawn window is dropped, since only
    // ApplyWindow records one.
    if (step == kFirstCorner || step == kSecondCorner) {
        step = kBasePoint;
        PromptLine(u"STRETCH_PT0");
        ResumeSnap();
        snapHeld_ = false;
        if (KxWindow* window = Window())
            window->Redraw();
        return;
    }
    enum : int { kOffset = 1, kInput = 2 };
    platform::Menu* menu = platform::CreatePopupMenu();
    // An offset replaces both points, so it is offered only while no base point is set. Entering
    // (3, 4) stretches by 3 and 4 at once.
    if (step == kBasePoint)
        AppendEntry(menu, kOffset, u"MOVE_MENU_OFFSET");
    AppendInputEntries(menu, kInput);
    CGePoint vector;
    switch (TrackMenu(menu)) {
    case kOffset:
        if (AskCoordinate(CGePoint(), vector))
            StretchBy(vector);
        break;
    case kInput:
        InputCoordinateAsClick();
        break;
    default:
        break;
    }
}

void KxCmd_STRETCH::DrawPreview(platform::Canvas& dc, int, const CGePoint& point)
{
    using namespace stretch_command_detail;
    KxDbView* view = GetView();
    KxDbBlock* block = GetBlock();
    if (step == kFirstCorner || step == kSecondCorner) {
        if (step == kSecondCorner && view) {
            dc.SelectPen({platform::PenStyle::Dot, 1, previewColor});
            dc.SetBackgroundMode(platform::BackgroundMode::Transparent);
            DrawViewRect(view->State(), &dc, firstCorner.x, firstCorner.y, point.x, point.y);
        }
        Prompt(u"STRETCH_AREA");
        return;
    }
    Prompt(step == kBasePoint ? u"STRETCH_CUR_PT0" : u"STRETCH_CUR_PT1");
    if (step != kSecondPoint || !view || !block)
        return;
    DrawRubberLine(dc, basePoint, point);
    // The same tolerance as in OnLButtonDown, so a displacement that a click would refuse is not
    // previewed either.
    if (!EqualPoints(point, basePoint, kPickPixels))
        PreviewSelStretch(*block, {point.x - basePoint.x, point.y - basePoint.y}, dc, view->State());
}

} // namespace kx
