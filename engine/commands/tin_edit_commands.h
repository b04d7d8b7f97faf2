#pragma once
// SWAPTINTR and DELTINTR edit a TIN's triangulation in the drawing window, one pick after another
// until a right click or Escape: the first swaps the diagonal at the picked edge, the second deletes
// the picked triangle. Each change is one undo step.
#include "commands/pick_edit_command.h"

namespace kx {

class KxDbTIN;

class KxCmdTinEdit : public KxCmdPickEdit {
public:
    KxCmdTinEdit(std::u16string_view name, int commandId, KxWindow& window, const char16_t* promptKey);

    bool Start(int param) override;
    void OnLButtonDown(const CGePoint& point) override;
    void OnRButtonDown(const CGePoint& point) override;
    void DrawPreview(platform::Canvas& dc, int keys, const CGePoint& point) override;

protected:
    // Whether the command keeps the user's cross-hair while it runs.
    virtual bool KeepsCrossHair() const = 0;
    // The TIN under the cursor, or null.
    KxDbTIN* PickTin() const;
    // Changes the TIN at the picked point; true when it changed.
    virtual bool EditAt(const CGePoint& point) = 0;

private:
    const char16_t* promptKey_;
};

class KxCmd_TINSWAPTR : public KxCmdTinEdit {
public:
    static constexpr int kId = 332;
    KxCmd_TINSWAPTR(std::u16string_view name, KxWindow& window);

protected:
    bool KeepsCrossHair() const override { return false; }
    bool EditAt(const CGePoint& point) override;
};

class KxCmd_TINDELTR : public KxCmdTinEdit {
public:
    static constexpr int kId = 333;
    KxCmd_TINDELTR(std::u16string_view name, KxWindow& window);

protected:
    bool KeepsCrossHair() const override { return true; }
    bool EditAt(const CGePoint& point) override;
};

} // namespace kx
