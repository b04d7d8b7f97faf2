#include "database/snap_settings.h"

#include "database/snap_query.h"
#include "database/view_property_ids.h"
#include "database/view_state.h"
#include "foundation/ge_angle.h"

#include <algorithm>

namespace kx {

namespace snap_settings_detail {

constexpr double kIncrements[KxPolarSnap::kStepCount] = {kPi / 2,  kPi / 4,  kPi / 6,  kPi / 8,
                                                         kPi / 10, kPi / 12, kPi / 18, kPi / 36};

} // namespace snap_settings_detail

bool KxSnap::IsActive() const
{
    return oneShot != 0 ? oneShot != kSnapNone : on_;
}

void KxSnap::SetOn(bool on)
{
    const bool changed = on != on_;
    on_ = on;
    if (changed && view)
        view->FireSwitchEvent(kPropViewObjectSnap);
}

void KxPolarSnap::SetOn(bool on)
{
    const bool changed = on != on_;
    on_ = on;
    if (changed && view)
        view->FireSwitchEvent(kPropViewPolar);
}

void KxPolarSnap::SetAngleStep(int index)
{
    if (index >= 0 && index < kStepCount)
        stepIndex_ = index;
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
    if (angleCount_ == kMaxAngles)
        return refuse(kAnglesFull);
    const auto end = angles_.begin() + angleCount_;
    if (std::find(angles_.begin(), end, angle) != end)
        return refuse(kAngleAlreadyThere);
    *end = angle;
    ++angleCount_;
    std::sort(angles_.begin(), angles_.begin() + angleCount_);
    return true;
}

void KxPolarSnap::SetDistStep(double step)
{
    if (step < 0)
        return;
    distStep_ = step;
    if (step == 0)
        distStepOn_ = false;
}

} // namespace kx
