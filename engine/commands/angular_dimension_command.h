#pragma once
// DIMANG places an angular dimension: by a centre and two points, or by two points on each of two
// lines, then the place of the dimension arc, which also chooses which angle is measured. The form
// is chosen in the menu before the first point and stays for later runs.
#include "commands/dimension_commands.h"

namespace kx {

class KxDbDimAng;

class KxCmd_DIMANG : public KxCmdDimension {
public:
    // The centre form takes the centre and a point on each side; the two-line form the start of the
    // first line, its end, then the second line's start and end. Both then place the arc.
    enum Step : int {
        kCentreStep = 1,
        kFirstLineStart = 2,
        kSecondLineStart = 3,
        kFirstSidePoint = 4,
        kSecondSidePoint = 5,
        kArcPlace = 6,
    };
    static constexpr int kId = 236;
    KxCmd_DIMANG(std::u16string_view name, KxWindow& window) : KxCmdDimension(name, kId, window) {}

    bool Start(int param) override;
    void OnLButtonDown(const CGePoint& point) override;
    void OnRButtonDown(const CGePoint& point) override;

    // The centre form, else the two-line form; kept between runs.
    bool centreForm = true;

private:
    KxDbEntity* NewShape(KxDbBlock& block) override;
    void OnOwnEntry(int entry) override;
    const char16_t* StepPrompt() const override;
    const char16_t* StepPrompt(int of) const;
    void Advance(int next);
    void PreviewStep(platform::Canvas& dc, const CGePoint& cursor) override;
    KxDbDimAng& Dim() const;
    // The first step of the form, its four-point flag set to match.
    void BeginForm(bool centre);

    CGePoint centre_;      // centre form
    CGePoint line1First_;  // two-line form
    CGePoint line2First_;  // two-line form
    CGePoint firstPoint_;  // the first definition point, or line 1's second point
    CGePoint secondPoint_; // the second definition point, or line 2's second point
};

} // namespace kx
