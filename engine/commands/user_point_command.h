#pragma once
// The window's request for one point on behalf of the host: the user picks a point with the
// engine's snapping (or types one), the host sees the cursor through its GetPoint event meanwhile,
// and the point is kept in one of the window's slots for the host.
#include "commands/command.h"

#include <array>
#include <string>

namespace kx {

class KxCmd_USERPOINT : public KxCommand {
public:
    static constexpr int kId = 32201;
    static constexpr int kSlots = 100;
    static constexpr size_t kMaxPrompt = 62;

    explicit KxCmd_USERPOINT(KxWindow& window);

    // param: the slot the point goes to (none outside 0 to 99).
    bool Start(int param) override;
    void Finish() override {}
    void OnText(std::u16string_view text) override;
    void OnLButtonDown(const CGePoint& point) override;
    void OnLButtonUp(const CGePoint&) override {}
    void OnRButtonDown(const CGePoint&) override { Cancel(); }
    void OnRButtonUp(const CGePoint&) override {}
    void DrawPreview(platform::Canvas& dc, int keys, const CGePoint& point) override;

    // Keeps at most kMaxPrompt characters.
    void SetRequest(std::u16string_view prompt, uint32_t oneShotSnap);
    bool GotPoint() const { return gotPoint_; }
    const CGePoint& Picked() const { return picked_; }
    const std::array<CGePoint, kSlots>& Slots() const { return slots_; }

private:
    std::u16string prompt_;
    bool gotPoint_ = false;
    uint32_t oneShotSnap_ = 0;
    CGePoint picked_;
    std::array<CGePoint, kSlots> slots_{};
};

// Runs the window's point request to its end; false when the user ended it without a point.
bool RequestUserPoint(KxWindow& window, std::u16string_view prompt, uint32_t oneShotSnap, int slot, CGePoint& out);

} // namespace kx
