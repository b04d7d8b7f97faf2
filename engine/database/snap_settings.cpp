/*
 * Keeps the object-snap and polar-tracking state of a view as plain fields plus the rules that tie
 * them together. For object snap, a non-zero one-shot mode overrides both the running modes and
 * the on flag. For polar tracking, a sorted table of angles is derived from the step and the
 * additional angles, and the operations that change either rebuild it at once, so readers need no
 * refresh call. Switch events go out only when the state before and after differs and a view is
 * attached.
 */
#include "database/snap_settings.h"

#include "database/snap_query.h"
#include "database/view_state.h"
#include "foundation/ge_angle.h"
#include "foundation/property_ids.h"

#include <algorithm>

namespace kx {

namespace snap_settings_detail {

constexpr double kIncrements[KxPolarSnap::kStepCount] = {kPi / 2,  kPi / 4,  kPi / 6,  kPi / 8,
                                                         kPi / 10, kPi / 12, kPi / 18, kPi / 36};

// The multiples of an increment stop short of a full turn; the margin keeps a product that rounds a
// hair below 2π from adding the full turn again.
constexpr double kFullTurnMargin = 1e-9;

} // namespace snap_settings_detail

void KxSnap::Init()
{
    *this = KxSnap();
}

bool KxSnap::HasIntersecMode() const
{
    return (modes & kSnapIntersection) != 0;
}

bool KxSnap::IsActive() const
{
    return oneShot != 0 ? oneShot != kSnapNone : on_;
}

bool KxSnap::WantsIntersection() const
{
    // The one-shot mode is compared as a whole: 32 answers true even with the on flag off, while
    // running modes are tested bit by bit.
    return oneShot != 0 ? oneShot == kSnapIntersection : on_ && (modes & kSnapIntersection) != 0;
}

void KxSnap::SetOn(bool on)
{
    const bool changed = on != on_;
    on_ = on;
    if (changed && view)
        view->FireSwitchEvent(kxPropViewObjectSnap);
}

void KxSnap::CopyFrom(const KxSnap& other)
{
    // Activity is compared, not the on flag: copying a one-shot kSnapNone onto a running snap
    // fires the event although on_ stays true. The view and last result are not copied.
    const bool wasActive = IsActive();
    modes = other.modes;
    oneShot = other.oneShot;
    on_ = other.on_;
    hasReference = other.hasReference;
    reference = other.reference;
    if (IsActive() != wasActive && view)
        view->FireSwitchEvent(kxPropViewObjectSnap);
}

CGePoint KxSnap::ClearResult()
{
    resultEntity = nullptr;
    resultKind = 0;
    resultPoint = CGePoint();
    return resultPoint;
}

void KxPolarSnap::Reset()
{
    KxViewState* owner = view;
    *this = KxPolarSnap();
    view = owner;
}

void KxPolarSnap::CopyFrom(const KxPolarSnap& other)
{
    const bool wasOn = on_;
    // The assignment below also overwrites the view pointer, so it is saved and put back;
    // otherwise events would go to the other record's view.
    KxViewState* owner = view;
    *this = other;
    view = owner;
    BuildAngleTable();
    if (on_ != wasOn && view)
        view->FireSwitchEvent(kxPropViewPolar);
}

void KxPolarSnap::SetOn(bool on)
{
    const bool changed = on != on_;
    on_ = on;
    if (!on)
        hasKeptLine_ = false;
    if (changed && view)
        view->FireSwitchEvent(kxPropViewPolar);
}

void KxPolarSnap::SetAngleStep(int index)
{
    // This bound keeps stepIndex_ a valid subscript for kIncrements, which GetAngle reads
    // unchecked.
    if (index >= 0 && index < kStepCount)
        stepIndex_ = index;
    BuildAngleTable();
}

void KxPolarSnap::EnableExtraAngles(bool on)
{
    extraAnglesOn_ = on;
    BuildAngleTable();
}

double KxPolarSnap::GetAngle(int index) const
{
    if (index == -1)
        return snap_settings_detail::kIncrements[stepIndex_];
    return index >= 0 && index < angleCount_ ? angles_[size_t(index)] : 0;
}

bool KxPolarSnap::AddAngle(double angle, int* reason)
{
    auto refuse = [reason](int why) {
        if (reason)
            *reason = why;
        return false;
    };
    // Tested before the duplicate search, so a full list answers kAnglesFull even for an angle it
    // holds, and the write at end stays inside the array.
    if (angleCount_ == kMaxAngles)
        return refuse(kAnglesFull);
    const auto end = angles_.begin() + angleCount_;
    if (std::find(angles_.begin(), end, angle) != end)
        return refuse(kAngleAlreadyThere);
    *end = angle;
    ++angleCount_;
    std::sort(angles_.begin(), angles_.begin() + angleCount_);
    BuildAngleTable();
    return true;
}

bool KxPolarSnap::DeleteAngle(int index)
{
    if (index < 0 || index >= angleCount_)
        return false;
    // With four angles and index 1, entries 2 and 3 move to 1 and 2, and the freed slot 3 is
    // zeroed.
    std::copy(angles_.begin() + index + 1, angles_.begin() + angleCount_, angles_.begin() + index);
    angles_[size_t(--angleCount_)] = 0;
    BuildAngleTable();
    return true;
}

void KxPolarSnap::BuildAngleTable()
{
    const double step = GetAngle(-1);
    tableCount_ = 0;
    // A step of π/4 gives 8 entries; π/36 gives 72, which leaves 28 of the 100 slots for
    // additional angles. These are taken in ascending order, so the largest are the ones left out.
    for (int k = 0; k * step < kTwoPi - snap_settings_detail::kFullTurnMargin; ++k)
        table_[size_t(tableCount_++)] = k * step;
    if (extraAnglesOn_) {
        for (int i = 0; i < angleCount_ && tableCount_ < kMaxTableAngles; ++i) {
            const auto end = table_.begin() + tableCount_;
            if (std::find(table_.begin(), end, angles_[size_t(i)]) == end)
                table_[size_t(tableCount_++)] = angles_[size_t(i)];
        }
    }
    std::sort(table_.begin(), table_.begin() + tableCount_);
}

void KxPolarSnap::SetTrackLine(const CGePoint* base, const CGePoint* point)
{
    if (base && point) {
        trackBase_ = *base;
        trackPoint_ = *point;
        hasTrackLine_ = true;
        return;
    }
    // One null pointer is enough to get here. The line must be copied before it is cleared below.
    keptBase_ = trackBase_;
    keptPoint_ = trackPoint_;
    hasKeptLine_ = true;
    trackBase_ = trackPoint_ = CGePoint();
    hasTrackLine_ = false;
}

bool KxPolarSnap::GetTrackLine(CGePoint& base, CGePoint& point) const
{
    base = trackBase_;
    point = trackPoint_;
    return hasTrackLine_;
}

bool KxPolarSnap::GetKeptTrackLine(CGePoint& base, CGePoint& point) const
{
    // The points are written even when the answer is false, so callers must test the result before
    // using them.
    base = keptBase_;
    point = keptPoint_;
    return hasKeptLine_;
}

void KxPolarSnap::SetDistStep(double step)
{
    if (step < 0)
        return;
    // A positive step does not switch stepping back on after a 0; that takes EnableDistStep.
    distStep_ = step;
    if (step == 0)
        distStepOn_ = false;
}

} // namespace kx
