/*
 * Shows a drawing's layers in a grid and edits them directly: each row points to its layer, so a
 * change takes effect at once and there is nothing to apply or undo. Define sets the columns and
 * hooks painting, clicks and double clicks to this object; AppendRow then adds the rows. A click
 * changes the clicked layer, and CopyToMarked gives the new value to the marked rows. Deleting has
 * two stages: DeleteMarked only flags layers as temporary, and DeleteMarkedLayers later removes
 * the flagged ones from the table.
 */
#include "dialogs/layer_grid.h"

#include "database/drawing.h"
#include "database/layer.h"
#include "database/layer_table.h"
#include "database/linetype.h"
#include "database/view_state.h"
#include "dialogs/colour_dialog.h"
#include "dialogs/colour_item.h"
#include "dialogs/dialog_conventions.h"
#include "dialogs/dialog_place.h"
#include "dialogs/layer_lineweight_dialog.h"
#include "dialogs/layer_pictures.h"
#include "dialogs/lineweight_item.h"
#include "dialogs/select_linetype_dialog.h"
#include "foundation/engine_options.h"
#include "foundation/printf_text.h"
#include "platform/gfx/canvas.h"
#include "platform/ui/input.h"
#include "platform/ui/paint.h"
#include "platform/ui/window.h"

namespace kx {

namespace layer_grid_detail {

namespace col = layer_column;
namespace pic = layer_picture;

struct ColumnSpec {
    int32_t kind;
    std::u16string_view key;
    int width;
};
// Indexed by the layer_column constants, so the order must follow theirs: Define passes the index
// on as the column number that painting, clicks and sorting compare with. The columns with Action
// are the six whose click changes a property in LayerGrid::Click.
constexpr ColumnSpec kColumns[col::Count] = {
    {grid_kind::OwnerPainted, u"DG_LAY_H_STATUS", 50},
    {grid_kind::Left, u"DG_LAY_H_NAME", 150},
    {grid_kind::OwnerPainted | grid_kind::Action, u"DG_LAY_H_ON", 50},
    {grid_kind::OwnerPainted | grid_kind::Action, u"DG_LAY_H_LOCK", 50},
    {grid_kind::OwnerPainted | grid_kind::Action, u"DG_LAY_H_COLOR", 50},
    {grid_kind::Left | grid_kind::Action, u"DG_LAY_H_LTYPE", 100},
    {grid_kind::OwnerPainted | grid_kind::Action, u"DG_LAY_H_LW", 100},
    {grid_kind::OwnerPainted | grid_kind::Action, u"DG_LAY_H_PRINT", 50},
    {grid_kind::Right, u"DG_LAY_H_OBJS", 50},
    {grid_kind::Left, u"DG_LAY_H_DESCR", 250},
};

// Gives -1, 0 or 1 without subtracting the values, so it cannot overflow and also works for flags:
// Order(3, 7) is 0 - 1 = -1.
template <class T>
int Order(const T& a, const T& b)
{
    return (a > b) - (a < b);
}

// The first test that holds wins: the current layer shows as current whatever its use count, and a
// layer flagged for deletion no longer shows whether it holds objects.
int StatusPicture(const KxDbLayer& layer)
{
    if (layer.IsCurrent())
        return pic::Current;
    if (layer.IsTemporary())
        return pic::Deleted;
    return layer.useCount != 0 ? pic::HoldsObjects : pic::Empty;
}

bool IsLocked(const KxDbLayer& layer)
{
    return !layer.IsUnlocked();
}

} // namespace layer_grid_detail

// The owner-painted columns give an empty text; LayerGrid::Paint draws them.
std::u16string CLayRow::GetCellText(CVyCtrlGrid&, int32_t column)
{
    switch (column) {
    case layer_column::Name:
        return layer->Name();
    case layer_column::Linetype:
        return layer->Linetype() ? layer->Linetype()->GetDisplayName() : std::u16string();
    case layer_column::Objects:
        return FormatPrintf(u"%d", {layer->useCount});
    case layer_column::Description:
        return layer->Description();
    default:
        return {};
    }
}

// Refuses each edit while the layer's drawing is read-only. A layer without a drawing passes here,
// but Edit then accepts only its description.
bool CLayRow::EditCell(CVyCtrlGrid&, int32_t column, std::u16string_view text)
{
    const KxDbDrawing* drawing = layer->Drawing();
    return !(drawing && drawing->readOnly) && Edit(column, text);
}

// Applies an edit without looking at read-only state, which is left to the two EditCell methods. A
// description may be anything, even empty; a name must not be empty, the standard layer keeps its
// own, and false means nothing was changed.
bool CLayRow::Edit(int32_t column, std::u16string_view text)
{
    if (column == layer_column::Description) {
        layer->SetDescription(text);
        return true;
    }
    if (column != layer_column::Name || text.empty() || layer->IsStandard() || !layer->Drawing())
        return false;
    // Finding this same layer is no clash, so confirming a name unchanged succeeds; only another
    // layer holding the name refuses it.
    const KxDbTableRecord* holder = layer->Drawing()->Layers().FindByName(text);
    if (holder && holder != layer)
        return false;
    layer->SetName(text);
    return true;
}

int CLayRow::Compare(const CVyTRow& other, int32_t column, bool ascending) const
{
    using namespace layer_grid_detail;
    const KxDbLayer& a = *layer;
    const KxDbLayer& b = *static_cast<const CLayRow&>(other).layer;
    int order = 0;
    switch (column) {
    case col::Status:
        // In ascending order the current layer comes after all others, which are ordered by their
        // use count.
        order = a.IsCurrent() != b.IsCurrent() ? (a.IsCurrent() ? 1 : -1) : Order(a.useCount, b.useCount);
        break;
    case col::Name:
        // Compares code units, not by language: "Zone" comes before "area".
        order = a.Name().compare(b.Name());
        break;
    case col::Description:
        order = a.Description().compare(b.Description());
        break;
    case col::On:
        order = Order(a.IsOn(), b.IsOn());
        break;
    case col::Lock:
        order = Order(IsLocked(a), IsLocked(b));
        break;
    case col::Color: {
        const uint32_t foreground = CurrentOptions().colorForeModel;
        // Sorts by the numeric RGB value each colour resolves to, so two different colour settings
        // that look the same rank as equal.
        order = Order(ColorItemRgb(a.Color(), foreground), ColorItemRgb(b.Color(), foreground));
        break;
    }
    case col::Linetype: {
        const auto name = [](const KxDbLayer& l) {
            // Only the first 255 characters count, and a layer without a linetype sorts as an
            // empty name.
            return l.Linetype() ? l.Linetype()->GetDisplayName().substr(0, 255) : std::u16string();
        };
        order = name(a).compare(name(b));
        break;
    }
    case col::Lineweight:
        order = Order(a.Lineweight(), b.Lineweight());
        break;
    case col::Print:
        order = Order(a.IsPrintable(), b.IsPrintable());
        break;
    case col::Objects:
        order = Order(a.useCount, b.useCount);
        break;
    default:
        break;
    }
    // String comparison may return any integer, so the result is cut to -1, 0 or 1 before the sign
    // is turned for descending order.
    order = order < 0 ? -1 : order > 0 ? 1 : 0;
    return ascending ? order : -order;
}

std::u16string CLaynfRow::GetCellText(CVyCtrlGrid& grid, int32_t column)
{
    if (column == layer_column::Linetype)
        return layer->Linetype() ? layer->Linetype()->Name() : std::u16string();
    return CLayRow::GetCellText(grid, column);
}

// Edits even in a read-only drawing; AppendRow makes this kind of row when honourReadOnly_ is
// false.
bool CLaynfRow::EditCell(CVyCtrlGrid&, int32_t column, std::u16string_view text)
{
    return Edit(column, text);
}

LayerGrid::LayerGrid(CVyCtrlGrid& grid, KxDbDrawing& drawing, KxViewState* view, bool honourReadOnly)
    : grid_(grid),
      drawing_(drawing),
      view_(view),
      honourReadOnly_(honourReadOnly)
{
}

// Call before the grid is shown or clicked. The callbacks capture this object, so it must live as
// long as the grid can call them.
void LayerGrid::Define(const DialogPlace& place, platform::Window* owner)
{
    using namespace layer_grid_detail;
    owner_ = owner;
    grid_.columnCount = 0;
    for (int32_t column = 0; column < col::Count; ++column) {
        const ColumnSpec& spec = kColumns[column];
        grid_.AddColumn(spec.kind, column, DialogText(spec.key), place.ColumnWidth(column, spec.width), true);
    }
    grid_.OnCellPaint = [this](platform::Canvas& canvas, const platform::Rect& cell, CVyCtrlGrid&, CVyTRow* row,
                               int32_t column) { Paint(canvas, cell, row, column); };
    grid_.OnCellClick = [this](CVyCtrlGrid&, CVyTRow* row, int32_t column, bool& startEdit) {
        Click(row, column, startEdit);
    };
    grid_.OnDoubleClick = [this](CVyCtrlGrid&, CVyTRow* row, int32_t column, bool&) {
        if (Refusing() || !row)
            return;
        // These are the four columns without Action; in the others a click already changes
        // something, so a double click there must not also switch the current layer.
        if (column == col::Status || column == col::Name || column == col::Objects || column == col::Description)
            MakeCurrent(*static_cast<CLayRow*>(row)->layer);
    };
    ForgetClicks();
}

// Guards the mouse actions; typed edits are checked apart from this, in CLayRow::EditCell.
bool LayerGrid::Refusing() const
{
    return honourReadOnly_ && drawing_.readOnly;
}

void LayerGrid::DrawPicture(platform::Canvas& canvas, const platform::Rect& cell, int number, int left)
{
    pictures_.Draw(canvas, cell, number, left);
}

void LayerGrid::Paint(platform::Canvas& canvas, const platform::Rect& cell, CVyTRow* row, int32_t column)
{
    using namespace layer_grid_detail;
    if (!row)
        return;
    const KxDbLayer& layer = *static_cast<CLayRow*>(row)->layer;
    switch (column) {
    case col::Status:
        DrawPicture(canvas, cell, StatusPicture(layer), 2);
        break;
    case col::On:
        DrawPicture(canvas, cell, layer.IsOn() ? pic::On : pic::Off, 3);
        break;
    case col::Lock:
        DrawPicture(canvas, cell, IsLocked(layer) ? pic::Locked : pic::Unlocked, 3);
        break;
    case col::Print:
        DrawPicture(canvas, cell, layer.IsPrintable() ? pic::Printable : pic::NotPrintable, 3);
        break;
    case col::Color: {
        // The foreground colour comes from the view when there is one, so the cell matches what
        // that view draws; otherwise the model option serves.
        const uint32_t foreground = view_ ? view_->GetColor(kViewForeground, false) : CurrentOptions().colorForeModel;
        DrawColorItemEx(layer.Color(), foreground, canvas, cell);
        break;
    }
    case col::Lineweight:
        DrawLineweightItem(cell, canvas, drawing_, layer.Lineweight(), 0);
        break;
    default:
        break;
    }
}

void LayerGrid::Click(CVyTRow* row, int32_t column, bool& startEdit)
{
    using namespace layer_grid_detail;
    if (Refusing() || !row)
        return;
    KxDbLayer& layer = *static_cast<CLayRow*>(row)->layer;
    if (column == col::Name || column == col::Description) {
        // Editing starts on the second click in the same cell: the first only remembers the row,
        // the next on that row sets startEdit. The reference makes the assignment below update the
        // member for the clicked column, and each of the two columns remembers its own row.
        const CVyTRow*& last = column == col::Name ? lastNameRow_ : lastDescriptionRow_;
        startEdit = last == row;
        last = row;
        return;
    }
    // A click on any other column breaks the pair, so the next click on a name selects again
    // rather than opening the editor.
    ForgetClicks();
    bool changed = true;
    switch (column) {
    case col::On:
        // The current layer stays on when the user says so.
        if (!(layer.IsOn() && layer.IsCurrent() && AskDialogYesNo(owner_, u"DG_LAY_CUROFF")))
            layer.SetOn(!layer.IsOn());
        break;
    case col::Lock:
        // True locks, so passing the negated state toggles the lock.
        layer.SetFlagBit1(!IsLocked(layer));
        break;
    case col::Print:
        layer.SetPrintable(!layer.IsPrintable());
        break;
    case col::Color: {
        uint32_t colour = layer.Color();
        // The dialog works on a local copy, and the layer is touched only when it reports a
        // change; the lineweight below goes the same way.
        changed = ColorDialog(colour, owner_, &drawing_, view_, false);
        if (changed)
            layer.SetColor(colour);
        break;
    }
    case col::Linetype: {
        KxDbLinetype* linetype = layer.Linetype();
        if (SelectLinetypeDialog(owner_, drawing_, linetype))
            layer.SetLinetype(linetype);
        changed = false; // the linetype goes to the clicked layer only
        break;
    }
    case col::Lineweight: {
        int32_t lineweight = layer.Lineweight();
        changed = LayerLineweightDialog(drawing_, owner_, lineweight);
        if (changed)
            layer.SetLineweight(lineweight);
        break;
    }
    default:
        changed = false;
        break;
    }
    if (changed)
        CopyToMarked(layer, column);
    Repaint();
}

// Copies the resulting value rather than toggling each row: when the clicked layer goes off,
// marked layers that were on and off all end up off. The clicked layer is skipped as it already
// has the value.
void LayerGrid::CopyToMarked(const KxDbLayer& clicked, int32_t column)
{
    using namespace layer_grid_detail;
    for (CVyObject* object = grid_.rows.Head(); object; object = object->Next()) {
        auto* row = static_cast<CLayRow*>(object);
        if (!row->marked || row->layer == &clicked)
            continue;
        KxDbLayer& layer = *row->layer;
        switch (column) {
        case col::On:
            layer.SetOn(clicked.IsOn());
            break;
        case col::Lock:
            layer.SetFlagBit1(IsLocked(clicked));
            break;
        case col::Print:
            layer.SetPrintable(clicked.IsPrintable());
            break;
        case col::Color:
            layer.SetColor(clicked.Color());
            break;
        case col::Lineweight:
            layer.SetLineweight(clicked.Lineweight());
            break;
        default:
            break;
        }
    }
}

bool LayerGrid::MakeCurrent(KxDbLayer& layer)
{
    // A layer flagged for deletion must not become current, or DeleteMarkedLayers would take the
    // current layer away.
    if (layer.IsTemporary() || (layer.Flags() & kLayerProtected)) {
        ShowDialogWarning(owner_, u"DG_LAY_NOCUR");
        return false;
    }
    // Answering no leaves the layer off, but it still becomes current.
    if (!layer.IsOn() && AskDialogYesNo(owner_, u"DG_LAY_CUROFF"))
        layer.SetOn(true);
    if (drawing_.Layers().Active() != &layer) {
        drawing_.Layers().SetActiveRecord(&layer);
        // The current layer is saved with the drawing.
        drawing_.MarkModified();
    }
    // Called even if the layer was current already, so a listener must accept repeated calls.
    if (onCurrentChanged)
        onCurrentChanged();
    Repaint();
    return true;
}

// Works as a toggle: a layer already flagged is released, so pressing the button again takes the
// deletion back. Standard, current, protected and used layers are refused and counted. With three
// rows marked and one layer in use, refused is 1 and marked is 3, and both go into the warning,
// while the other two layers are still flagged.
void LayerGrid::DeleteMarked()
{
    int marked = 0, refused = 0;
    for (CVyObject* object = grid_.rows.Head(); object; object = object->Next()) {
        auto* row = static_cast<CLayRow*>(object);
        if (!row->marked)
            continue;
        ++marked;
        KxDbLayer& layer = *row->layer;
        if (layer.IsTemporary())
            layer.SetTemporary(false);
        else if (layer.IsStandard() || layer.IsCurrent() || (layer.Flags() & kLayerProtected) || layer.useCount != 0)
            ++refused;
        else
            layer.SetTemporary(true);
    }
    if (refused > 0) {
        std::u16string text =
            marked <= 1 ? DialogText(u"DG_LAY_NODEL") : FormatPrintf(DialogText(u"DG_LAY_NODEL2"), {refused, marked});
        ShowDialogWarningText(owner_, text + DialogText(u"DG_LAY_NODEL3"));
    }
    Repaint();
    // The button took the focus; giving it back lets the keyboard work on the list again.
    if (grid_.list)
        platform::SetFocus(grid_.list);
}

// Adds to the drawing's table only; the layer shows in the grid once the caller passes it to
// AppendRow.
KxDbLayer* LayerGrid::AddLayer()
{
    return drawing_.Layers().Add(u"", KxDbLayer::kDefaultColor, nullptr, KxDbLayer::kDefaultLineweight, false, true);
}

CVyTRow* LayerGrid::AppendRow(KxDbLayer* layer)
{
    CVyTRow* row = honourReadOnly_ ? static_cast<CVyTRow*>(grid_.rows.Emplace<CLayRow>(layer))
                                   : static_cast<CVyTRow*>(grid_.rows.Emplace<CLaynfRow>(layer));
    // Adding to the row list is paired with this count by hand; the two must stay equal.
    ++grid_.rowCount;
    return row;
}

CVyTRow* LayerGrid::RowOf(const KxDbLayer* layer) const
{
    for (CVyObject* object = grid_.rows.Head(); object; object = object->Next())
        if (static_cast<CLayRow*>(object)->layer == layer)
            return static_cast<CVyTRow*>(object);
    return nullptr;
}

bool LayerGrid::Select(const KxDbLayer* layer)
{
    // Null for a layer that has no row, in which case the present marks stay as they are.
    CVyTRow* row = RowOf(layer);
    if (!row || !grid_.SelectRow(row))
        return false;
    // The row the user sees selected is the one the buttons act on.
    grid_.ClearMarks();
    row->marked = true;
    return true;
}

// For a layer Walls described as Outer, the text ends in " : Walls : Outer"; without a description
// it stops after the name, and with no active layer after the colon.
std::u16string LayerGrid::CurrentLayerLine() const
{
    std::u16string line = DialogText(u"DG_LAY_CURRENT") + u" : ";
    if (const auto* current = static_cast<const KxDbLayer*>(drawing_.Layers().Active())) {
        line += current->Name();
        if (!current->Description().empty())
            line += u" : " + current->Description();
    }
    return line;
}

void LayerGrid::Repaint() const
{
    if (grid_.list)
        platform::InvalidateRect(grid_.list, nullptr, true);
}

// Second stage of deletion. Rows keep plain pointers to their layers, so call this when the grid
// will no longer use them.
void DeleteMarkedLayers(KxDbDrawing& drawing)
{
    drawing.Layers().DeleteTemporary();
}

} // namespace kx
