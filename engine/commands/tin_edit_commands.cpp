/*
 * Edits a TIN's triangles by repeated clicks. KxCmdTinEdit holds the loop: Start enters the pick
 * step, each left click goes to the derived command's EditAt, and the prompt returns for another
 * pick until the run is cancelled. The derived commands only find the edge or triangle at the
 * click and pass it to the function that changes the TIN.
 */
#include "commands/tin_edit_commands.h"

#include "commands/builtin_commands.h"
#include "commands/window.h"
#include "database/drawing.h"
#include "database/view.h"
#include "terrain/disp_tin.h"
#include "terrain/tin_entity.h"
#include "terrain/tin_undo.h"

namespace kx {

namespace tin_edit_commands_detail {

constexpr int kPickStep = 1;

const bool kRegistered = [] {
    RegisterBuiltInCommand(KxCmd_TINSWAPTR::kId, &MakeBuiltIn<KxCmd_TINSWAPTR>);
    RegisterBuiltInCommand(KxCmd_TINDELTR::kId, &MakeBuiltIn<KxCmd_TINDELTR>);
    return true;
}();

// While a triangle is picked, a click inside it, not only near an edge, hits the TIN.
class InteriorPick {
public:
    // The flag is shared state, and the destructor sets it to false instead of its former value,
    // so two of these objects must not nest.
    InteriorPick() { TinPickState().interior = true; }
    ~InteriorPick() { TinPickState().interior = false; }
    InteriorPick(const InteriorPick&) = delete;
    InteriorPick& operator=(const InteriorPick&) = delete;
};

} // namespace tin_edit_commands_detail

KxCmdTinEdit::KxCmdTinEdit(std::u16string_view name, int commandId, KxWindow& window, const char16_t* promptKey)
    : KxCmdPickEdit(name, commandId, &window),
      promptKey_(promptKey)
{
}

bool KxCmdTinEdit::Start(int)
{
    BeginPickEdit(KeepsCrossHair());
    step = tin_edit_commands_detail::kPickStep;
    PromptLine(promptKey_);
    return true;
}

KxDbTIN* KxCmdTinEdit::PickTin() const
{
    KxDbEntity* picked = PickAtCursor();
    // The type is tested first because static_cast checks nothing; another kind of entity counts
    // as no pick.
    return picked && picked->GetType() == kEntTin ? static_cast<KxDbTIN*>(picked) : nullptr;
}

void KxCmdTinEdit::OnLButtonDown(const CGePoint& point)
{
    if (step != tin_edit_commands_detail::kPickStep)
        return;
    // A miss or a refused edit skips the regeneration and merely prompts again.
    if (EditAt(point)) {
        if (KxDbDrawing* drawing = GetDrawing())
            drawing->RegenViews(nullptr);
        if (KxWindow* window = Window())
            window->Redraw();
    }
    PromptLine(promptKey_);
}

void KxCmdTinEdit::OnRButtonDown(const CGePoint&)
{
    if (step != tin_edit_commands_detail::kPickStep)
        return;
    // The snap result is kept in the view, not in the command, so it is cleared before the run
    // ends.
    if (KxDbView* view = GetView())
        view->State().snap.ClearResult();
    Cancel();
}

void KxCmdTinEdit::DrawPreview(platform::Canvas& dc, int, const CGePoint& point)
{
    if (step == tin_edit_commands_detail::kPickStep)
        DrawPickBox(dc, point);
    Prompt(promptKey_);
}

KxCmd_TINSWAPTR::KxCmd_TINSWAPTR(std::u16string_view name, KxWindow& window)
    : KxCmdTinEdit(name, kId, window, u"SWAPTINTR_SEL_EDGE")
{
}

bool KxCmd_TINSWAPTR::EditAt(const CGePoint& point)
{
    KxDbTIN* tin = PickTin();
    KxDbView* view = GetView();
    if (!tin || !view)
        return false;
    const double half = view->State().GetPickTolerance();
    CGeRect square;
    // The search square reaches one tolerance each way: a click at (10, 20) with half 0.5 covers
    // 9.5 to 10.5 and 19.5 to 20.5.
    square.Set(point.x - half, point.y - half, point.x + half, point.y + half);
    CTinPoint* edgeStart = nullptr;
    CTinPoint* edgeEnd = nullptr;
    CTinTrian* first = nullptr;
    CTinTrian* second = nullptr;
    // Swapping a diagonal takes the two triangles that share the edge; an edge with a triangle on
    // one side only leaves second null and is refused.
    return tin->model.FindEdgeTrians(square, &edgeStart, &edgeEnd, &first, &second) && second &&
        SwapTinDiagonal(*tin, first, second);
}

KxCmd_TINDELTR::KxCmd_TINDELTR(std::u16string_view name, KxWindow& window)
    : KxCmdTinEdit(name, kId, window, u"DELTINTR_SEL_TRIAN")
{
}

bool KxCmd_TINDELTR::EditAt(const CGePoint& point)
{
    // Must come before PickTin, which would otherwise miss a click far from the edges.
    tin_edit_commands_detail::InteriorPick interior;
    KxDbTIN* tin = PickTin();
    return tin && DeleteTinTriangle(*tin, tin->model.TrianAtPoint(point.x, point.y));
}

} // namespace kx
