/*
 * Shows a road plan vertex in a modal dialog and hands the edited numbers back to the plan.
 * VertexParamsDialog copies the vertex values, registers the template and runs the dialog, whose
 * handler fills the fields through Init and collects them through Read on OK. Only after the
 * dialog has closed are the numbers compared with the vertex and passed to the plan's setters,
 * position first and curve second. A setter that returns false leads to a warning from
 * ShowRefusal.
 */
#include "dialogs/vertex_params_dialog.h"

#include "database/drawing.h"
#include "dialogs/dialog_conventions.h"
#include "foundation/number_format.h"
#include "platform/core/message_box.h"
#include "platform/ui/button.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/edit.h"
#include "platform/ui/window.h"
#include "terrain/road_plan.h"

namespace kx {

namespace vertex_params_dialog_detail {

namespace id = vertex_params_id;

// Character counts handed to ReadDialogNumber: 13 for the two coordinates, 11 for the radius and
// the lengths.
constexpr int kPositionChars = 13;
constexpr int kCurveChars = 11;

// Holds the five numbers both as shown and as read back. Both places fill it by position from a
// braced list, so reordering the fields would silently swap values.
struct VertexValues {
    double x = 0;
    double y = 0;
    double radius = 0;
    double length1 = 0;
    double length2 = 0;
};

void Init(platform::Window* dialog, const VertexValues& values)
{
    CentreDialogOnScreen(dialog);
    SetDialogIcons(dialog);
    SetDialogTexts(dialog, u"DG_INPUTRPVER",
                   {{id::PositionGroup, u"DG_RPVER_POSITION"},
                    {id::CurveGroup, u"DG_RPVER_CURVE"},
                    {id::XLabel, u"DG_RPVER_X"},
                    {id::YLabel, u"DG_RPVER_Y"},
                    {id::RadiusLabel, u"DG_RPVER_R"},
                    {id::Length1Label, u"DG_RPVER_L1"},
                    {id::Length2Label, u"DG_RPVER_L2"},
                    {platform::kIdOk, u"DG_OK"},
                    {platform::kIdCancel, u"DG_CANCEL"}});
    // The named std::pair gives the list its element type; the bare braces after it convert to
    // that type.
    for (auto [item, value] : {std::pair{id::X, values.x},
                               {id::Y, values.y},
                               {id::Radius, values.radius},
                               {id::Length1, values.length1},
                               {id::Length2, values.length2}})
        platform::SetDialogItemText(dialog, item, FormatReal(value, kFieldDecimals));
}

// Needs the dialog's controls, so it has to run before EndDialog.
VertexValues Read(platform::Window* dialog)
{
    return {ReadDialogNumber(dialog, id::X, kPositionChars), ReadDialogNumber(dialog, id::Y, kPositionChars),
            ReadDialogNumber(dialog, id::Radius, kCurveChars), ReadDialogNumber(dialog, id::Length1, kCurveChars),
            ReadDialogNumber(dialog, id::Length2, kCurveChars)};
}

// Owned by the parent window because the dialog itself is already closed when a refusal is
// reported.
void ShowRefusal(platform::Window* parent, std::u16string_view key)
{
    platform::MessageBoxRequest request;
    request.owner = parent;
    request.text = DialogText(key);
    request.caption = DialogText(u"DG_INPUTRPVER");
    request.icon = platform::MessageIcon::Warning;
    platform::ShowMessageBox(request);
}

// Files the layout under the name DialogBox asks for, so it runs before the dialog is shown. The
// ids tie each control to Init and Read.
void RegisterTemplate()
{
    using namespace platform;
    DialogTemplate t;
    t.caption = u"Vertex Parameters";
    t.width = 180;
    t.height = 142;
    const std::uint32_t edit = style::TabStop | style::Border | edit_style::AutoHScroll;
    t.controls = {
        {control_class::Button, u"Vertex Position", id::PositionGroup, 7, 4, 166, 44, button_style::GroupBox},
        {control_class::Static, u"X :", id::XLabel, 14, 18, 50, 10, 0},
        {control_class::Edit, u"", id::X, 66, 16, 100, 12, edit},
        {control_class::Static, u"Y :", id::YLabel, 14, 32, 50, 10, 0},
        {control_class::Edit, u"", id::Y, 66, 30, 100, 12, edit},
        {control_class::Button, u"Curve Parameters", id::CurveGroup, 7, 52, 166, 60, button_style::GroupBox},
        {control_class::Static, u"Radius :", id::RadiusLabel, 14, 66, 50, 10, 0},
        {control_class::Edit, u"", id::Radius, 66, 64, 100, 12, edit},
        {control_class::Static, u"Length 1 :", id::Length1Label, 14, 80, 50, 10, 0},
        {control_class::Edit, u"", id::Length1, 66, 78, 100, 12, edit},
        {control_class::Static, u"Length 2 :", id::Length2Label, 14, 94, 50, 10, 0},
        {control_class::Edit, u"", id::Length2, 66, 92, 100, 12, edit},
        {control_class::Button, u"OK", kIdOk, 35, 120, 50, 14, style::TabStop | button_style::DefPushButton},
        {control_class::Button, u"Cancel", kIdCancel, 95, 120, 50, 14, style::TabStop},
    };
    RegisterDialogTemplate(kVertexParamsTemplate, t);
}

} // namespace vertex_params_dialog_detail

bool VertexParamsDialog(platform::Window* parent, KxDbRPlan& plan)
{
    using namespace vertex_params_dialog_detail;
    KxRPlanRec* vertex = plan.Current();
    if (!vertex)
        return false;
    // A reference to the vertex's own values, whereas shown is a copy; the comparisons after the
    // dialog therefore read what the vertex holds at that moment.
    const KxRPlanValues& held = vertex->values;
    const VertexValues shown{held.position.x, held.position.y, held.radius, held.entryLength, held.exitLength};
    VertexValues typed = shown;
    RegisterTemplate();
    const std::intptr_t result = platform::DialogBox(
        kVertexParamsTemplate, parent,
        [&](platform::Window* dialog, std::uint32_t kind, std::uintptr_t w, std::intptr_t) -> std::intptr_t {
            if (kind == platform::Message::InitDialog) {
                Init(dialog, shown);
                return 0;
            }
            if (kind != platform::Message::Command)
                return 0;
            if (platform::CommandId(w) == platform::kIdOk) {
                typed = Read(dialog);
                platform::EndDialog(dialog, platform::kIdOk);
            } else if (platform::CommandId(w) == platform::kIdCancel) {
                platform::EndDialog(dialog, platform::kIdCancel);
            }
            // Every command counts as handled, including those that need no action here.
            return 1;
        });
    // A locked drawing takes no edits from the dialogs.
    const KxDbDrawing* drawing = plan.GetDrawing();
    // The lock is tested after the dialog, so the values of a locked drawing can still be looked
    // at. A plan without a drawing counts as unlocked.
    if (result != platform::kIdOk || (drawing && drawing->readOnly))
        return false;
    bool applied = true;
    // Position and curve are judged separately: if only the radius differs, say 150 for 100,
    // SetVertexPos is skipped and SetCurve gets 150 together with both lengths. A refused position
    // does not keep the curve from being tried, and either refusal makes the answer false.
    if (typed.x != held.position.x || typed.y != held.position.y) {
        if (!plan.SetVertexPos(vertex, CGePoint(typed.x, typed.y))) {
            ShowRefusal(parent, u"DG_RPVER_BADPOS");
            applied = false;
        }
    }
    if (typed.radius != held.radius || typed.length1 != held.entryLength || typed.length2 != held.exitLength) {
        if (!plan.SetCurve(vertex, typed.radius, typed.length1, typed.length2)) {
            ShowRefusal(parent, u"DG_RPVER_BADCURVE");
            applied = false;
        }
    }
    return applied;
}

} // namespace kx
