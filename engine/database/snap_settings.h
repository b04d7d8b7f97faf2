#pragma once
// The object-snap and polar-tracking settings of one view: which snap modes run, whether tracking is
// on, its angle increment, its additional angles and its distance step. Switching either on or off
// tells the host (view properties 1383 and 1385).
#include "foundation/ge_point.h"

#include <array>
#include <cstdint>
#include <span>

namespace kx {

class KxDbEntity;
class KxViewState;

class KxSnap {
public:
    // No modes, no one-shot mode, off, no reference point, no view and no last result.
    void Init();
    // With a one-shot mode: on unless it is the "none" mode; otherwise the on flag.
    bool IsActive() const;
    // With a one-shot mode: it is intersection; otherwise on with intersection among the modes.
    bool WantsIntersection() const;
    // Intersection among the running modes, whatever the one-shot mode and the on flag.
    bool HasIntersecMode() const;
    // Fires 1383 when the flag changes.
    void SetOn(bool on);
    bool IsOn() const { return on_; }
    // The modes, the one-shot mode, the on flag and the reference of another view; fires 1383 when
    // that changes whether snapping is active.
    void CopyFrom(const KxSnap& other);
    void SetReference(bool has, const CGePoint& point)
    {
        hasReference = has;
        reference = point;
    }
    // No entity, kind 0, point (0, 0); answers the cleared point.
    CGePoint ClearResult();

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

    static constexpr int kMaxTableAngles = 100;

    // Why AddAngle refused.
    enum AddRefusal { kAngleAlreadyThere = 1, kAnglesFull = 2 };

    KxPolarSnap() { BuildAngleTable(); }
    // The default settings, no additional angles, no track lines; the view stays.
    void Reset();
    // Every setting of another record; fires 1385 when that switches tracking on or off.
    void CopyFrom(const KxPolarSnap& other);

    // Fires 1385 when the flag changes; switching off forgets the kept track line.
    void SetOn(bool on);
    bool IsOn() const { return on_; }
    // 0 to 7: 90, 45, 30, 22.5, 18, 15, 10 or 5 degrees; other indexes are ignored.
    void SetAngleStep(int index);
    int AngleStep() const { return stepIndex_; }
    // -1 the increment of the step, else the additional angle of that index (0 outside the list).
    double GetAngle(int index) const;
    // Appended in sorted order; false with the reason when it is there already or the list is full.
    bool AddAngle(double angle, int* reason = nullptr);
    // The later angles move down; false outside the list.
    bool DeleteAngle(int index);
    int AngleCount() const { return angleCount_; }
    void EnableExtraAngles(bool on);
    bool ExtraAnglesOn() const { return extraAnglesOn_; }
    // False: angles are measured from the last segment's direction.
    void SetAbsolute(bool absolute) { relative_ = !absolute; }
    bool IsRelative() const { return relative_; }
    // Negative steps are ignored; 0 also switches the distance step off.
    void SetDistStep(double step);
    double GetDistStep() const { return distStep_; }
    void EnableDistStep(bool on) { distStepOn_ = on; }
    bool IsDistStepOn() const { return distStepOn_; }

    // The tracking angles, ascending: the multiples of the increment below a full turn, then (when
    // on) the additional angles not among them, up to kMaxTableAngles.
    std::span<const double> AngleTable() const { return {table_.data(), size_t(tableCount_)}; }

    // With both points they become the current track line; with none the current line is kept
    // (it was drawn) and there is no current line any more.
    void SetTrackLine(const CGePoint* base, const CGePoint* point);
    bool GetTrackLine(CGePoint& base, CGePoint& point) const;
    bool GetKeptTrackLine(CGePoint& base, CGePoint& point) const;
    void ClearKeptTrackLine() { hasKeptLine_ = false; }

    KxViewState* view = nullptr;

private:
    void BuildAngleTable();

    bool on_ = false;
    int stepIndex_ = 1;
    bool extraAnglesOn_ = false;
    std::array<double, kMaxAngles> angles_{};
    int angleCount_ = 0;
    bool relative_ = false;
    bool distStepOn_ = false;
    double distStep_ = 1.0;
    bool hasTrackLine_ = false;
    CGePoint trackBase_;
    CGePoint trackPoint_;
    bool hasKeptLine_ = false;
    CGePoint keptBase_;
    CGePoint keptPoint_;
    std::array<double, kMaxTableAngles> table_{};
    int tableCount_ = 0;
};

} // namespace kx
