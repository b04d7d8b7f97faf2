/*
 * Builds an angular dimension click by click, as a machine of steps over one shape that exists
 * from the start. A click is checked against an earlier point, stored, written into the shape, and
 * then the step moves on. The stored points serve those checks and the rubber lines, while the
 * shape carries the definition itself. Two forms share the side-point steps and the arc step, and
 * centreForm decides what a shared step means. The form may change only before the first click,
 * because the later steps rely on points taken under it.
 */
#include "commands/angular_dimension_command.h"

#include "commands/builtin_commands.h"
#include "entities/dim_angular.h"
#include "entities/entity_creation.h"
#include "foundation/lang_tables.h"
#include "platform/ui/menu.h"

namespace kx {

namespace angular_dimension_command_detail {

// These ids share one menu with kMenuCancel and kMenuInput, so they must stay distinct from them.
constexpr int kCentreForm = 5;
constexpr int kTwoLineForm = 6;

// Initialising this constant is what registers the command; its value is not read here.
const bool kRegistered = [] {
    RegisterBuiltInCommand(KxCmd_DIMANG::kId, &MakeBuiltIn<KxCmd_DIMANG>);
    return true;
}();

} // namespace angular_dimension_command_detail

KxDbEntity* KxCmd_DIMANG::NewShape(KxDbBlock& block)
{
    return Styled(NewDimAng(block));
}

// Dereferences the shape without a test, so it may be called only after StartShape has succeeded.
KxDbDimAng& KxCmd_DIMANG::Dim() const
{
    return *static_cast<KxDbDimAng*>(Shape());
}

bool KxCmd_DIMANG::Start(int)
{
    if (!StartShape())
        return false;
    // Needs the shape made just above, since it writes the form into it. centreForm still holds
    // the choice of the last run.
    BeginForm(centreForm);
    return true;
}

void KxCmd_DIMANG::BeginForm(bool centre)
{
    centreForm = centre;
    Reshape([&] { Dim().SetFourPointForm(!centre); });
    SetStep(centre ? kCentreStep : kFirstLineStart, centre ? u"DIMANG_CPT" : u"DIMANG_LPT11");
}

const char16_t* KxCmd_DIMANG::StepPrompt() const
{
    return StepPrompt(step);
}

// Takes the step as an argument because Advance needs the prompt of the step it is about to enter,
// not of the current one.
const char16_t* KxCmd_DIMANG::StepPrompt(int of) const
{
    switch (of) {
    case kCentreStep:
        return u"DIMANG_CPT";
    case kFirstLineStart:
        return u"DIMANG_LPT11";
    case kSecondLineStart:
        return u"DIMANG_LPT21";
    case kFirstSidePoint:
        return centreForm ? u"DIMANG_DPT1" : u"DIMANG_LPT12";
    case kSecondSidePoint:
        return centreForm ? u"DIMANG_DPT2" : u"DIMANG_LPT22";
    default:
        return u"DIMANG_APT";
    }
}

void KxCmd_DIMANG::Advance(int next)
{
    SetStep(next, StepPrompt(next));
}

// The step numbers do not give the order. The centre form goes 1, 4, 5, 6 and the two-line form 2,
// 4, 3, 5, 6. A click on the point just used returns early, and the step keeps waiting.
void KxCmd_DIMANG::OnLButtonDown(const CGePoint& point)
{
    KxDbDimAng& dim = Dim();
    switch (step) {
    case kCentreStep:
        centre_ = point;
        Reshape([&] { dim.SetCenter(point); });
        Advance(kFirstSidePoint);
        break;
    case kFirstLineStart:
        line1First_ = point;
        Reshape([&] { dim.SetDefPoint3(point); });
        Advance(kFirstSidePoint);
        break;
    case kFirstSidePoint:
        // The first side point closes a line from the centre or from the first line's start, and
        // two equal points would give that line no direction.
        if (SamePicked(point, centreForm ? centre_ : line1First_))
            return;
        firstPoint_ = point;
        Reshape([&] { dim.SetDefPoint1(point); });
        Advance(centreForm ? kSecondSidePoint : kSecondLineStart);
        break;
    case kSecondLineStart:
        if (SamePicked(point, firstPoint_))
            return;
        line2First_ = point;
        Reshape([&] { dim.SetDefPoint4(point); });
        Advance(kSecondSidePoint);
        break;
    case kSecondSidePoint:
        if (SamePicked(point, centreForm ? firstPoint_ : line2First_))
            return;
        secondPoint_ = point;
        Reshape([&] { dim.SetDefPoint2(point); });
        Advance(kArcPlace);
        break;
    case kArcPlace:
        if (SamePicked(point, secondPoint_))
            return;
        // The geometry is worked out after the arc point is set, because that point decides which
        // angle is measured.
        Reshape([&] {
            dim.SetArcPoint(point);
            dim.UpdateGeometry();
        });
        Complete();
        break;
    default:
        return;
    }
    Redraw();
}

void KxCmd_DIMANG::OnRButtonDown(const CGePoint&)
{
    using namespace angular_dimension_command_detail;
    platform::Menu* menu = platform::CreatePopupMenu();
    platform::AppendMenuItem(menu, kMenuCancel, GetLangText(u"ENT_MENU_CANCEL"));
    platform::AppendMenuSeparator(menu);
    // The forms are offered only while no point has been taken, so no point of one form is carried
    // into the other.
    if (step == kCentreStep || step == kFirstLineStart) {
        platform::AppendMenuItem(menu, kCentreForm, GetLangText(u"DIMANG_MENU_CENTER"),
                                 centreForm ? platform::menu_flag::Checked : 0);
        platform::AppendMenuItem(menu, kTwoLineForm, GetLangText(u"DIMANG_MENU_4PT"),
                                 centreForm ? 0 : platform::menu_flag::Checked);
        platform::AppendMenuSeparator(menu);
    }
    platform::AppendMenuItem(menu, kMenuInput, GetLangText(u"ENT_MENU_INPUT"));
    AppendSnapSubmenu(menu);
    RunMenu(menu);
}

void KxCmd_DIMANG::OnOwnEntry(int entry)
{
    using namespace angular_dimension_command_detail;
    // Choosing the form already in force just begins its first step again.
    if (entry == kCentreForm || entry == kTwoLineForm)
        BeginForm(entry == kCentreForm);
}

void KxCmd_DIMANG::PreviewStep(platform::Canvas& dc, const CGePoint& cursor)
{
    switch (step) {
    // The first line is finished and the second has no start yet, so nothing is drawn to the
    // cursor.
    case kSecondLineStart:
        DrawRubberLine(dc, line1First_, firstPoint_);
        break;
    case kFirstSidePoint:
        DrawRubberLine(dc, centreForm ? centre_ : line1First_, cursor);
        break;
    case kSecondSidePoint:
        if (centreForm) {
            DrawRubberLine(dc, centre_, firstPoint_);
            DrawRubberLine(dc, centre_, cursor);
        } else {
            DrawRubberLine(dc, line1First_, firstPoint_);
            DrawRubberLine(dc, line2First_, cursor);
        }
        break;
    case kArcPlace:
        if (SamePicked(cursor, secondPoint_))
            break;
        // The preview writes the cursor into the real shape. That does no harm, as the final click
        // sets the arc point again before the shape is completed.
        Reshape([&] {
            Dim().SetArcPoint(cursor);
            Dim().UpdateGeometry();
        });
        DrawShape(dc);
        break;
    default:
        break;
    }
}

} // namespace kx
