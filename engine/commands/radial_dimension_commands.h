#pragma once
// The commands that work on a picked circle or arc: DIMRAD and DIMDIA place a radial or diametric
// dimension, its ray toward the picked point and then through the text point; CENTER marks the
// centre with the current dimension style's centre mark (a cross, with centre lines beyond the
// circle for a negative mark size). Clicks on anything else are ignored.
#include "commands/dimension_commands.h"

namespace kx {

class KxDbDimRad;

class KxCmdRadialDimension : public KxCmdDimension {
public:
    // The circle or arc picked, then the text's place.
    enum Step : int { kPickStep = 1, kTextPlace = 2 };
    using KxCmdDimension::KxCmdDimension;

    bool Start(int param) override;
    void Finish() override;
    void OnLButtonDown(const CGePoint& point) override;

private:
    const char16_t* StepPrompt() const override;
    void PreviewStep(platform::Canvas& dc, const CGePoint& cursor) override;
    KxDbDimRad& Dim() const;

    CGePoint picked_;
};

class KxCmd_DIMRAD : public KxCmdRadialDimension {
public:
    static constexpr int kId = 234;
    KxCmd_DIMRAD(std::u16string_view name, KxWindow& window) : KxCmdRadialDimension(name, kId, window) {}

private:
    KxDbEntity* NewShape(KxDbBlock& block) override;
};

class KxCmd_DIMDIA : public KxCmdRadialDimension {
public:
    static constexpr int kId = 235;
    KxCmd_DIMDIA(std::u16string_view name, KxWindow& window) : KxCmdRadialDimension(name, kId, window) {}

private:
    KxDbEntity* NewShape(KxDbBlock& block) override;
};

// A right click ends the command without a mark.
class KxCmd_CENTER : public KxCommand {
public:
    static constexpr int kId = 238;
    static constexpr int kPickStep = 1;
    KxCmd_CENTER(std::u16string_view name, KxWindow& window) : KxCommand(name, kId, &window) { usesObjectSnap = true; }

    bool Start(int param) override;
    // Makes the mark's lines when a circle or an arc was picked, each its own undo step.
    void Finish() override;
    void OnText(std::u16string_view) override {}
    void OnLButtonDown(const CGePoint& point) override;
    void OnLButtonUp(const CGePoint&) override {}
    void OnRButtonDown(const CGePoint&) override { Cancel(); }
    void OnRButtonUp(const CGePoint&) override {}
    void DrawPreview(platform::Canvas& dc, int keys, const CGePoint& point) override;

private:
    bool picked_ = false;
    CGePoint centre_;
    double radius_ = 0;
};

} // namespace kx
