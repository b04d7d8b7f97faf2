#include "database/view.h"

#include "database/block.h"
#include "database/block_table.h"
#include "database/drawing.h"
#include "database/record_fields.h"
#include "foundation/engine_options.h"
#include "foundation/error_state.h"
#include "foundation/vy_stream.h"

#include <cmath>

namespace kx {

namespace view_detail {

constexpr int kFirstVersionWithGridLayout = 36;
constexpr int kFirstVersionWithoutThirdGridValue = 54;
constexpr int kFirstVersionWithLayoutRecord = 33;

bool IsPaperSpace(const KxDbBlock* block)
{
    return block && block->Type() == kBlockPaperSpace;
}

// A pair of the grid, followed in older files by a third value that carries nothing.
CGePoint ReadGridPair(CVyStream& stream, int version)
{
    CGePoint pair;
    pair.x = stream.ReadFloat8();
    pair.y = stream.ReadFloat8();
    if (version < kFirstVersionWithoutThirdGridValue)
        stream.ReadFloat8();
    return pair;
}

// The limits when all four are 0 fall back to the visible window.
CGeRect LimitsOrWindow(const KxViewState& state)
{
    return state.limits.IsNonZero() ? state.limits : state.visibleWindow;
}

} // namespace view_detail

KxDbView::KxDbView(KxDbDrawing* drawing, bool paperLayout, bool modelView)
    : KxDbTableRecord(drawing, KxObjectType::View),
      layout_(paperLayout),
      state_(drawing, &layout_),
      modelView_(modelView)
{
    if (paperLayout) {
        state_.SetWindowRect(layout_.GetPaperRect());
    } else {
        CGeRect window;
        window.Set(-10, -10, 110, 110);
        state_.SetWindowRect(window);
    }
}

bool KxDbView::SetBlock(KxDbBlock* block, bool regenerate)
{
    if (!block) {
        block_ = nullptr;
        return true;
    }
    if (block_) {
        const bool showsPaper = view_detail::IsPaperSpace(block_);
        const bool givenPaper = view_detail::IsPaperSpace(block);
        if (givenPaper && !showsPaper) {
            SetErrorCode(kErrorPaperBlockForModelView);
            return false;
        }
        if (!givenPaper && showsPaper) {
            SetErrorCode(kErrorModelBlockForPaperView);
            return false;
        }
    }
    block_ = block;
    state_.showBlockBasePoint = block->Type() == kBlockOrdinary && CurrentOptions().showBlockBasePoint;
    TakeBlockBasePoint();
    state_.UpdateTransform();
    if (regenerate)
        Regen(nullptr);
    return true;
}

void KxDbView::TakeBlockBasePoint()
{
    if (block_)
        state_.blockBasePoint = CGePoint(block_->BaseX(), block_->BaseY());
}

bool KxDbView::IsModelView() const
{
    return !view_detail::IsPaperSpace(block_) && !modelView_ && !Name().empty() && Name().front() == u'*';
}

bool KxDbView::Write(CVyStream& stream)
{
    if (!WriteCommon(stream, "VIEW"))
        return false;
    const KxViewState& s = state_;
    stream.WriteInt8(int64_t(block_ ? block_->id : 0), "Block ID");
    WriteRect(stream, s.visibleWindow, "View left", "View bottom", "View right", "View top");
    stream.WriteInt1(s.useLimits ? 1 : 0, "Has limits");
    WriteRect(stream, s.limits, "Limits left", "Limits bottom", "Limits right", "Limits top");
    stream.WriteInt1(s.gridOn ? 1 : 0, "Grid On");
    stream.WriteInt1(s.snapOn ? 1 : 0, "Grid Snap On");
    stream.WriteFloat8(s.gridOrigin.x, "Grid origin X");
    stream.WriteFloat8(s.gridOrigin.y, "Grid origin Y");
    stream.WriteFloat8(s.gridStep.x, "Grid step X");
    stream.WriteFloat8(s.gridStep.y, "Grid step Y");
    stream.WriteFloat8(s.boldX, "Grid bold step X");
    stream.WriteFloat8(s.boldY, "Grid bold step Y");
    stream.WriteInt1(s.orthoOn ? 1 : 0, "Ortho mode On");
    stream.WriteInt1(s.snap.IsOn() ? 1 : 0, "Object Snap On");
    stream.WriteInt4(int32_t(s.snap.modes), "Object snap mode");
    stream.WriteInt1(s.polar.IsOn() ? 1 : 0, "Polar Tracking On");
    stream.WriteInt1(uint8_t(s.polar.AngleStep()), "Increment angle");
    stream.WriteInt1(s.polar.IsRelative() ? 0 : 1, "Absolute/relative");
    stream.WriteInt1(s.polar.IsDistStepOn() ? 1 : 0, "Snap dist On");
    stream.WriteFloat8(s.polar.GetDistStep(), "Snap dist value");
    stream.WriteInt1(s.polar.ExtraAnglesOn() ? 1 : 0, "Additional angles On");
    stream.WriteInt1(uint8_t(s.polar.AngleCount()), "Number of additional angles");
    for (int i = 0; i < s.polar.AngleCount(); ++i)
        stream.WriteFloat8(s.polar.GetAngle(i), "Additional angle");
    if (layout_.paperLayout && !layout_.Write(stream))
        return false;
    return !stream.Failed();
}

bool KxDbView::Read(CVyStream& stream)
{
    using namespace view_detail;
    layout_ = KxLayoutSettings(false);
    block_ = nullptr;
    state_.Reset(&layout_);
    if (!ReadCommon(stream))
        return false;
    KxDbDrawing* drawing = Drawing();
    if (!drawing) {
        stream.SetError();
        return false;
    }
    drawing->NoteIdRead(id);

    const int version = stream.FileVersion();
    auto* block = static_cast<KxDbBlock*>(drawing->Blocks().FindById(ReadRecordId(stream)));
    if (!block) {
        stream.SetError();
        return false;
    }
    // Only model and paper spaces are shown through views.
    if (block->Type() == kBlockOrdinary)
        block = drawing->ModelSpace();
    layout_ = KxLayoutSettings(IsPaperSpace(block));

    state_.SetWindowRect(ReadRect(stream));
    state_.SetUseLimits(stream.ReadInt1() != 0);
    const CGeRect limits = ReadRect(stream);
    state_.SetLimits(limits.GetPoint1(), limits.GetPoint2());

    if (version >= kFirstVersionWithGridLayout) {
        state_.SetGridOn(stream.ReadInt1() != 0);
        state_.SetSnapOn(stream.ReadInt1() != 0);
        state_.SetGridOrigin(ReadGridPair(stream, version));
        state_.SetGridStep(ReadGridPair(stream, version));
        const CGePoint bold = ReadGridPair(stream, version);
        state_.SetGridBoldX(int(std::lround(bold.x)));
        state_.SetGridBoldY(int(std::lround(bold.y)));
    } else {
        state_.SetGridOn(stream.ReadInt1() != 0);
        stream.ReadFloat8();
        stream.ReadFloat8();
        state_.SetSnapOn(stream.ReadInt1() != 0);
        CGePoint step;
        step.x = stream.ReadFloat8();
        step.y = stream.ReadFloat8();
        state_.SetGridStep(step);
        CGePoint origin;
        origin.x = stream.ReadFloat8();
        origin.y = stream.ReadFloat8();
        state_.SetGridOrigin(origin);
        stream.ReadFloat8();
    }

    state_.SetOrthoOn(stream.ReadInt1() != 0);
    state_.snap.SetOn(stream.ReadInt1() != 0);
    state_.snap.modes = uint32_t(stream.ReadInt4());
    KxPolarSnap& polar = state_.polar;
    polar.SetOn(stream.ReadInt1() != 0);
    polar.SetAngleStep(int8_t(stream.ReadInt1()));
    polar.SetAbsolute(stream.ReadInt1() != 0);
    polar.EnableDistStep(stream.ReadInt1() != 0);
    polar.SetDistStep(stream.ReadFloat8());
    polar.EnableExtraAngles(stream.ReadInt1() != 0);
    const int angles = int8_t(stream.ReadInt1());
    for (int i = 0; i < angles && !stream.Failed(); ++i)
        polar.AddAngle(stream.ReadFloat8());

    if (layout_.paperLayout && version >= kFirstVersionWithLayoutRecord) {
        layout_.Read(stream);
        // A layout's limits are its sheet, known only now.
        state_.SetLimits(limits.GetPoint1(), limits.GetPoint2());
    }
    SetBlock(block, false);
    return !stream.Failed();
}

bool KxDbView::GetProp(int propertyId) const
{
    PropertyCells& cells = ValueCells();
    const KxViewState& s = state_;
    const bool paper = layout_.paperLayout;
    switch (propertyId) {
    case kPropViewBlock:
        cells.handle = block_;
        SetTextCell(block_ ? std::u16string_view(block_->Name()) : std::u16string_view());
        return true;
    case kPropViewIsModel:
        cells.boolValue = !paper;
        return true;
    case kPropViewIsPaper:
        cells.boolValue = paper;
        return true;
    case kPropViewLeft:
        cells.floatValue = s.requestedWindow.x1;
        return true;
    case kPropViewBottom:
        cells.floatValue = s.requestedWindow.y1;
        return true;
    case kPropViewRight:
        cells.floatValue = s.requestedWindow.x2;
        return true;
    case kPropViewTop:
        cells.floatValue = s.requestedWindow.y2;
        return true;
    case kPropViewWidth:
        cells.floatValue = s.requestedWindow.Width();
        return true;
    case kPropViewHeight:
        cells.floatValue = s.requestedWindow.Height();
        return true;
    case kPropViewLimitsWidth:
        cells.floatValue = view_detail::LimitsOrWindow(s).Width();
        return true;
    case kPropViewLimitsHeight:
        cells.floatValue = view_detail::LimitsOrWindow(s).Height();
        return true;
    case kPropViewLimitsLeft:
        cells.floatValue = view_detail::LimitsOrWindow(s).x1;
        return true;
    case kPropViewLimitsBottom:
        cells.floatValue = view_detail::LimitsOrWindow(s).y1;
        return true;
    case kPropViewLimitsRight:
        cells.floatValue = view_detail::LimitsOrWindow(s).x2;
        return true;
    case kPropViewLimitsTop:
        cells.floatValue = view_detail::LimitsOrWindow(s).y2;
        return true;
    case kPropViewUnitsPerPixel:
        cells.floatValue = s.unitsPerPixel;
        return true;
    case kPropViewHasLimits:
        cells.boolValue = s.useLimits;
        return true;
    case kPropViewBackground:
        cells.intValue = int32_t(s.GetColor(kViewBackground, false));
        return true;
    case kPropViewForeground:
        cells.intValue = int32_t(s.GetColor(kViewForeground, false));
        return true;
    case kPropViewCursor:
        cells.intValue = int32_t(s.GetColor(kViewCursor, false));
        return true;
    case kPropViewGrid:
        cells.boolValue = s.gridOn;
        return true;
    case kPropViewGridSnap:
        cells.boolValue = s.snapOn;
        return true;
    case kPropViewObjectSnap:
        cells.boolValue = s.snap.IsOn();
        return true;
    case kPropViewObjectSnapMode:
        cells.intValue = int32_t(s.snap.modes);
        return true;
    case kPropViewPolar:
        cells.boolValue = s.polar.IsOn();
        return true;
    case kPropViewOrtho:
        cells.boolValue = s.orthoOn;
        return true;
    case kPropViewSortOrder:
        cells.intValue = sortOrder;
        return true;
    case kPropViewPaperCode:
        cells.intValue = paper ? layout_.paper.code : 0;
        return true;
    case kPropViewPaperOrientation:
        cells.intValue = paper ? layout_.paper.orientation : 0;
        return true;
    case kPropViewPaperWidth:
        cells.floatValue = paper ? layout_.paper.width : 0;
        return true;
    case kPropViewPaperHeight:
        cells.floatValue = paper ? layout_.paper.height : 0;
        return true;
    case kPropViewPaperOriginX:
        cells.floatValue = paper ? layout_.originX : 0;
        return true;
    case kPropViewPaperOriginY:
        cells.floatValue = paper ? layout_.originY : 0;
        return true;
    case kPropViewConvertUnits:
        cells.boolValue = convertUnits;
        return true;
    default:
        return false;
    }
}

bool KxDbView::PutProp(int propertyId, PropCellKind kind)
{
    const PropertyCells& cells = ValueCells();
    const bool on = cells.boolValue;
    KxViewState& s = state_;
    if (propertyId == kPropViewBlock) {
        if (kind == PropCellKind::Text)
            return BindBlockByName(TextCell());
        auto* record = static_cast<KxDbTableRecord*>(cells.handle);
        if (kind != PropCellKind::Handle || !record || record->marker != kTableRecordMarker ||
            record->Kind() != KxObjectType::Block || record->Drawing() != Drawing())
            return false;
        return SetBlock(static_cast<KxDbBlock*>(record), false);
    }
    switch (propertyId) {
    case kPropViewHasLimits:
        s.SetUseLimits(on);
        return true;
    case kPropViewGrid:
        s.SetGridOn(on);
        return true;
    case kPropViewGridSnap:
        s.SetSnapOn(on);
        return true;
    case kPropViewObjectSnap:
        s.snap.SetOn(on);
        return true;
    case kPropViewObjectSnapMode:
        s.snap.modes = uint32_t(cells.intValue);
        return true;
    case kPropViewPolar:
        s.polar.SetOn(on);
        return true;
    case kPropViewOrtho:
        s.SetOrthoOn(on);
        return true;
    case kPropViewSortOrder:
        sortOrder = cells.intValue;
        return true;
    case kPropViewPaperOriginX:
    case kPropViewPaperOriginY:
        if (!layout_.paperLayout)
            return false;
        (propertyId == kPropViewPaperOriginX ? layout_.originX : layout_.originY) = cells.floatValue;
        return true;
    case kPropViewConvertUnits:
        convertUnits = on;
        return true;
    default:
        return false;
    }
}

bool KxDbView::BindBlockByName(std::u16string_view name)
{
    KxDbDrawing* drawing = Drawing();
    auto* block = drawing ? static_cast<KxDbBlock*>(drawing->Blocks().FindByName(name)) : nullptr;
    return block && SetBlock(block, false);
}

} // namespace kx
