/*
 * Builds a leader from two clicks and a text, with textFirst deciding whether the first click sets
 * the text point or the arrowhead. OnLButtonDown writes each click into the shape through Reshape;
 * the second click opens the text dialog, and the shape is completed only if a text was taken,
 * otherwise the command is cancelled. The first click is kept in first_, both for the preview and
 * for passing over a second click on the same spot.
 */
#include "commands/leader_command.h"

#include "commands/builtin_commands.h"
#include "commands/text_dialog_hook.h"
#include "commands/window.h"
#include "database/dim_style.h"
#include "database/view.h"
#include "display/view_drawing.h"
#include "entities/entity_creation.h"
#include "entities/leader.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_transform.h"
#include "foundation/lang_tables.h"
#include "platform/gfx/canvas.h"
#include "platform/ui/menu.h"

#include <cmath>

namespace kx {

namespace leader_command_detail {

constexpr int kTextFirst = 4;
constexpr int kArrowFirst = 5;
constexpr size_t kTextCapacity = 4096;
constexpr double kArrowHalfWidth = 0.1667;

const bool kRegistered = [] {
    RegisterBuiltInCommand(KxCmd_LEADER::kId, &MakeBuiltIn<KxCmd_LEADER>);
    return true;
}();

} // namespace leader_command_detail

KxDbEntity* KxCmd_LEADER::NewShape(KxDbBlock& block)
{
    KxDbLeader* leader = NewLeader(block);
    if (leader) {
        // The current style has to be taken before it can be read back for its text height, which
        // becomes the landing distance. Without a style the leader keeps the distance it was made
        // with.
        TakeCurrentDimStyle(*leader);
        if (const KxDbDimStyle* style = leader->DimStyle())
            leader->SetLandingDistance(style->values.textHeight);
    }
    return leader;
}

KxDbLeader& KxCmd_LEADER::Leader() const
{
    // The cast relies on NewShape making nothing but leaders, and a shape must exist before the
    // call.
    return *static_cast<KxDbLeader*>(Shape());
}

bool KxCmd_LEADER::Start(int)
{
    if (!StartShape())
        return false;
    SetStep(kFirstPlace, StepPrompt());
    return true;
}

// One comparison covers all four cases: in the second step with the arrow first, false equals
// false, so the text point is asked for.
const char16_t* KxCmd_LEADER::StepPrompt() const
{
    // The first step asks for the first point of the chosen order, the second for the other.
    return (step == kFirstPlace) == textFirst ? u"LDR_TEXTPT" : u"LDR_PT0";
}

void KxCmd_LEADER::OnLButtonDown(const CGePoint& point)
{
    if (step == kFirstPlace) {
        first_ = point;
        Reshape([&] {
            if (textFirst)
                Leader().SetTextPoint(point);
            else
                Leader().SetOrigin(point);
        });
        SetStep(kSecondPlace, textFirst ? u"LDR_PT0" : u"LDR_TEXTPT");
    } else if (step == kSecondPlace && !SamePicked(point, first_)) {
        // A second click on the first point never gets here and leaves the step as it was, since
        // the two points would give the leader no length.
        Reshape([&] {
            if (textFirst)
                Leader().SetOrigin(point);
            else
                Leader().SetTextPoint(point);
        });
        if (EnterText())
            Complete();
        else
            Cancel();
    }
    Redraw();
}

bool KxCmd_LEADER::EnterText()
{
    std::u16string text = lastText;
    if (!KxDialogSlot<KxMultiLineTextDialog>::Ask(leader_command_detail::kTextCapacity, GetLangText(u"MTEXT_INPUT"),
                                                  text, Window() ? Window()->Hwnd() : nullptr, true))
        return false;
    // Stored even when empty, so confirming an emptied box also clears what the next dialog
    // offers, while cancelling keeps the old text.
    lastText = text;
    if (text.empty())
        return false;
    // SetText may refuse the text; its answer leaves the lambda through this variable and decides
    // between completing and cancelling.
    bool taken = false;
    Reshape([&] { taken = Leader().SetText(text); });
    return taken;
}

void KxCmd_LEADER::OnRButtonDown(const CGePoint&)
{
    using namespace leader_command_detail;
    platform::Menu* menu = platform::CreatePopupMenu();
    platform::AppendMenuItem(menu, kMenuCancel, GetLangText(u"ENT_MENU_CANCEL"));
    platform::AppendMenuSeparator(menu);
    // The order can be switched only before the first click, because afterwards one of the two
    // points is already set.
    if (step == kFirstPlace) {
        platform::AppendMenuItem(menu, kArrowFirst, GetLangText(u"LDR_MENU_FPT0"),
                                 textFirst ? 0 : platform::menu_flag::Checked);
        platform::AppendMenuItem(menu, kTextFirst, GetLangText(u"LDR_MENU_FTEXT"),
                                 textFirst ? platform::menu_flag::Checked : 0);
        platform::AppendMenuSeparator(menu);
    }
    platform::AppendMenuItem(menu, kMenuInput, GetLangText(u"ENT_MENU_INPUT"));
    AppendSnapSubmenu(menu);
    RunMenu(menu);
}

void KxCmd_LEADER::OnOwnEntry(int entry)
{
    using namespace leader_command_detail;
    if (entry != kTextFirst && entry != kArrowFirst)
        return;
    textFirst = entry == kTextFirst;
    // The pending question depends on the order just chosen, so it is put again.
    PromptLine(StepPrompt());
}

void KxCmd_LEADER::PreviewStep(platform::Canvas& dc, const CGePoint& cursor)
{
    if (step != kSecondPlace)
        return;
    if (textFirst)
        DrawArrow(dc, cursor, first_);
    else
        DrawArrow(dc, first_, cursor);
}

void KxCmd_LEADER::DrawArrow(platform::Canvas& dc, const CGePoint& arrowhead, const CGePoint& text)
{
    KxDbView* view = GetView();
    const double length = arrowhead.DistanceTo(text);
    // Two equal points give no direction to lay the arrowhead along.
    if (!view || length <= 0)
        return;
    const KxDbDimStyle* style = Leader().DimStyle();
    const double size = style ? style->values.arrowSize : 0;
    dc.SelectPen({platform::PenStyle::Solid, 1, previewColor});
    KxViewState& state = view->State();
    // An arrowhead longer than the whole leader would reach past the text point, so the plain line
    // is drawn alone.
    if (size > length) {
        DrawViewRubberBand(state, dc, arrowhead, text);
        return;
    }
    // Measured from the arrowhead towards the text, so base lies one arrow size along the line.
    // The line starts there and leaves the triangle empty.
    const double direction = AngleFromPoints(text, arrowhead);
    CGePoint base, left, right;
    GetPolarPoint(arrowhead, direction, size, base);
    DrawViewRubberBand(state, dc, base, text);
    // An arrow size of 3 gives a half width of about 0.5, so the head is about a third as wide as
    // it is long.
    const double halfWidth = size * leader_command_detail::kArrowHalfWidth;
    GetPolarPoint(base, direction + M_PI / 2, halfWidth, left);
    GetPolarPoint(base, direction - M_PI / 2, halfWidth, right);
    const CGePoint triangle[] = {arrowhead, left, right};
    DrawViewPolyline(state, dc, triangle, true);
}

} // namespace kx
