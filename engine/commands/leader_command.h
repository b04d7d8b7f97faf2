#pragma once
// LEADER draws a leader from an arrowhead to a text position, in the order chosen in its menu (kept
// for later runs), then takes its text from the multi-line text dialog; a cancelled or empty text
// leaves no leader. The leader takes the current dimension style, its landing the style's text
// height.
#include "commands/dimension_commands.h"

#include <string>

namespace kx {

class KxDbLeader;

class KxCmd_LEADER : public KxCmdDimension {
public:
    static constexpr int kId = 237;
    // The first point placed (the text's, or the arrow's), then the other.
    enum Step : int { kFirstPlace = 1, kSecondPlace = 2 };
    KxCmd_LEADER(std::u16string_view name, KxWindow& window) : KxCmdDimension(name, kId, window) {}

    bool Start(int param) override;
    void OnLButtonDown(const CGePoint& point) override;
    void OnRButtonDown(const CGePoint& point) override;

    bool textFirst = false;  // kept between runs
    std::u16string lastText; // the last confirmed text, shown again by the next run's dialog

private:
    KxDbEntity* NewShape(KxDbBlock& block) override;
    const char16_t* StepPrompt() const override;
    void PreviewStep(platform::Canvas& dc, const CGePoint& cursor) override;
    void OnOwnEntry(int entry) override;
    KxDbLeader& Leader() const;
    // True when a text was confirmed and given to the leader.
    bool EnterText();
    // The arrow as a triangle from the arrowhead and a line on to the text point.
    void DrawArrow(platform::Canvas& dc, const CGePoint& arrowhead, const CGePoint& text);

    CGePoint first_;
};

} // namespace kx
