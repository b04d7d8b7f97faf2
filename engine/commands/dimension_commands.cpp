/*
 * Builds linear and ordinate dimensions by changing one shape from click to click. Start creates
 * it, each accepted click sets a point on it inside Reshape and moves the step on, and the last
 * click completes it. Between clicks the preview moves the text point to the cursor. DIMROT and
 * DIMORD also let the cursor choose the direction, which they keep in rotation and xType for later
 * steps. The right-button menu handles the shared entries itself and passes others to the derived
 * command.
 */
#include "commands/dimension_commands.h"

#include "commands/builtin_commands.h"
#include "commands/window.h"
#include "entities/dim_linear.h"
#include "entities/dim_ordinate.h"
#include "entities/entity_creation.h"
#include "foundation/engine_context.h"
#include "foundation/lang_tables.h"
#include "platform/ui/menu.h"

#include <cmath>
#include <string>

namespace kx {

namespace dimension_commands_detail {

// Has to differ from the ids RunMenu handles itself, or the choice would not reach OnOwnEntry.
constexpr int kRotationAngle = 4;
constexpr double kSnapToHalfTextHeight = -1;

// The rotation angle last typed, common to the drawing windows.
struct DimRotAngleText {
    std::u16string text;
};

bool Between(double value, double a, double b)
{
    // The bounds may come in either order and count as inside: 3 lies between 5 and 1, and so does
    // 5.
    return std::fmin(a, b) <= value && value <= std::fmax(a, b);
}

const bool kRegistered = [] {
    RegisterBuiltInCommand(KxCmd_DIMROT::kId, &MakeBuiltIn<KxCmd_DIMROT>);
    RegisterBuiltInCommand(KxCmd_DIMALI::kId, &MakeBuiltIn<KxCmd_DIMALI>);
    RegisterBuiltInCommand(KxCmd_DIMORD::kId, &MakeBuiltIn<KxCmd_DIMORD>);
    return true;
}();

} // namespace dimension_commands_detail

// ---- Shared ----

void KxCmdDimension::OnRButtonDown(const CGePoint&)
{
    platform::Menu* menu = platform::CreatePopupMenu();
    platform::AppendMenuItem(menu, kMenuCancel, GetLangText(u"ENT_MENU_CANCEL"));
    AppendInputEntries(menu, kMenuInput);
    AppendOwnEntries(menu);
    RunMenu(menu);
}

void KxCmdDimension::RunMenu(platform::Menu* menu)
{
    switch (const int choice = TrackMenu(menu)) {
    case kMenuCancel:
        Cancel();
        break;
    case kMenuInput:
        InputCoordinateAsClick();
        break;
    // Nothing is left to do for these two; a choice not listed here belongs to the derived
    // command.
    case kSnapHandled:
    case 0:
        break;
    default:
        OnOwnEntry(choice);
        break;
    }
}

KxDbDim* KxCmdDimension::Styled(KxDbDim* dim)
{
    // Null passes through unchanged, so NewShape can hand a failed creation on to its caller.
    if (dim)
        TakeCurrentDimStyle(*dim);
    return dim;
}

void KxCmdDimension::Redraw()
{
    if (KxWindow* window = Window())
        window->Redraw();
}

// ---- DIMROT and DIMALI ----

bool KxCmdLinearDimension::Start(int)
{
    // Nothing below may run without a shape, because Dim dereferences it untested.
    if (!StartShape())
        return false;
    Reshape([&] { Settle(); });
    SetStep(kFirstOrigin, u"DIMROT_POINT_1");
    return true;
}

KxDbDimLinear& KxCmdLinearDimension::Dim() const
{
    return *static_cast<KxDbDimLinear*>(Shape());
}

const char16_t* KxCmdLinearDimension::StepPrompt() const
{
    switch (step) {
    case kFirstOrigin:
        return u"DIMROT_POINT_1";
    case kSecondOrigin:
        return u"DIMROT_POINT_2";
    default:
        return u"DIMROT_POINT_3";
    }
}

void KxCmdLinearDimension::OnLButtonDown(const CGePoint& point)
{
    switch (step) {
    case kFirstOrigin:
        first_ = point;
        Reshape([&] { Dim().SetDefPoint1(point); });
        SetStep(kSecondOrigin, u"DIMROT_POINT_2");
        break;
    case kSecondOrigin:
        // A second origin on the first would leave nothing to measure, so the click is dropped and
        // the step stays.
        if (SamePicked(point, first_))
            return;
        second_ = point;
        Reshape([&] { Dim().SetDefPoint2(point); });
        SetStep(kLinePlace, u"DIMROT_POINT_3");
        break;
    case kLinePlace:
        if (SamePicked(point, first_) || SamePicked(point, second_))
            return;
        // Settle comes after the text point, so the finished dimension has the direction held at
        // the time of the click.
        Reshape([&] {
            Dim().SetTextPoint(point, false, dimension_commands_detail::kSnapToHalfTextHeight);
            Settle();
        });
        Complete();
        break;
    default:
        return;
    }
    // Reached by accepted clicks only; the dropped ones return earlier.
    Redraw();
}

void KxCmdLinearDimension::PreviewStep(platform::Canvas& dc, const CGePoint& cursor)
{
    if (step == kSecondOrigin) {
        DrawRubberLine(dc, first_, cursor);
    } else if (step == kLinePlace) {
        // The text point and the direction are both set before UpdateGeometry, so the shape drawn
        // below reflects the two together.
        Reshape([&] {
            Dim().SetTextPoint(cursor, true, dimension_commands_detail::kSnapToHalfTextHeight);
            FollowCursor(cursor);
            Dim().UpdateGeometry();
        });
        DrawShape(dc);
    }
}

KxDbEntity* KxCmd_DIMROT::NewShape(KxDbBlock& block)
{
    return Styled(NewDimRot(block));
}

void KxCmd_DIMROT::Settle()
{
    static_cast<KxDbDimRot&>(Dim()).SetAngle(rotation);
}

void KxCmd_DIMROT::FollowCursor(const CGePoint& cursor)
{
    using dimension_commands_detail::Between;
    // A typed angle other than these two stays wherever the cursor goes.
    if (rotation != 0 && rotation != M_PI / 2)
        return;
    // From here rotation is 0 or a quarter turn, and the cursor can just switch between them.
    double chosen = rotation;
    // Origins with equal x differ in y alone, so a horizontal dimension would measure nothing;
    // equal y is the reverse case.
    if (first_.x == second_.x) {
        chosen = M_PI / 2;
    } else if (first_.y == second_.y) {
        chosen = 0;
    } else {
        const bool inX = Between(cursor.x, first_.x, second_.x);
        const bool inY = Between(cursor.y, first_.y, second_.y);
        // The cursor decides when it is within the origins' span on one axis alone. For origins
        // (0,0) and (10,5), cursor (4,9) gives 0 and (12,3) a quarter turn, while (4,3), within
        // both, and (12,9), within neither, keep the present direction.
        if (inX != inY)
            chosen = inX ? 0 : M_PI / 2;
    }
    if (chosen == rotation)
        return;
    rotation = chosen;
    Settle();
}

void KxCmd_DIMROT::AppendOwnEntries(platform::Menu* menu)
{
    platform::AppendMenuSeparator(menu);
    platform::AppendMenuItem(menu, dimension_commands_detail::kRotationAngle, GetLangText(u"DIMROT_MENU_ANGLE"));
}

void KxCmd_DIMROT::OnOwnEntry(int entry)
{
    if (entry != dimension_commands_detail::kRotationAngle)
        return;
    std::u16string& kept = EngineArea<dimension_commands_detail::DimRotAngleText>().text;
    const std::optional<double> angle = AskValue(u"DIMROT_VAL_TITLE", u"DIMROT_ANG_PROMPT", kept,
                                                 [this](std::u16string_view text) { return ReadDirection(text); });
    // Without an angle the rotation and the shape stay as they were.
    if (!angle)
        return;
    // A value other than 0 or a quarter turn also stops FollowCursor from changing the direction.
    rotation = *angle;
    Reshape([&] { Settle(); });
}

KxDbEntity* KxCmd_DIMALI::NewShape(KxDbBlock& block)
{
    return Styled(NewDimAli(block));
}

// ---- DIMORD ----

bool KxCmd_DIMORD::Start(int)
{
    if (!StartShape())
        return false;
    // Set at once from xType, because ChooseAxis writes the flag only when its choice changes.
    Reshape([&] { Dim().SetAxisFlag(xType); });
    SetStep(kFeatureStep, u"DIMROT_POINT_1");
    return true;
}

KxDbEntity* KxCmd_DIMORD::NewShape(KxDbBlock& block)
{
    return Styled(NewDimOrd(block));
}

KxDbDimOrd& KxCmd_DIMORD::Dim() const
{
    return *static_cast<KxDbDimOrd*>(Shape());
}

const char16_t* KxCmd_DIMORD::StepPrompt() const
{
    return step == kFeatureStep ? u"DIMROT_POINT_1" : u"DIMROT_POINT_3";
}

void KxCmd_DIMORD::OnLButtonDown(const CGePoint& point)
{
    if (step == kFeatureStep) {
        first_ = point;
        Reshape([&] { Dim().SetDefPoint(point); });
        SetStep(kLeaderEndStep, u"DIMROT_POINT_3");
    } else if (step == kLeaderEndStep) {
        if (SamePicked(point, first_))
            return;
        // The axis is not chosen again here: the click keeps the one the preview set last.
        Reshape([&] { Dim().SetTextPoint(point, dimension_commands_detail::kSnapToHalfTextHeight); });
        Complete();
    } else {
        return;
    }
    Redraw();
}

void KxCmd_DIMORD::ChooseAxis(const CGePoint& cursor)
{
    // One coordinate compared at a time, the other made equal.
    const bool aboveOrBelow = SamePicked(CGePoint(cursor.x, first_.y), first_);
    const bool beside = SamePicked(CGePoint(first_.x, cursor.y), first_);
    // With the feature at (10,10), a cursor at (10,40) turns xType on and one at (40,10) turns it
    // off. At (40,40) neither test holds and the axis stays; on the feature itself both hold and
    // the first wins.
    if (aboveOrBelow && !xType)
        xType = true;
    else if (!aboveOrBelow && beside && xType)
        xType = false;
    else
        return;
    Dim().SetAxisFlag(xType);
}

void KxCmd_DIMORD::PreviewStep(platform::Canvas& dc, const CGePoint& cursor)
{
    if (step != kLeaderEndStep)
        return;
    // As in the linear preview, the geometry is updated last, once the text point and the axis are
    // known.
    Reshape([&] {
        Dim().SetTextPoint(cursor, dimension_commands_detail::kSnapToHalfTextHeight);
        ChooseAxis(cursor);
        Dim().UpdateGeometry();
    });
    DrawShape(dc);
}

} // namespace kx
