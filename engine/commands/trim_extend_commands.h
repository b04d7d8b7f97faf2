#pragma once
// TRIM and EXTEND: the user picks edge entities, ends with a right click, then picks entities to cut
// back to the edges (TRIM) or lengthen up to them (EXTEND); Shift at a pick does the other one. Grips,
// the cross-hair and snapping are off for the run and come back at its end.
#include "commands/pick_edit_command.h"

namespace kx {

class KxCmdTrimExtend : public KxCmdPickEdit {
public:
    // trims: a plain pick trims (TRIM) rather than extends (EXTEND).
    KxCmdTrimExtend(std::u16string_view name, int commandId, KxWindow& window, bool trims);

    bool Start(int param) override;
    void OnLButtonDown(const CGePoint& point) override;
    // From edges to picks; from picks to the end.
    void OnRButtonDown(const CGePoint& point) override;
    void DrawPreview(platform::Canvas& dc, int keys, const CGePoint& point) override;

private:
    const char16_t* StepKey() const;
    void PickEdge(const CGePoint& point);
    void ChangeEntity(const CGePoint& point);

    bool trims_;
};

class KxCmd_TRIM : public KxCmdTrimExtend {
public:
    static constexpr int kId = 318;
    KxCmd_TRIM(std::u16string_view name, KxWindow& window) : KxCmdTrimExtend(name, kId, window, true) {}
};

class KxCmd_EXTEND : public KxCmdTrimExtend {
public:
    static constexpr int kId = 319;
    KxCmd_EXTEND(std::u16string_view name, KxWindow& window) : KxCmdTrimExtend(name, kId, window, false) {}
};

} // namespace kx
