#pragma once
// SPLINE and RPLAN build a curve through vertices given by clicks: a fitted spline (a polyline of fit
// type 99, with optional tangent angles at its ends) or a road-plan alignment. Continued (parameter 1)
// from the drawing's current spline or road plan, Cancel takes back what the run added, and a kept run
// is one undo step per added vertex.
#include "commands/chain_commands.h"

namespace kx {

class KxDbPolyline;
class KxDbRPlan;

// What SPLINE and RPLAN do alike on their entity's class: Cancel of a continued run deletes the
// vertices the run added, a kept run records one insertion step for each of them.
template <class Curve>
class KxCmdCurveChainOf : public KxCmdGrowingChain {
public:
    using KxCmdGrowingChain::KxCmdGrowingChain;

protected:
    int VertexCount() const override;
    void ContinueFromEnd() override;
    void TakeBackAdded(int count) override;
    void KeepAdded(int count) override;
    // Undo's deletion of the vertex the run added last, the views rebuilt; false when none may go.
    bool TakeBackLastVertex();
    CGePoint LastPoint() const;
    // The entity the run grows, as its own class.
    Curve* Grown() const;
};

extern template class KxCmdCurveChainOf<KxDbPolyline>;
extern template class KxCmdCurveChainOf<KxDbRPlan>;

class KxCmd_SPLINE : public KxCmdCurveChainOf<KxDbPolyline> {
public:
    static constexpr int kId = 241;
    // After the vertices: Enter asks the start angle then the end angle; Close and Polygon ask the
    // one angle at the joint.
    enum AngleStep : int { kStartAngle = 3, kEndAngle = 4, kJointAngle = 5 };
    KxCmd_SPLINE(std::u16string_view name, KxWindow& window);

    void OnLButtonDown(const CGePoint& point) override;
    void DrawPreview(platform::Canvas& dc, int keys, const CGePoint& point) override;

protected:
    KxDbEntity* FindContinued(KxDbBlock& block, const KxDbDrawing& drawing) override;
    KxDbEntity* MakeEntity(KxDbBlock& block) override;
    // Keeps the end angles and flags the spline came with.
    void ContinueFromEnd() override;
    // Opens the spline again and puts back the end angles it came with.
    void TakeBackAdded(int count) override;
    void UndoVertex() override;
    // The angle steps keep the end entries.
    bool EndEntriesShown() const override { return step >= kNextVertex; }
    // Enter asks for the end angles, Close and Polygon for the angle at the joint.
    void OnEnter() override;
    void OnClose(bool polygon) override;

private:
    // What the end steps set on the spline, kept to be put back by Cancel of a continued run.
    struct Ends {
        bool closed = false;
        bool filled = false;
        bool hasStart = false;
        bool hasEnd = false;
        double start = 0;
        double end = 0;
    };
    Ends CurrentEnds() const;
    void SetEnds(const Ends& ends);
    void AddVertex(const CGePoint& point);
    // The end angles a point gives at the angle steps.
    void ApplyAngle(const CGePoint& point);
    // The spline as it stands, drawn into a working copy of the view.
    void DrawCurve(platform::Canvas& dc);

    Ends firstEnds_;
};

class KxCmd_RPLAN : public KxCmdCurveChainOf<KxDbRPlan> {
public:
    static constexpr int kId = 242;
    KxCmd_RPLAN(std::u16string_view name, KxWindow& window);

    void OnLButtonDown(const CGePoint& point) override;
    void DrawPreview(platform::Canvas& dc, int keys, const CGePoint& point) override;

protected:
    KxDbEntity* FindContinued(KxDbBlock& block, const KxDbDrawing& drawing) override;
    KxDbEntity* MakeEntity(KxDbBlock& block) override;
    void UndoVertex() override;
};

} // namespace kx
