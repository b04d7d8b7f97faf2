#pragma once
// OFFSET makes parallel copies of one object at a time: through a clicked point, or a set distance
// out on the side of a clicked point. With "Multiple" on it keeps copying the same object, each copy
// one distance further out on its side. Grips are off during the run.
#include "commands/command.h"

namespace kx {

class KxCmd_OFFSET : public KxCommand {
public:
    static constexpr int kId = 320;
    enum Mode : int { kThroughPoint = 0, kDistance = 1 };

    KxCmd_OFFSET(std::u16string_view name, KxWindow& window);

    // 1 through point, 2 distance, any other keeps the mode.
    bool Start(int param) override;
    void Finish() override;
    void OnText(std::u16string_view) override {}
    void OnLButtonDown(const CGePoint& point) override;
    void OnLButtonUp(const CGePoint&) override {}
    void OnRButtonDown(const CGePoint& point) override;
    void OnRButtonUp(const CGePoint&) override {}
    void DrawPreview(platform::Canvas& dc, int keys, const CGePoint& point) override;

    int mode = kThroughPoint; // kept between runs
    double distance = 1.0;    // kept between runs
    bool multiple = false;    // kept between runs
    // How many distances out the next copy goes on the negative and on the positive side.
    int negativeCount = 1;
    int positiveCount = 1;
    bool negativeSide = false;
    KxDbEntity* entity = nullptr;

private:
    const char16_t* StepPrompt() const;
    void SetStep(int next);
    // Back to picking an object: the held one deselected, the cross-hair hidden and snapping off.
    void AskForObject();
    void PickObject();
    void OffsetThrough(const CGePoint& point);
    void MakeOffset();
    void SwitchMode(int next);
    void ResetCounts() { negativeCount = positiveCount = 1; }
    void AskDistance();

    bool savedGrips_ = false;
    bool snapHeld_ = false;
};

} // namespace kx
