/*
 * Edits a drawing's point mode and size in a modal dialog with a live preview. PointStyleDialog
 * copies both values into a PointStyleEdit; Fill shows them, and OnCommand changes the mode with
 * each choice but takes the size from its field only at OK. A mode change invalidates the preview
 * control, whose DrawItem message makes PointPreview paint the mode being edited. The drawing's
 * units keep new values only after OK on a drawing that is not read-only; during a paint they are
 * borrowed and put back.
 */
#include "dialogs/point_style_dialog.h"

#include "database/drawing.h"
#include "database/view_state.h"
#include "dialogs/dialog_conventions.h"
#include "dialogs/kept_dialog_position.h"
#include "display/disp_point.h"
#include "display/selection_previews.h"
#include "display/view_paint.h"
#include "entities/entity_creation.h"
#include "entities/point.h"
#include "foundation/engine_context.h"
#include "foundation/host_events.h"
#include "foundation/number_format.h"
#include "platform/ui/button.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/edit.h"
#include "platform/ui/paint.h"
#include "platform/ui/window.h"

#include <cmath>

namespace kx {

namespace point_style_dialog_detail {

namespace id = point_style_id;

constexpr int kHelpTopic = 11;
constexpr int kSizeChars = 11;
constexpr int kSizeDecimals = 4;
// The low five bits of the mode are the shape number, which is also the index in the shape list.
constexpr int kShapeMask = 0x1f;
constexpr int kAbsoluteSize = 0; // entries of the size kind list
constexpr int kRelativeSize = 1;
// The preview shows the shape at this size in a window two units across.
constexpr double kPreviewSize = 0.5;

// Pairs a check box with the mode bit it switches, so that Fill and OnCommand work from the same
// table.
struct OptionBox {
    int item;
    int bit;
};
constexpr OptionBox kOptionBoxes[] = {
    {id::Circle, kPointCircle}, {id::Square, kPointSquare}, {id::Rhomb, kPointRhombus}, {id::Filled, kPointFilled}};

// Where the user last left the dialog in this run.
struct PointStylePlace {
    DialogScreenPosition position;
};

// One point at the origin in a drawing of its own, shown by a view on the edited drawing's display
// settings so that it takes that drawing's colours and point style.
class PointPreview {
public:
    explicit PointPreview(KxDbDrawing& drawing) : drawing_(drawing), view_(&drawing, nullptr)
    {
        scratch_.InitDefaults();
        // The point is added to the scratch drawing's model space and point_ merely refers to it.
        // Paint checks it for null and then shows the view without a point.
        point_ = AddPoint(*scratch_.ModelSpace(), CGePoint(0, 0));
        view_.gridOn = false;
    }

    // The mode shown at a fixed size; the drawing's own style is back once painted.
    void Paint(const platform::DrawItemInfo& item, int mode)
    {
        // The view takes its point style from the edited drawing, so the previewed mode and size
        // are written there while it paints. Both must be put back after kx::Paint: nothing else
        // restores them, and Cancel would otherwise leave the drawing changed.
        KxDrawingUnits& units = drawing_.units;
        const int keptMode = units.pointMode;
        const double keptSize = units.pointSize;
        units.pointMode = mode;
        units.pointSize = kPreviewSize;
        // Without this, shapes built for earlier paints would stay in the view beside the new one.
        view_.ClearDisplay();
        if (point_)
            BuildInto(*point_, view_);
        view_.SetPixelSize(item.rect.Width() + 1, item.rect.Height() + 1);
        // The window runs from -1 to 1 both ways, so the point at the origin sits in the middle.
        view_.ZoomRect(-1, -1, 1, 1);
        KxPaintArgs args;
        args.dc = item.canvas;
        kx::Paint(view_, args);
        units.pointMode = keptMode;
        units.pointSize = keptSize;
    }

private:
    KxDbDrawing& drawing_;
    KxDbDrawing scratch_;
    KxDbPoint* point_ = nullptr;
    // Declared after scratch_ and so destroyed before the drawing that holds the point.
    KxViewState view_;
};

// The working copy of the style. The sign of size carries its kind: above zero it is absolute,
// below zero relative, and zero is shown as relative.
struct PointStyleEdit {
    int mode = 0;
    double size = 0;
    DialogUpdateGuard guard;
};

void Fill(platform::Window* dialog, PointStyleEdit& edit)
{
    DialogUpdateGuard::Hold hold(edit.guard);
    platform::Window* shapes = platform::GetDialogItem(dialog, id::Shape);
    // The strings go in by shape number, 0 to 4, since the selected index is used as the number
    // itself.
    for (std::u16string_view key : {u"DG_SPT_PIXEL", u"DG_SPT_NONE", u"DG_SPT_PLUS", u"DG_SPT_X", u"DG_SPT_TICK"})
        platform::ComboAddString(shapes, DialogText(key));
    platform::ComboSetCurSel(shapes, edit.mode & kShapeMask);
    for (const OptionBox& box : kOptionBoxes)
        platform::SetButtonCheck(platform::GetDialogItem(dialog, box.item), (edit.mode & box.bit) ? 1 : 0);
    platform::Window* kinds = platform::GetDialogItem(dialog, id::SizeKind);
    platform::ComboAddString(kinds, DialogText(u"DG_SPT_ABSSIZE"));
    platform::ComboAddString(kinds, DialogText(u"DG_SPT_RELSIZE"));
    platform::ComboSetCurSel(kinds, edit.size > 0 ? kAbsoluteSize : kRelativeSize);
    // The kind list already tells the sign, so the field shows the size without it: -5 appears as
    // 5 beside the relative kind.
    platform::SetDialogItemText(dialog, id::Size, FormatReal(std::fabs(edit.size), kSizeDecimals));
}

void Repaint(platform::Window* dialog)
{
    platform::InvalidateRect(platform::GetDialogItem(dialog, id::Preview), nullptr, true);
}

// False for an item the dialog leaves to the common handling.
bool OnCommand(platform::Window* dialog, PointStyleEdit& edit, int item, std::uint32_t code)
{
    if (item == id::Shape) {
        const int shape = platform::ComboGetCurSel(platform::GetDialogItem(dialog, id::Shape));
        if (code == platform::notify::ComboSelChange && shape >= 0) {
            // Replaces the low five bits and keeps the rest: mode 0x22 with shape 3 becomes 0x20 |
            // 3 = 0x23. An empty selection has a negative index and does not get here.
            edit.mode = (edit.mode & ~kShapeMask) | shape;
            Repaint(dialog);
        }
        return true;
    }
    for (const OptionBox& box : kOptionBoxes) {
        if (item == box.item) {
            // The control is an AutoCheckBox and flips its own mark, so the bit is flipped along
            // with it. The two agree because Fill set the mark from the same bit.
            edit.mode ^= box.bit;
            Repaint(dialog);
            return true;
        }
    }
    if (item == platform::kIdOk) {
        // A typed sign is dropped and the kind alone decides: -5 typed as an absolute size gives
        // 5, and 5 typed as a relative one gives -5.
        const double typed = std::fabs(ReadDialogNumber(dialog, id::Size, kSizeChars));
        const bool relative = platform::ComboGetCurSel(platform::GetDialogItem(dialog, id::SizeKind)) == kRelativeSize;
        edit.size = relative ? -typed : typed;
        platform::EndDialog(dialog, platform::kIdOk);
        return true;
    }
    return false;
}

void RegisterTemplate()
{
    using namespace platform;
    DialogTemplate t;
    t.caption = u"Point Style";
    t.width = 250;
    t.height = 150;
    const std::uint32_t box = style::TabStop | button_style::AutoCheckBox;
    const std::uint32_t list = style::TabStop | combo_style::DropDownList;
    // The preview is an owner-drawn static control, so its painting is asked for through the
    // DrawItem message that PointStyleDialog handles.
    t.controls = {
        {control_class::Static, u"Point ", id::ShapeLabel, 7, 9, 30, 10, 0},
        {control_class::ComboBox, u"", id::Shape, 40, 7, 120, 80, list},
        {control_class::Button, u"Options", id::OptionsGroup, 7, 26, 153, 40, button_style::GroupBox},
        {control_class::Button, u"Circle", id::Circle, 14, 38, 65, 10, box},
        {control_class::Button, u"Square", id::Square, 84, 38, 65, 10, box},
        {control_class::Button, u"Rhomb", id::Rhomb, 14, 51, 65, 10, box},
        {control_class::Button, u"Filled", id::Filled, 84, 51, 65, 10, box},
        {control_class::Static, u"Size :", id::SizeLabel, 7, 76, 30, 10, 0},
        {control_class::Edit, u"", id::Size, 40, 74, 50, 12, style::TabStop | style::Border | edit_style::AutoHScroll},
        {control_class::ComboBox, u"", id::SizeKind, 95, 74, 65, 40, list},
        {control_class::Button, u"Preview", id::PreviewGroup, 167, 4, 76, 84, button_style::GroupBox},
        {control_class::Static, u"", id::Preview, 174, 16, 62, 64, static_style::OwnerDraw | static_style::Sunken},
        {control_class::Button, u"OK", kIdOk, 83, 130, 50, 14, style::TabStop | button_style::DefPushButton},
        {control_class::Button, u"Cancel", kIdCancel, 138, 130, 50, 14, style::TabStop},
        {control_class::Button, u"Help", id::Help, 193, 130, 50, 14, style::TabStop},
    };
    RegisterDialogTemplate(kPointStyleTemplate, t);
}

} // namespace point_style_dialog_detail

bool PointStyleDialog(KxDbDrawing& drawing, platform::Window* parent)
{
    using namespace point_style_dialog_detail;
    RegisterTemplate();
    PointStyleEdit edit;
    edit.mode = drawing.units.pointMode;
    edit.size = drawing.units.pointSize;
    PointPreview preview(drawing);
    KeptDialogPosition place(EngineArea<PointStylePlace>().position);
    // The lambda takes edit, preview and place by reference, which holds because DialogBox returns
    // after the dialog has ended.
    const std::intptr_t result = platform::DialogBox(
        kPointStyleTemplate, parent,
        [&](platform::Window* dialog, std::uint32_t kind, std::uintptr_t w, std::intptr_t l) -> std::intptr_t {
            switch (kind) {
            case platform::Message::InitDialog:
                place.Place(dialog);
                SetDialogIcons(dialog);
                SetDialogTexts(dialog, u"DG_SELPTYPE",
                               {{id::ShapeLabel, u"DG_SPT_POINT"},
                                {id::OptionsGroup, u"DG_SPT_OPTIONS"},
                                {id::Circle, u"DG_SPT_CIRCLE"},
                                {id::Square, u"DG_SPT_SQUARE"},
                                {id::Rhomb, u"DG_SPT_RHOMB"},
                                {id::Filled, u"DG_SPT_FILLED"},
                                {id::SizeLabel, u"DG_SPT_SIZE"},
                                {id::PreviewGroup, u"DG_SPT_PREVIEW"},
                                {platform::kIdOk, u"DG_OK"},
                                {platform::kIdCancel, u"DG_CANCEL"},
                                {id::Help, u"DG_HELP"}});
                Fill(dialog, edit);
                return 0;
            case platform::Message::Move:
                place.Track(dialog, kind);
                return 0;
            case platform::Message::DrawItem:
                if (int(w) != id::Preview)
                    return 0;
                preview.Paint(*reinterpret_cast<const platform::DrawItemInfo*>(l), edit.mode);
                return 1;
            case platform::Message::Command: {
                const int item = platform::CommandId(w);
                // Commands are swallowed while Fill holds the guard, so that setting the controls
                // cannot alter the values being shown.
                if (edit.guard.IsSet() || OnCommand(dialog, edit, item, platform::CommandCode(w)))
                    return 1;
                if (item == platform::kIdCancel)
                    platform::EndDialog(dialog, platform::kIdCancel);
                else if (item == id::Help)
                    FireHostEvent<HostEvent::Help>(static_cast<void*>(&drawing), kHelpTopic);
                return 1;
            }
            default:
                return 0;
            }
        });
    // On a read-only drawing the dialog and its preview still work, but OK changes nothing and
    // gives false, as Cancel does.
    if (result != platform::kIdOk || drawing.readOnly)
        return false;
    drawing.units.pointMode = edit.mode;
    drawing.units.pointSize = edit.size;
    drawing.MarkModified();
    return true;
}

} // namespace kx
