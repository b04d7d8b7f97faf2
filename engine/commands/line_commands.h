#pragma once
// LINE draws line entities click after click: as a chain, as separate two-point lines, or tangent to
// two picked circles or arcs. BEZIER draws a chain of Bezier curves, one per pair of points.
#include "commands/point_input_command.h"

namespace kx {

// The steps of LINE and BEZIER: a segment's start (DBLTANG: the first circle or arc), then its end
// (the second one).
enum LineStep : int { kLineFirstPoint = 1, kLineNextPoint = 2 };

class KxCmd_LINE : public KxCmdPointInput {
public:
    enum Mode : int { kSerial = 0, kSeparate = 1, kDoubleTangent = 2 };
    static constexpr int kId = 202;

    KxCmd_LINE(std::u16string_view name, KxWindow& window) : KxCmdPointInput(name, kId, window) {}

    // param 1 to 3 chooses serial, separate or double tangent; any other keeps the last run's mode.
    bool Start(int param) override;
    void Finish() override;
    void OnLButtonDown(const CGePoint& point) override;
    void OnRButtonDown(const CGePoint& point) override;
    void DrawPreview(platform::Canvas& dc, int keys, const CGePoint& point) override;

    int mode = kSerial;

private:
    void EnterMode(int newMode);
    // Double tangent mode picks with nearest-point snap; the user's snap comes back when it ends.
    void ForceNearSnap();
    void RestoreUserSnap();
    void PickTangentEntity(const CGePoint& point);
    const char16_t* StepKey() const;

    bool snapForced_ = false;
    uint32_t savedSnapModes_ = 0;
    bool savedSnapOn_ = false;
    KxDbEntity* first_ = nullptr;
    CGePoint last_;
};

class KxCmd_BEZIER : public KxCmdPointInput {
public:
    static constexpr int kId = 243;

    KxCmd_BEZIER(std::u16string_view name, KxWindow& window) : KxCmdPointInput(name, kId, window) {}

    bool Start(int param) override;
    void Finish() override {}
    void OnLButtonDown(const CGePoint& point) override;
    void OnRButtonDown(const CGePoint& point) override;
    void DrawPreview(platform::Canvas& dc, int keys, const CGePoint& point) override;

private:
    CGePoint last_;
};

} // namespace kx
