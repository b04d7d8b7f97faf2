#pragma once
// ERASE, EXPLODE and ORDER work on the selection of the shown block: with a selection at hand ERASE
// and EXPLODE act at once; otherwise the user picks first and ends the picking with a right click,
// Enter or space. ORDER moves the selection to the front, to the back, or above or under a picked
// reference entity.
#include "commands/command.h"

namespace kx {

class KxDbBlock;

// The shared run of the one-shot selection edits.
class KxCmdSelectionEdit : public KxCommand {
public:
    KxCmdSelectionEdit(std::u16string_view name, int commandId, KxWindow& window) : KxCommand(name, commandId, &window)
    {
    }

    // Acts at once on a selection at hand (false), else picks (true).
    bool Start(int param) override;
    void Finish() override { FinishRedraw(); }
    void OnText(std::u16string_view) override {}
    void OnLButtonDown(const CGePoint&) override {}
    void OnLButtonUp(const CGePoint&) override {}
    // The end of picking: acts on what was picked, if anything, and ends.
    void OnRButtonDown(const CGePoint& point) override;
    void OnRButtonUp(const CGePoint&) override {}
    void DrawPreview(platform::Canvas&, int, const CGePoint&) override {}

protected:
    virtual void Apply(KxDbBlock& block) = 0;
};

class KxCmd_ERASE : public KxCmdSelectionEdit {
public:
    static constexpr int kId = 307;
    KxCmd_ERASE(std::u16string_view name, KxWindow& window) : KxCmdSelectionEdit(name, kId, window) {}

protected:
    void Apply(KxDbBlock& block) override;
};

class KxCmd_EXPLODE : public KxCmdSelectionEdit {
public:
    static constexpr int kId = 312;
    KxCmd_EXPLODE(std::u16string_view name, KxWindow& window) : KxCmdSelectionEdit(name, kId, window) {}

protected:
    void Apply(KxDbBlock& block) override;
};

// JOIN: the selected lines, arcs and polylines that meet end to end become polylines; "Can not join
// objects" when nothing joins.
class KxCmd_JOIN : public KxCmdSelectionEdit {
public:
    static constexpr int kId = 314;
    KxCmd_JOIN(std::u16string_view name, KxWindow& window) : KxCmdSelectionEdit(name, kId, window) {}

protected:
    void Apply(KxDbBlock& block) override;
};

class KxCmd_ORDER : public KxCommand {
public:
    static constexpr int kId = 316;
    enum Mode : int { kFront = 1, kBack = 2, kAbove = 3, kUnder = 4 };

    KxCmd_ORDER(std::u16string_view name, KxWindow& window) : KxCommand(name, kId, &window) {}

    // param 1 to 4 chooses the mode; any other keeps the last run's.
    bool Start(int param) override;
    void Finish() override;
    void OnText(std::u16string_view) override {}
    // The reference entity under the click.
    void OnLButtonDown(const CGePoint& point) override;
    void OnLButtonUp(const CGePoint&) override {}
    // Ends the picking, or the run without a change.
    void OnRButtonDown(const CGePoint& point) override;
    void OnRButtonUp(const CGePoint&) override {}
    void DrawPreview(platform::Canvas& dc, int keys, const CGePoint& point) override;

    int mode = kFront;

private:
    // Front and back act at once (false); above and under wait for the reference (true).
    bool ActOnSelection();
};

} // namespace kx
