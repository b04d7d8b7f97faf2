#pragma once
// The object-snap and polar-tracking settings of one view: which snap modes run, whether tracking is
// on, its angle increment, its additional angles and its distance step. Switching either on or off
// tells the host (view properties 1383 and 1385).
#include "foundation/ge_point.h"

#include <array>
#include <cstdint>

namespace kx {

class KxDbEntity;
class KxViewState;

class KxSnap {
public:
    // With a one-shot mode: on unless it is the "none" mode; otherwise the on flag.
    bool IsActive() const;
    // Fires 1383 when the flag changes.
    void SetOn(bool on);
    bool IsOn() const { return on_; }

    uint32_t modes = 0;   // the running modes
    uint32_t oneShot = 0; // replaces the running modes for the next point
    bool hasReference = false;
    CGePoint reference;
    KxViewState* view = nullptr;
    KxDbEntity* resultEntity = nullptr;
    uint32_t resultKind = 0;
    CGePoint resultPoint;

private:
    bool on_ = false;
};

class KxPolarSnap {
public:
    static constexpr int kMaxAngles = 50;
    static constexpr int kStepCount = 8;

    // Why AddAngle refused.
    enum AddRefusal { kAngleAlreadyThere = 1, kAnglesFull = 2 };

    // Fires 1385 when the flag changes.
    void SetOn(bool on);
    bool IsOn() const { return on_; }
    // 0 to 7: 90, 45, 30, 22.5, 18, 15, 10 or 5 degrees; other indexes are ignored.
    void SetAngleStep(int index);
    int AngleStep() const { return stepIndex_; }
    // -1 the increment of the step, else the additional angle of that index (0 outside the list).
    double GetAngle(int index) const;
    // Appended in sorted order; false with the reason when it is there already or the list is full.
    bool AddAngle(double angle, int* reason = nullptr);
    int AngleCount() const { return angleCount_; }
    void EnableExtraAngles(bool on) { extraAnglesOn_ = on; }
    bool ExtraAnglesOn() const { return extraAnglesOn_; }
    // False: angles are measured from the last segment's direction.
    void SetAbsolute(bool absolute) { relative_ = !absolute; }
    bool IsRelative() const { return relative_; }
    // Negative steps are ignored; 0 also switches the distance step off.
    void SetDistStep(double step);
    double GetDistStep() const { return distStep_; }
    void EnableDistStep(bool on) { distStepOn_ = on; }
    bool IsDistStepOn() const { return distStepOn_; }

    KxViewState* view = nullptr;

private:
    bool on_ = false;
    int stepIndex_ = 1;
    bool extraAnglesOn_ = false;
    std::array<double, kMaxAngles> angles_{};
    int angleCount_ = 0;
    bool relative_ = false;
    bool distStepOn_ = false;
    double distStep_ = 1.0;
};

} // namespace kx
