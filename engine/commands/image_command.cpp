/*
 * Runs two dialogs, then asks on screen for whatever they left open: the insertion point, the
 * size, or both. Start picks the first step from pointGiven and scaleGiven, OnLButtonDown moves on
 * from the point to the size, and a path that has both values ends in MakeImage. FittingDpi turns
 * a picked point into a resolution and SizeAt turns a resolution back into a size, so the frame
 * previewed at a point matches the resolution a click there stores.
 */
#include "commands/image_command.h"

#include "commands/builtin_commands.h"
#include "commands/image_dialog_hooks.h"
#include "commands/window.h"
#include "database/block.h"
#include "database/drawing.h"
#include "database/image.h"
#include "database/image_table.h"
#include "database/view.h"
#include "entities/entity_creation.h"
#include "entities/image_ref.h"
#include "foundation/error_box.h"
#include "foundation/lang_tables.h"
#include "foundation/printf_text.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/device_caps.h"

#include <algorithm>
#include <cmath>

namespace kx {

namespace image_command_detail {

constexpr int kPointStep = 1;
constexpr int kSizeStep = 2;
constexpr int kInsertAnswer = 17;
constexpr int kFrameCell = 8;

const bool kRegistered = [] {
    RegisterBuiltInCommand(KxCmd_IMAGE::kId, &MakeBuiltIn<KxCmd_IMAGE>);
    return true;
}();

} // namespace image_command_detail

bool KxCmd_IMAGE::Start(int)
{
    using namespace image_command_detail;
    step = kIdleStep;
    KxDbDrawing* drawing = GetDrawing();
    if (!drawing || !GetBlock())
        return false;
    int answer = 0;
    // The dialog's return value is not used. Since answer starts at 0, a manager that sets nothing
    // ends the command just as closing it without inserting does.
    KxDialogSlot<KxImagesDialog>::Ask(Window()->Hwnd(), *drawing, answer);
    auto* image = static_cast<KxDbImage*>(drawing->Images().Active());
    if (answer != kInsertAnswer || !image)
        return false;
    params.image = image;
    if (!KxDialogSlot<KxInsertImageDialog>::Ask(drawing, Window()->Hwnd(), params))
        return false;
    FinishRedraw();
    if (!params.pointGiven) {
        step = kPointStep;
        PromptLine(u"IMG_INSPNT");
        return true;
    }
    // With point and scale both known there is nothing left to pick, so the image is made here and
    // false ends the run.
    if (params.scaleGiven) {
        MakeImage();
        return false;
    }
    step = kSizeStep;
    PromptLine(u"IMG_SCALE");
    return true;
}

CGePoint KxCmd_IMAGE::SizeAt(double dpi) const
{
    using namespace image_command_detail;
    // Pixels over dots per inch give inches, then millimetres, which are taken as drawing units:
    // 600 pixels at 300 dpi are 2 inches, or 50.8 units.
    return CGePoint(params.image->Width() / dpi * platform::kMillimetresPerInch,
                    params.image->Height() / dpi * platform::kMillimetresPerInch);
}

std::optional<double> KxCmd_IMAGE::FittingDpi(const CGePoint& point) const
{
    using namespace image_command_detail;
    const double dx = std::fabs(point.x - params.x);
    const double dy = std::fabs(point.y - params.y);
    const double w = params.image->Width();
    const double h = params.image->Height();
    // A side of zero would mean dividing by zero here, or a resolution of 0 that SizeAt then
    // divides by.
    if (dx == 0 || dy == 0 || w <= 0 || h <= 0)
        return std::nullopt;
    // The smaller of the two possible resolutions wins, so the image covers the box and may reach
    // beyond it one way. For 200 by 100 pixels and a box of 100 by 20, 5 > 2 picks the width: 25.4
    // * 200 / 100 = 50.8 dpi, which makes the image 100 by 50.
    return dx / dy > w / h ? platform::kMillimetresPerInch * w / dx : platform::kMillimetresPerInch * h / dy;
}

void KxCmd_IMAGE::OnLButtonDown(const CGePoint& point)
{
    using namespace image_command_detail;
    if (step == kPointStep) {
        params.x = point.x;
        params.y = point.y;
        if (!params.scaleGiven) {
            step = kSizeStep;
            PromptLine(u"IMG_SCALE");
            return;
        }
    } else if (step == kSizeStep) {
        // A point level with the insertion point, or straight above or below it, gives no size;
        // the click is ignored and the step stays open for another.
        const std::optional<double> dpi = FittingDpi(point);
        if (!dpi)
            return;
        params.dpi = *dpi;
    } else {
        return;
    }
    MakeImage();
    Cancel();
}

void KxCmd_IMAGE::MakeImage()
{
    KxDbBlock* block = GetBlock();
    KxDbImage* image = params.image;
    if (!block || !image)
        return;
    KxDbImageRef* reference = AddImageRefAtDpi(*block, *image, CGePoint(params.x, params.y), params.dpi, true);
    if (!reference) {
        // The picture could not be read: there is nothing to size the image by.
        ShowErrorBox(FormatPrintf(GetLangText(u"APP_CANT_OPEN_FILE"), {image->FileName()}));
        return;
    }
    // The angle is set before CommitEntity, so the reference is committed as it will finally lie.
    reference->SetAngle(params.rotation);
    CommitEntity(*reference);
    FinishRedraw();
}

void KxCmd_IMAGE::DrawFrame(platform::Canvas& dc, const CGePoint& corner, const CGePoint& size)
{
    using namespace image_command_detail;
    KxDbView* view = GetView();
    if (!view)
        return;
    const KxViewState& state = view->State();
    const platform::Point a = state.WorldToPixel(corner);
    const platform::Point b = state.WorldXYToPixel(corner.x + size.x, corner.y + size.y);
    // Pixel y may run against world y, so the corners are sorted before the loops below rely on
    // top and left being the smaller values.
    const int left = std::min(a.x, b.x), right = std::max(a.x, b.x);
    const int top = std::min(a.y, b.y), bottom = std::max(a.y, b.y);
    dc.SelectPen({platform::PenStyle::Solid, 1, previewColor});
    // A null brush leaves the drawing visible inside the frame; the caller's brush is put back
    // right after.
    const platform::Brush kept = dc.SelectBrush(platform::Brush{platform::BrushStyle::Null, 0, {}});
    dc.Rectangle({left, top, right + 1, bottom + 1});
    dc.SelectBrush(kept);
    // The grid starts one pixel inside the bottom and left edges: a frame from 0 to 20 gets rows
    // at 19, 11 and 3 and columns at 1, 9 and 17.
    for (int y = bottom - 1; y > top; y -= kFrameCell) {
        dc.MoveTo({left, y});
        dc.LineTo({right, y});
    }
    for (int x = left + 1; x < right; x += kFrameCell) {
        dc.MoveTo({x, top});
        dc.LineTo({x, bottom});
    }
}

void KxCmd_IMAGE::DrawPreview(platform::Canvas& dc, int, const CGePoint& point)
{
    using namespace image_command_detail;
    if (!params.image)
        return;
    if (step == kPointStep) {
        Prompt(u"IMG_INSPNT");
        // During the point step a size is known only if the dialog gave the scale; otherwise there
        // is no frame to show yet.
        if (params.scaleGiven)
            DrawFrame(dc, point, SizeAt(params.dpi));
    } else if (step == kSizeStep) {
        Prompt(u"IMG_SCALE");
        if (const std::optional<double> dpi = FittingDpi(point))
            DrawFrame(dc, CGePoint(params.x, params.y), SizeAt(*dpi));
    }
}

} // namespace kx
