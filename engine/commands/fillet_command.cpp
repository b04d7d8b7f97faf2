/*
 * Rounds corners with the current radius, over and over until the user exits. The first pick
 * decides the way: on a polyline vertex the fillet is made at once, otherwise the entity is
 * highlighted and remembered in first_ until a second pick joins the two. After each success the
 * command is back at the first step. first_ points to an entity this command does not own, so it
 * is cleared at the start, after each fillet and at the end.
 */
#include "commands/fillet_command.h"

#include "commands/builtin_commands.h"
#include "commands/window.h"
#include "database/block.h"
#include "database/drawing.h"
#include "database/entity.h"
#include "database/view.h"
#include "entities/fillet_worker.h"
#include "entities/polyline.h"
#include "foundation/lang_tables.h"
#include "foundation/number_format.h"
#include "foundation/plain_number.h"
#include "foundation/printf_text.h"
#include "platform/core/message_box.h"
#include "platform/ui/menu.h"

namespace kx {

namespace fillet_command_detail {

enum Step : int { kFirstObject = 1, kSecondObject = 2 };
constexpr int kRadiusPrecision = 5;

const bool kRegistered = [] {
    RegisterBuiltInCommand(KxCmd_FILLET::kId, &MakeBuiltIn<KxCmd_FILLET>);
    return true;
}();

} // namespace fillet_command_detail

bool KxCmd_FILLET::Start(int)
{
    // The radius is not reset here, so the one last set is announced and used again.
    BeginPickEdit();
    first_ = nullptr;
    step = fillet_command_detail::kFirstObject;
    PromptLine(
        FormatPrintf(GetLangText(u"FILLET_START"), {FormatReal(radius, fillet_command_detail::kRadiusPrecision)}));
    PromptLine(StepPrompt());
    return true;
}

void KxCmd_FILLET::Finish()
{
    KxCmdPickEdit::Finish();
    first_ = nullptr;
}

const char16_t* KxCmd_FILLET::StepPrompt() const
{
    return step == fillet_command_detail::kSecondObject ? u"FILLET_SELOBJ2" : u"FILLET_SELOBJ1";
}

// The step is not changed, so the prompt printed again is the one the next click answers.
void KxCmd_FILLET::Refuse(const char16_t* key)
{
    PromptLine(key);
    PromptLine(StepPrompt());
    platform::MessageBoxRequest request;
    request.text = std::u16string(GetLangText(u"FILLET_NOOBJ"));
    request.caption = std::u16string(GetLangText(u"FILLET_VAL_TITLE"));
    request.icon = platform::MessageIcon::Error;
    platform::ShowMessageBox(request);
    FinishRedraw();
}

void KxCmd_FILLET::ShowChange()
{
    // The geometry has changed here, so the views are regenerated before the window is redrawn; a
    // mere highlight, as in PickFirst, needs the redraw alone.
    if (KxDbDrawing* drawing = GetDrawing())
        drawing->RegenViews(nullptr);
    if (KxWindow* window = Window())
        window->Redraw();
}

void KxCmd_FILLET::PickFirst(const CGePoint& point)
{
    KxDbBlock* block = GetBlock();
    KxDbView* view = GetView();
    KxDbEntity* picked = PickAt(point);
    if (!block || !view || !picked)
        return;
    bool vertexHit = false;
    // Three outcomes: false is a refusal, with vertexHit telling which message fits; true with
    // vertexHit means the corner is already rounded; true without it means the entity can serve as
    // the first object.
    if (!FilletPolylineVertexAt(*picked, vertexHit, point, view->State().GetPickTolerance(), radius)) {
        Refuse(vertexHit ? u"FILLET_NOVER" : u"FILLET_NOOBJ");
        return;
    }
    if (vertexHit) {
        ShowChange();
        return;
    }
    first_ = picked;
    block->SelectEnt(*picked, true);
    if (KxWindow* window = Window())
        window->Redraw();
    step = fillet_command_detail::kSecondObject;
    PromptLine(StepPrompt());
}

void KxCmd_FILLET::PickSecond(const CGePoint& point)
{
    KxDbBlock* block = GetBlock();
    KxDbEntity* picked = PickAt(point);
    // Picking the first object again is ignored without a message, since a fillet here needs two
    // different entities.
    if (!block || !first_ || !picked || picked == first_)
        return;
    const int type = picked->GetType();
    const bool plain = type == kEntPolyline && static_cast<KxDbPolyline*>(picked)->fitType == kPlineFitBulge;
    // The second object must be a line or a polyline whose fit type is kPlineFitBulge; any other
    // is refused while the first stays chosen.
    if (type != kEntLine && !plain) {
        PromptLine(u"FILLET_NOOBJ");
        PromptLine(StepPrompt());
        return;
    }
    // On failure the first object and the step are kept, so another second object can be tried.
    if (!FilletEntities(*first_, *picked, *block, radius))
        return;
    // The highlight and the pointer are dropped before ShowChange, so the redraw shows the state
    // for the next pair.
    block->Unselect();
    first_ = nullptr;
    step = fillet_command_detail::kFirstObject;
    ShowChange();
}

void KxCmd_FILLET::OnLButtonDown(const CGePoint& point)
{
    if (step == fillet_command_detail::kFirstObject)
        PickFirst(point);
    else if (step == fillet_command_detail::kSecondObject)
        PickSecond(point);
}

void KxCmd_FILLET::OnRButtonDown(const CGePoint&)
{
    enum : int { kExit = 1, kRadius = 3 };
    platform::Menu* menu = platform::CreatePopupMenu();
    AppendEntry(menu, kRadius, u"FILLET_MENU_RADIUS");
    platform::AppendMenuSeparator(menu);
    AppendEntry(menu, kExit, u"ENT_MENU_EXIT");
    const int chosen = TrackMenu(menu);
    if (chosen == kExit) {
        Cancel();
    } else if (chosen == kRadius) {
        radiusText = FormatReal(radius, fillet_command_detail::kRadiusPrecision);
        const auto notNegative = [](std::u16string_view text) -> std::optional<double> {
            const std::optional<double> value = ParsePlainNumber(text);
            // Zero is accepted and "-1" is not; an empty result marks the text as invalid for the
            // dialog.
            return value && *value >= 0 ? value : std::nullopt;
        };
        if (const std::optional<double> value =
                AskValue(u"FILLET_VAL_TITLE", u"FILLET_VAL_RADIUS", radiusText, notNegative))
            radius = *value;
    }
}

void KxCmd_FILLET::DrawPreview(platform::Canvas& dc, int, const CGePoint& point)
{
    DrawPickBox(dc, point);
    Prompt(StepPrompt());
}

} // namespace kx
