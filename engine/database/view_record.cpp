// The view's record: the common record, the block it shows, its display state and, for a paper
// layout, its layout settings.
#include "database/view.h"

#include "database/block.h"
#include "database/block_table.h"
#include "database/drawing.h"
#include "database/record_fields.h"
#include "foundation/vy_stream.h"

#include <cmath>

namespace kx {

namespace view_record_detail {

constexpr int kFirstVersionWithGridLayout = 36;
constexpr int kFirstVersionWithoutThirdGridValue = 54;
// A paper layout from a file older than version 33 keeps the settings its KxLayoutSettings
// constructor gave it.
constexpr int kFirstVersionWithLayoutRecord = 33;

// A pair of the grid, followed in older files by a third value that carries nothing.
CGePoint ReadGridPair(CVyStream& stream, int version)
{
    CGePoint pair;
    pair.x = stream.ReadFloat8();
    pair.y = stream.ReadFloat8();
    // The value must still be taken from the stream or the following fields would shift: version
    // 53 takes three values per pair, version 54 two.
    if (version < kFirstVersionWithoutThirdGridValue)
        stream.ReadFloat8();
    return pair;
}

} // namespace view_record_detail

// Writes the fields in the newest order, which Read follows one by one. A field added or moved
// here needs the same change in Read, behind a version test so that older files still load.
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
    // The stored flag is 1 for absolute, the opposite of IsRelative, because Read hands it to
    // SetAbsolute.
    stream.WriteInt1(s.polar.IsRelative() ? 0 : 1, "Absolute/relative");
    stream.WriteInt1(s.polar.IsDistStepOn() ? 1 : 0, "Snap dist On");
    stream.WriteFloat8(s.polar.GetDistStep(), "Snap dist value");
    stream.WriteInt1(s.polar.ExtraAnglesOn() ? 1 : 0, "Additional angles On");
    stream.WriteInt1(uint8_t(s.polar.AngleCount()), "Number of additional angles");
    for (int i = 0; i < s.polar.AngleCount(); ++i)
        stream.WriteFloat8(s.polar.GetAngle(i), "Additional angle");
    // No flag marks the layout settings: Read knows that they follow from the type of the block it
    // found.
    if (layout_.paperLayout && !layout_.Write(stream))
        return false;
    return !stream.Failed();
}

// Starts from defaults with no block and attaches the block only at the end, so a read that
// returns early leaves the view without one.
bool KxDbView::Read(CVyStream& stream)
{
    using namespace view_record_detail;
    layout_ = KxLayoutSettings(false);
    block_ = nullptr;
    // state_ keeps a pointer to layout_, so it sees the new settings assigned further down.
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
    // The block is looked up at once, so the drawing's blocks must be in place before its views
    // are read.
    auto* block = static_cast<KxDbBlock*>(drawing->Blocks().FindById(ReadRecordId(stream)));
    if (!block) {
        stream.SetError();
        return false;
    }
    // Only model and paper spaces are shown through views.
    if (block->Type() == kBlockOrdinary)
        block = drawing->ModelSpace();
    layout_ = KxLayoutSettings(block->Type() == kBlockPaperSpace);
    // The display is given its paper mode separately, so it has to be told after layout_ changes
    // kind.
    state_.UpdateDisplayPaperMode();

    state_.SetWindowRect(ReadRect(stream));
    // The limits are still those Reset cleared, so switching them on does not clamp the window
    // just read.
    state_.SetUseLimits(stream.ReadInt1() != 0);
    const CGeRect limits = ReadRect(stream);
    state_.SetLimits(limits.GetPoint1(), limits.GetPoint2());

    if (version >= kFirstVersionWithGridLayout) {
        state_.SetGridOn(stream.ReadInt1() != 0);
        state_.SetSnapOn(stream.ReadInt1() != 0);
        // SetGridOrigin clamps to the limit corners, so the limits have to be set before this.
        state_.SetGridOrigin(ReadGridPair(stream, version));
        state_.SetGridStep(ReadGridPair(stream, version));
        const CGePoint bold = ReadGridPair(stream, version);
        // The count is stored as a float and rounded, so 9.6 becomes 10; one outside the permitted
        // range leaves the default from Reset.
        state_.SetGridBoldX(int(std::lround(bold.x)));
        state_.SetGridBoldY(int(std::lround(bold.y)));
    } else {
        // Older order: grid switch, two unused values, snap switch, step, origin, one unused
        // value. The unused ones are read only to keep the position in the stream.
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

} // namespace kx
