/*
 * Builds one rectangle per run, or one after another in serial mode. Clicks, typed text and menu
 * dialogs fill the same fields, and the step decides how each is read. The corner, side and centre
 * modes all reduce their input to a centre, two sizes and a rotation, which Place writes to the
 * shape. The preview uses the same placing methods, and it also records the cursor's side and
 * size, which later typed input relies on.
 */
#include "commands/shape_commands.h"

#include "commands/builtin_commands.h"
#include "commands/command_state.h"
#include "commands/input_size_dialog_hook.h"
#include "commands/window.h"
#include "database/block.h"
#include "entities/entity_creation.h"
#include "entities/rectangle.h"
#include "foundation/ge_angle.h"
#include "foundation/lang_tables.h"
#include "foundation/number_format.h"
#include "foundation/plain_number.h"
#include "platform/ui/menu.h"

#include <cmath>

namespace kx {

namespace shape_commands_detail {

constexpr int kExit = 1;
constexpr int kInput = 3;
constexpr int kModeEntry = 4; // 4 to 6: the three modes
constexpr int kFillet = 7;
constexpr int kChamfer = 8;
constexpr int kSize = 9;
constexpr int kHeight = 10;
constexpr int kAngle = 11;

constexpr const char16_t* kModeKeys[] = {u"RECT_MODE_2P", u"RECT_MODE_3P", u"RECT_MODE_CSA"};

// Both sizes must exceed the minimum, and a negative one fails too, so callers pass absolute
// values.
bool HasArea(double sizeX, double sizeY)
{
    return sizeX > KxDbRect::kMinSize && sizeY > KxDbRect::kMinSize;
}

const bool kRegistered = [] {
    RegisterBuiltInCommand(KxCmd_RECT::kId, &MakeBuiltIn<KxCmd_RECT>);
    return true;
}();

} // namespace shape_commands_detail

KxCmd_RECT::KxCmd_RECT(std::u16string_view name, KxWindow& window) : KxCmdPointSequence(name, kId, window)
{
    // If the second point were held level with the first or straight above it, one size would be 0
    // and HasArea would refuse the rectangle.
    allowsOrtho = false;
}

KxDbEntity* KxCmd_RECT::NewShape(KxDbBlock& block)
{
    return NewRect(block);
}

// The cast is unchecked and relies on NewShape making nothing but rectangles.
KxDbRect* KxCmd_RECT::Rect() const
{
    return static_cast<KxDbRect*>(Shape());
}

std::u16string KxCmd_RECT::ModeLine() const
{
    std::u16string line = std::u16string(GetLangText(u"RECT_MODE")) + u" \"" +
        std::u16string(GetLangText(shape_commands_detail::kModeKeys[mode])) + u"\"";
    if (cornerValue != 0)
        line += u", " + std::u16string(GetLangText(chamfer ? u"RECT_CHAMFER" : u"RECT_FILLET")) + u"=" +
            FormatReal(cornerValue, kFieldDecimals);
    return line;
}

bool KxCmd_RECT::Start(int param)
{
    // The parameter counts from 1 and the modes from 0, so 3 chooses kCentre. Start(0) therefore
    // restarts in the current mode, which FinishRectangle and ChangeMode use.
    if (param >= 1 && param <= 3)
        mode = param - 1;
    if (!StartShape())
        return false;
    PromptLine(ModeLine());
    if (mode == kCentre)
        SetStep(kCentreStep, u"RECT_CENTER");
    else
        SetStep(kFirstCorner, u"RECT_POINT_1C");
    return true;
}

const char16_t* KxCmd_RECT::StepPrompt() const
{
    // These keys repeat the ones passed to SetStep for the same steps, so a changed prompt must be
    // changed in both places.
    switch (step) {
    case kFirstCorner:
        return u"RECT_POINT_1C";
    case kOppositeCorner:
        return u"RECT_POINT_2C";
    case kSideEnd:
        return u"RECT_POINT_2P";
    case kOppositeSide:
        return u"RECT_POINT_3P";
    case kCentreStep:
        return u"RECT_CENTER";
    case kCornerFromCentre:
        return u"RECT_SIZE";
    default:
        return u"RECT_ANGLE";
    }
}

// Reads the corner value and kind at each call, so a fillet or chamfer changed in mid-run shows
// from the next placement on.
void KxCmd_RECT::Place(const CGePoint& centre, double sizeX, double sizeY, double rotation)
{
    Reshape([&] {
        Rect()->SetGeometry(centre, sizeX, sizeY, cornerValue, chamfer ? kRectChamfer : kRectFillet, rotation);
    });
}

// The corners may come in any order, as the sizes are absolute and the centre is the midpoint. P1
// (2, 1) and corner (8, 5) give 6 by 4 around (5, 3).
bool KxCmd_RECT::PlaceByCorners(const CGePoint& corner)
{
    const double sizeX = std::fabs(corner.x - p1_.x);
    const double sizeY = std::fabs(corner.y - p1_.y);
    if (!shape_commands_detail::HasArea(sizeX, sizeY))
        return false;
    Place(CGePoint((p1_.x + corner.x) / 2, (p1_.y + corner.y) / 2), sizeX, sizeY, 0);
    return true;
}

// Projects the point onto the side's unit normal, which is the direction (dx, dy) turned a quarter
// to the left. For a side from (0, 0) to (4, 0), the point (1, 3) gives 3 and (1, -3) gives -3. A
// side without length has no left and gives 0.
double KxCmd_RECT::LeftDistance(const CGePoint& point) const
{
    const double length = p1_.DistanceTo(p2_);
    if (length <= 0)
        return 0;
    const double dx = (p2_.x - p1_.x) / length;
    const double dy = (p2_.y - p1_.y) / length;
    return (point.x - p1_.x) * -dy + (point.y - p1_.y) * dx;
}

// Finds the corner diagonal to P1 by moving P2 along the left normal, then takes the midpoint as
// the centre. With P1 (0, 0), P2 (0, 4) and distance 3 the rotation is a quarter turn, far is (-3,
// 4) and the centre (-1.5, 2). The sign only chooses the side; the height stored is absolute.
bool KxCmd_RECT::PlaceBySide(double leftDistance)
{
    const double length = p1_.DistanceTo(p2_);
    if (!shape_commands_detail::HasArea(length, std::fabs(leftDistance)))
        return false;
    const double rotation = AngleFromPoints(p2_, p1_);
    const CGePoint far(p2_.x - std::sin(rotation) * leftDistance, p2_.y + std::cos(rotation) * leftDistance);
    Place(CGePoint((p1_.x + far.x) / 2, (p1_.y + far.y) / 2), length, std::fabs(leftDistance), rotation);
    return true;
}

// Here P1 is the centre, and width and height must already be set by the size step, its preview or
// the size dialog.
void KxCmd_RECT::PlaceRotated(double rotation)
{
    Place(p1_, width, height, rotation);
}

void KxCmd_RECT::FinishRectangle()
{
    if (!CommandState().swapMouseButtons) {
        Complete();
        return;
    }
    // Serial: this one is kept at once and the next one begins.
    KeepShape();
    // The next rectangle has no first point yet, so the rubber base of the finished one is dropped
    // before the restart.
    SetRubberBase(nullptr);
    Start(0);
}

void KxCmd_RECT::OnText(std::u16string_view text)
{
    if (step == kOppositeSide) {
        const std::optional<double> typed = ParsePlainNumber(text);
        // A typed height carries no side, so it takes the side the cursor had at the last preview:
        // with leftDistance_ at -2.5, typing 4 places -4, to the right.
        if (typed && *typed > 0 && PlaceBySide(leftDistance_ > 0 ? *typed : -*typed))
            FinishRectangle();
        return;
    }
    if (step == kAngleStep) {
        // Kept even when it cannot be read as an angle, since the angle dialog starts from this
        // text.
        angleText_ = std::u16string(text);
        if (const std::optional<double> angle = ReadDirection(text)) {
            PlaceRotated(*angle);
            FinishRectangle();
        }
        return;
    }
    OnTextAsPoint(text);
}

void KxCmd_RECT::OnLButtonDown(const CGePoint& point)
{
    switch (step) {
    case kFirstCorner:
        p1_ = point;
        SetRubberBase(&point);
        if (mode == kTwoPoints)
            SetStep(kOppositeCorner, u"RECT_POINT_2C");
        else
            SetStep(kSideEnd, u"RECT_POINT_2P");
        break;
    case kOppositeCorner:
        // A refused click changes nothing and leaves the step open, so the user can simply click
        // again.
        if (!SamePoint(point, p1_) && PlaceByCorners(point))
            FinishRectangle();
        break;
    case kSideEnd:
        if (SamePoint(point, p1_))
            return;
        p2_ = point;
        SetRubberBase(&point);
        SetStep(kOppositeSide, u"RECT_POINT_3P");
        break;
    case kOppositeSide:
        if (!SamePoint(point, p2_) && PlaceBySide(LeftDistance(point)))
            FinishRectangle();
        break;
    case kCentreStep:
        p1_ = point;
        SetRubberBase(&point);
        SetStep(kCornerFromCentre, u"RECT_SIZE");
        break;
    case kCornerFromCentre: {
        // The click is a corner and P1 the centre, so each offset is half a size: centre (5, 5)
        // and corner (8, 7) give 6 by 4.
        const double sizeX = 2 * std::fabs(point.x - p1_.x);
        const double sizeY = 2 * std::fabs(point.y - p1_.y);
        if (SamePoint(point, p1_) || !shape_commands_detail::HasArea(sizeX, sizeY))
            return;
        width = sizeX;
        height = sizeY;
        p2_ = point;
        SetStep(kAngleStep, u"RECT_ANGLE");
        break;
    }
    case kAngleStep:
        if (SamePoint(point, p1_))
            return;
        PlaceRotated(AngleFromPoints(point, p1_));
        FinishRectangle();
        break;
    default:
        break;
    }
}

void KxCmd_RECT::ChangeMode(int newMode)
{
    if (newMode == mode)
        return;
    mode = newMode;
    // Nothing has been clicked yet, so a full restart loses no input and prints the new mode line.
    if (step == kFirstCorner || step == kCentreStep) {
        Start(0);
        return;
    }
    // The first point given stays the first corner or the first point of the side.
    if (mode == kTwoPoints)
        SetStep(kOppositeCorner, u"RECT_POINT_2C");
    else if (mode == kThreePoints)
        SetStep(kSideEnd, u"RECT_POINT_2P");
    else
        SetStep(kCentreStep, u"RECT_CENTER");
}

void KxCmd_RECT::AskCorner(bool chamferWanted)
{
    // Set before asking, because it also chooses the dialog's prompt.
    chamfer = chamferWanted;
    std::u16string text = FormatReal(cornerValue, kFieldDecimals);
    if (const std::optional<double> value = AskValue(
            u"RECT_VAL_TITLE", chamfer ? u"RECT_VAL_CHAMFER" : u"RECT_VAL_FILLER", text, [](std::u16string_view typed) {
                const std::optional<double> read = ParsePlainNumber(typed);
                // Zero is accepted and means square corners; a negative value counts as
                // unreadable.
                return read && *read >= 0 ? read : std::nullopt;
            }))
        cornerValue = *value;
}

void KxCmd_RECT::AskHeight()
{
    std::u16string text = FormatReal(std::fabs(leftDistance_), 5);
    if (const std::optional<double> value =
            AskValue(u"RECT_VAL_TITLE", u"RECT_VAL_HEIGHT", text, NumberAbove(KxDbRect::kMinSize));
        value && PlaceBySide(leftDistance_ > 0 ? *value : -*value))
        FinishRectangle();
}

void KxCmd_RECT::AskAngle()
{
    if (const std::optional<double> angle =
            AskValue(u"RECT_VAL_TITLE", u"RECT_VAL_ANGLE", angleText_,
                     [this](std::u16string_view text) { return ReadDirection(text); })) {
        PlaceRotated(*angle);
        FinishRectangle();
    }
}

void KxCmd_RECT::AskSize()
{
    double sizeX = width;
    double sizeY = height;
    KxWindow* window = Window();
    // The dialog gets the current size and the last confirmed one. The results land in local
    // copies, so a cancelled or too small size leaves the command's fields as they were.
    const bool confirmed = KxDialogSlot<KxInputSizeDialog>::Ask(sizeX, sizeY, previousWidth_, previousHeight_,
                                                                window ? window->Hwnd() : nullptr);
    FinishRedraw();
    if (!confirmed || !shape_commands_detail::HasArea(sizeX, sizeY))
        return;
    width = previousWidth_ = sizeX;
    height = previousHeight_ = sizeY;
    if (mode == kCentre) {
        // The angle step takes its size from width and height, so it can follow directly without a
        // corner click.
        SetStep(kAngleStep, u"RECT_ANGLE");
        return;
    }
    // The first corner (of this run, else of the last one) is the lower left.
    Place(CGePoint(p1_.x + sizeX / 2, p1_.y + sizeY / 2), sizeX, sizeY, 0);
    FinishRectangle();
}

void KxCmd_RECT::OnRButtonDown(const CGePoint&)
{
    using namespace shape_commands_detail;
    const bool serial = CommandState().swapMouseButtons;
    platform::Menu* menu = platform::CreatePopupMenu();
    if (serial) {
        platform::AppendMenuItem(menu, kExit, GetLangText(u"ENT_MENU_EXIT"));
        platform::AppendMenuSeparator(menu);
    }
    platform::AppendMenuItem(menu, kInput, GetLangText(u"ENT_MENU_INPUT"));
    AppendSnapSubmenu(menu);
    if (step == kOppositeSide) {
        platform::AppendMenuSeparator(menu);
        platform::AppendMenuItem(menu, kHeight, GetLangText(u"RECT_MENU_HEIGHT"));
    } else if (step == kAngleStep) {
        platform::AppendMenuSeparator(menu);
        platform::AppendMenuItem(menu, kAngle, GetLangText(u"RECT_MENU_ANGLE"));
    } else if (step == kCornerFromCentre) {
        platform::AppendMenuSeparator(menu);
        platform::AppendMenuItem(menu, kSize, GetLangText(u"RECT_MENU_DIMS"));
    } else {
        platform::AppendMenuSeparator(menu);
        // The entry id is kModeEntry plus the mode, so kThreePoints is 5; the default case of the
        // switch below subtracts it again. These entries appear only before the second point of a
        // rectangle is given, which is what ChangeMode counts on.
        for (int m = kTwoPoints; m <= kCentre; ++m)
            platform::AppendMenuItem(menu, kModeEntry + m, GetLangText(kModeKeys[m]),
                                     m == mode ? platform::menu_flag::Checked : 0);
    }
    if (step != kAngleStep) {
        platform::AppendMenuSeparator(menu);
        const bool rounded = cornerValue != 0;
        platform::AppendMenuItem(menu, kFillet, GetLangText(u"RECT_MENU_FILLET"),
                                 rounded && !chamfer ? platform::menu_flag::Checked : 0);
        platform::AppendMenuItem(menu, kChamfer, GetLangText(u"RECT_MENU_CHAMFER"),
                                 rounded && chamfer ? platform::menu_flag::Checked : 0);
        if (mode == kTwoPoints)
            platform::AppendMenuItem(menu, kSize, GetLangText(u"RECT_MENU_DIMS"));
    }
    switch (const int choice = TrackMenu(menu)) {
    case kExit:
        Cancel();
        break;
    case kInput:
        InputCoordinateAsClick();
        break;
    case kFillet:
    case kChamfer:
        AskCorner(choice == kChamfer);
        break;
    case kHeight:
        AskHeight();
        break;
    case kSize:
        AskSize();
        break;
    case kAngle:
        AskAngle();
        break;
    default:
        if (choice >= kModeEntry && choice <= kModeEntry + kCentre)
            ChangeMode(choice - kModeEntry);
        break;
    }
}

void KxCmd_RECT::PreviewStep(platform::Canvas& dc, const CGePoint& cursor)
{
    switch (step) {
    case kOppositeCorner:
        if (PlaceByCorners(cursor))
            DrawShape(dc);
        break;
    case kSideEnd:
        DrawRubberLine(dc, p1_, cursor);
        break;
    case kOppositeSide:
        // Stored for typed heights, which need its sign. At exactly 0 the cursor is on the side's
        // line and nothing is drawn.
        leftDistance_ = LeftDistance(cursor);
        if (leftDistance_ != 0 && PlaceBySide(leftDistance_))
            DrawShape(dc);
        break;
    case kCornerFromCentre: {
        DrawRubberLine(dc, p1_, cursor);
        const double sizeX = 2 * std::fabs(cursor.x - p1_.x);
        const double sizeY = 2 * std::fabs(cursor.y - p1_.y);
        if (shape_commands_detail::HasArea(sizeX, sizeY)) {
            // Written during the preview so that the size dialog, opened from this step, starts
            // with the size under the cursor.
            width = sizeX;
            height = sizeY;
            PlaceRotated(0);
            DrawShape(dc);
        }
        break;
    }
    case kAngleStep:
        DrawRubberLine(dc, p1_, cursor);
        // At the centre itself the cursor gives no direction, so the shape keeps its last rotation
        // and is still drawn.
        if (!SamePoint(cursor, p1_))
            PlaceRotated(AngleFromPoints(cursor, p1_));
        DrawShape(dc);
        break;
    default:
        break;
    }
}

} // namespace kx
