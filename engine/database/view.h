#pragma once
// A view (table kind 7): a named way of looking at one block of the drawing. The model view shows
// model space, each layout view shows one paper-space block on a sheet of paper, and further model
// views can exist. A view keeps its display state, its layout settings and the block it shows; a
// view of a paper space only ever shows paper spaces, and any other view never shows one.
#include "database/grip.h"
#include "database/layout_settings.h"
#include "database/table_record.h"
#include "database/view_state.h"
#include "foundation/property_cells.h"
#include "foundation/property_ids.h"

namespace kx {

class KxDbBlock;
struct KxEntityMotion;

class KxDbView : public KxDbTableRecord {
public:
    // The model view is the first view ever added to a table; a paper layout starts on its A4 sheet,
    // any other view on the window (-10, -10)-(110, 110).
    KxDbView(KxDbDrawing* drawing, bool paperLayout, bool modelView);

    void MarkStandard(std::u16string_view /*name*/) override {}
    bool Write(CVyStream& stream) override;
    // Fails when the block the record names is not in the drawing.
    bool Read(CVyStream& stream) override;
    bool IsStandard() const override { return modelView_; }

    KxDbView* NextView() const { return static_cast<KxDbView*>(Next()); }
    KxDbBlock* Block() const { return block_; }
    // Null clears the binding. A view showing a paper space refuses any other block (error code
    // 11) and a view showing another block refuses a paper space (error code 10).
    bool SetBlock(KxDbBlock* block, bool regenerate);
    void TakeBlockBasePoint();
    // A secondary model view: not a paper layout, not the model view, and named "*...". The layout
    // tabs skip such views.
    bool IsModelView() const;
    bool IsPaperLayout() const { return layout_.paperLayout; }
    CGeRect GetPaperRect() const { return layout_.GetPaperRect(); }
    // The layout's sheet: its viewports that would stick out of a sheet turned or resized move onto
    // it, their size and scale kept.
    void SetPaper(const KxPaperSize& paper);

    // Rebuilds the display list for one entity of the block shown, or wholly for none, and refreshes
    // the content extents; a view whose window was never set is fitted to them. False without a
    // block.
    bool Regen(KxDbEntity* entity);
    // The display list follows a move or a turn of the selection of the block shown, in place
    // (KxDbBlock::FollowMotionDisplay), and the content extents with it. False without a block.
    bool FollowMotion(const KxEntityMotion& motion);

    // The grips of the block shown, at their positions in this view. The first grip whose square of
    // half side tolerance holds the point, and not also the second point when given: the point moves
    // onto it.
    bool SnapToGrip(CGePoint& point, const CGePoint* second, double tolerance) const;
    // Marks every grip whose square holds the point and tells the host of each (GripSelect, during
    // which grips are not rebuilt); the first one marked comes back. False when none was.
    bool SelectGripsAt(const CGePoint& point, double tolerance, KxGrip*& first);

    KxViewState& State() { return state_; }
    const KxViewState& State() const { return state_; }
    KxLayoutSettings& Layout() { return layout_; }
    const KxLayoutSettings& Layout() const { return layout_; }

    // The view properties 1355 to 1397 through the value cells.
    bool GetKindProp(int propertyId) const override;
    bool PutKindProp(int propertyId, PropCellKind cell) override;
    static std::span<const KxPropSpec<KxDbView>> PropTable();

    // The host asks the post-load fix-up to convert the view's block from inches to millimetres
    // (property 1397); not saved.
    bool convertUnits = false;

    // The command line's dialogue in this view: its history (lines joined by CR LF), the last prompt
    // shown and the name of the last command run; not saved.
    std::u16string commandHistory;
    std::u16string lastPrompt;
    std::u16string lastCommand;

private:
    bool BindBlockByName(std::u16string_view name);
    // A window never set is fitted to what the view shows: the sheet of a layout, else the content.
    void FitWindowNeverSet();

    KxLayoutSettings layout_;
    KxViewState state_;
    KxDbBlock* block_ = nullptr;
    bool modelView_;
};

} // namespace kx
