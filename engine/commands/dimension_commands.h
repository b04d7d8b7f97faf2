#pragma once
// The dimension commands that place a dimension by points: DIMROT a rotated linear dimension,
// horizontal or vertical as the cursor lies unless the user typed another angle; DIMALI an aligned
// one; DIMORD the X or Y ordinate of a point, as the cursor lies. The dimension takes the drawing's
// current dimension style and shows under the cursor at the last step; a point on an earlier one
// (within 10 pixels) is ignored.
#include "commands/point_sequence_command.h"

namespace kx {

class KxDbDim;
class KxDbDimLinear;
class KxDbDimOrd;

// A right click offers Cancel, the coordinate dialog and the snap overrides.
class KxCmdDimension : public KxCmdPointSequence {
public:
    using KxCmdPointSequence::KxCmdPointSequence;

    void OnRButtonDown(const CGePoint& point) override;

protected:
    static constexpr int kMenuCancel = 1;
    static constexpr int kMenuInput = 3;
    // Tracks the menu: Cancel ends the run, the input entry opens the coordinate dialog, a snap entry
    // is taken; any other choice goes to OnOwnEntry.
    void RunMenu(platform::Menu* menu);
    // Menu entries of the command's own after the shared ones, and what they do.
    virtual void AppendOwnEntries(platform::Menu*) {}
    virtual void OnOwnEntry(int) {}
    // The new dimension in the current dimension style.
    KxDbDim* Styled(KxDbDim* dim);
    // Within 10 pixels in x and in y.
    bool SamePicked(const CGePoint& a, const CGePoint& b) const { return EqualPoints(a, b, 10); }
    void Redraw();
};

// DIMROT and DIMALI: two extension line origins, then the dimension line's place.
class KxCmdLinearDimension : public KxCmdDimension {
public:
    enum Step : int { kFirstOrigin = 1, kSecondOrigin = 2, kLinePlace = 3 };
    using KxCmdDimension::KxCmdDimension;

    bool Start(int param) override;
    void OnLButtonDown(const CGePoint& point) override;

protected:
    // The preview's chance to turn the dimension toward the cursor.
    virtual void FollowCursor(const CGePoint&) {}
    // Before the dimension is kept.
    virtual void Settle() {}
    KxDbDimLinear& Dim() const;

    CGePoint first_;
    CGePoint second_;

private:
    const char16_t* StepPrompt() const override;
    void PreviewStep(platform::Canvas& dc, const CGePoint& cursor) override;
};

class KxCmd_DIMROT : public KxCmdLinearDimension {
public:
    static constexpr int kId = 231;
    KxCmd_DIMROT(std::u16string_view name, KxWindow& window) : KxCmdLinearDimension(name, kId, window) {}

    // Radians; 0 and a quarter turn let the cursor choose between them. Kept between runs.
    double rotation = 0;

private:
    KxDbEntity* NewShape(KxDbBlock& block) override;
    void FollowCursor(const CGePoint& cursor) override;
    void Settle() override;
    void AppendOwnEntries(platform::Menu* menu) override;
    void OnOwnEntry(int entry) override;
};

class KxCmd_DIMALI : public KxCmdLinearDimension {
public:
    static constexpr int kId = 232;
    KxCmd_DIMALI(std::u16string_view name, KxWindow& window) : KxCmdLinearDimension(name, kId, window) {}

private:
    KxDbEntity* NewShape(KxDbBlock& block) override;
};

class KxCmd_DIMORD : public KxCmdDimension {
public:
    // The feature, then the end of the leader.
    enum Step : int { kFeatureStep = 1, kLeaderEndStep = 2 };
    static constexpr int kId = 233;
    KxCmd_DIMORD(std::u16string_view name, KxWindow& window) : KxCmdDimension(name, kId, window) {}

    bool Start(int param) override;
    void OnLButtonDown(const CGePoint& point) override;

    // The X ordinate, else the Y one; kept between runs.
    bool xType = true;

private:
    KxDbEntity* NewShape(KxDbBlock& block) override;
    const char16_t* StepPrompt() const override;
    void PreviewStep(platform::Canvas& dc, const CGePoint& cursor) override;
    // Straight above or below the point the X ordinate, beside it the Y one; elsewhere as it was.
    void ChooseAxis(const CGePoint& cursor);
    KxDbDimOrd& Dim() const;

    CGePoint first_;
};

} // namespace kx
