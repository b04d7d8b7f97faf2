/*
 * Places a multi-line text in a box dragged between two corners. Start creates the entity first,
 * so its style can be named on the command line, and the clicks then fix the corners. The second
 * corner opens the text dialog, and EnterText decides the end of the run: Complete when the entity
 * took the text, Cancel otherwise. The cross cursor is hidden only between the two corners and has
 * to come back on either way out.
 */
#include "commands/mtext_command.h"

#include "commands/builtin_commands.h"
#include "commands/text_dialog_hook.h"
#include "commands/window.h"
#include "database/drawing.h"
#include "database/text_style.h"
#include "database/text_style_table.h"
#include "database/view.h"
#include "display/view_drawing.h"
#include "entities/entity_creation.h"
#include "entities/mtext.h"
#include "entities/text_creation.h"
#include "foundation/ge_rect.h"
#include "foundation/lang_tables.h"
#include "foundation/number_format.h"
#include "foundation/printf_text.h"
#include "platform/gfx/canvas.h"

namespace kx {

namespace mtext_command_detail {

constexpr size_t kTextCapacity = 4096;
// The height the start line names for a style whose height is left to each text.
constexpr double kShownDefaultHeight = 2.77;
constexpr int kHeightDecimals = 3;

const bool kRegistered = [] {
    RegisterBuiltInCommand(KxCmd_MTEXT::kId, &MakeBuiltIn<KxCmd_MTEXT>);
    return true;
}();

} // namespace mtext_command_detail

KxDbEntity* KxCmd_MTEXT::NewShape(KxDbBlock& block)
{
    return AddMText(block, true);
}

KxDbMText& KxCmd_MTEXT::Placed() const
{
    // Dereferences the shape unchecked, so it may be called only after StartShape has succeeded.
    return *static_cast<KxDbMText*>(Shape());
}

bool KxCmd_MTEXT::Start(int)
{
    using namespace mtext_command_detail;
    if (!StartShape())
        return false;
    const KxDbTextStyle* style = Placed().text.style;
    const double height = style && style->Height() != 0 ? style->Height() : kShownDefaultHeight;
    PromptLine(FormatPrintf(GetLangText(u"MTEXT_INFO"),
                            {style ? style->Name() : std::u16string(), FormatReal(height, kHeightDecimals)}));
    SetStep(kFirstCorner, StepPrompt());
    return true;
}

const char16_t* KxCmd_MTEXT::StepPrompt() const
{
    return step == kSecondCorner ? u"MTEXT_CORNER_2" : u"MTEXT_CORNER_1";
}

void KxCmd_MTEXT::OnLButtonDown(const CGePoint& point)
{
    if (step == kFirstCorner) {
        first_ = point;
        HideCrossCursor();
        SetStep(kSecondCorner, StepPrompt());
        return;
    }
    // A second click on the first corner is ignored and the box stays open, as it would have no
    // width to wrap in.
    if (step != kSecondCorner || SamePoint(point, first_))
        return;
    // The cursor comes back before the dialog opens, not after it closes.
    RestoreCrossCursor();
    if (EnterText(point))
        Complete();
    else
        Cancel();
}

bool KxCmd_MTEXT::EnterText(const CGePoint& opposite)
{
    // Works on a copy, so a cancelled dialog leaves the remembered text as it was.
    std::u16string typed = lastText;
    if (!KxDialogSlot<KxMultiLineTextDialog>::Ask(mtext_command_detail::kTextCapacity, GetLangText(u"MTEXT_INPUT"),
                                                  typed, Window() ? Window()->Hwnd() : nullptr, true))
        return false;
    // Stored before the empty test: confirming an empty text also clears what the next run's
    // dialog starts with.
    lastText = typed;
    if (typed.empty())
        return false;
    CGeRect box;
    box.SetFromPoints(first_, opposite);
    bool taken = false;
    Reshape([&] {
        KxDbMText& mtext = Placed();
        taken = mtext.SetText(typed);
        mtext.SetPosition({box.x1, box.y1});
        // Only the box's width reaches the text, not its height: x from 10 to 40 wraps at 30.
        mtext.SetWrapWidth(box.x2 - box.x1);
    });
    return taken;
}

void KxCmd_MTEXT::Finish()
{
    // The run may end during the box drag.
    RestoreCrossCursor();
    KxCmdPointSequence::Finish();
}

void KxCmd_MTEXT::PreviewStep(platform::Canvas& dc, const CGePoint& cursor)
{
    KxDbView* view = GetView();
    if (step != kSecondCorner || !view)
        return;
    dc.SelectPen({platform::PenStyle::Solid, 1, previewColor});
    dc.SelectBrush(platform::Brush::None());
    CGeRect box;
    box.SetFromPoints(first_, cursor);
    DrawViewRect(view->State(), &dc, box.x1, box.y1, box.x2, box.y2);
}

} // namespace kx
