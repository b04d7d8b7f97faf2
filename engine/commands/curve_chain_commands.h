#pragma once
// SPLINE and RPLAN build a curve through vertices given by clicks: a fitted spline (a polyline of fit
// type 99, with optional tangent angles at its ends) or a road-plan alignment. As with PLINE, the
// entity joins the block at the start; Finish announces it as one undo step, or takes it back when
// cancelled or left with one vertex. Started with 1, they continue the drawing's current spline or
// road plan instead: the entity existed before the run, so Finish never removes it; Cancel takes
// back what the run added, and a kept run is one undo step per added vertex.
#include "commands/command.h"

namespace kx {

class KxDbPolyline;
class KxDbRPlan;

class KxCmdCurveChain : public KxCommand {
public:
    KxCmdCurveChain(std::u16string_view name, int id, KxWindow& window);

    bool Start(int param) override;
    void Finish() override;
    void OnText(std::u16string_view text) override { OnTextAsPoint(text); }
    void OnLButtonUp(const CGePoint&) override {}
    void OnRButtonUp(const CGePoint&) override {}

protected:
    // The drawing's current entity of this command's kind that may be continued, or none.
    virtual KxDbEntity* FindContinued(KxDbBlock& block) = 0;
    virtual KxDbEntity* MakeEntity(KxDbBlock& block) = 0;
    // Takes the entity (made or continued) as the one the run grows.
    virtual void Adopt(KxDbEntity* entity) = 0;
    virtual int VertexCount() const = 0;
    virtual std::u16string_view StartPrompt() const = 0;
    virtual std::u16string_view NextPrompt() const = 0;
    virtual CGePoint LastPoint() const = 0;
    // Cancel of a continued run: the vertices past the first count go, and whatever else the run set.
    virtual void TakeBackAdded(int count) = 0;
    // One undo step for each vertex past the first count.
    virtual void RecordAdded(int count) = 0;

    // The shared Cancel: the command line says so and Finish takes the run back.
    void CancelRun();
    // Rubber band and prompt after a vertex at the point: step 2.
    void VertexAdded(const CGePoint& point);
    // Undo may not reach into the vertices a continued entity had before the run.
    bool CanTakeBackVertex() const { return VertexCount() > (continued_ ? firstCount_ : 1); }
    bool Continued() const { return continued_; }

    KxDbEntity* entity_ = nullptr;

private:
    bool cancelled_ = false;
    bool continued_ = false;
    int firstCount_ = 0; // vertices of a continued entity when the run began
};

class KxCmd_SPLINE : public KxCmdCurveChain {
public:
    static constexpr int kId = 241;
    KxCmd_SPLINE(std::u16string_view name, KxWindow& window) : KxCmdCurveChain(name, kId, window) {}

    void OnLButtonDown(const CGePoint& point) override;
    void OnRButtonDown(const CGePoint& point) override;
    void DrawPreview(platform::Canvas& dc, int keys, const CGePoint& point) override;

protected:
    KxDbEntity* FindContinued(KxDbBlock& block) override;
    KxDbEntity* MakeEntity(KxDbBlock& block) override;
    void Adopt(KxDbEntity* entity) override;
    int VertexCount() const override;
    std::u16string_view StartPrompt() const override { return u"PLINE_START"; }
    std::u16string_view NextPrompt() const override { return u"PLINE_NEXT"; }
    CGePoint LastPoint() const override;
    void TakeBackAdded(int count) override;
    void RecordAdded(int count) override;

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
    void UndoVertex();
    // The end angles a point gives at steps 3 to 5.
    void ApplyAngle(const CGePoint& point);
    // The spline as it stands, drawn into a working copy of the view.
    void DrawCurve(platform::Canvas& dc);

    KxDbPolyline* spline_ = nullptr;
    Ends firstEnds_;
};

class KxCmd_RPLAN : public KxCmdCurveChain {
public:
    static constexpr int kId = 242;
    KxCmd_RPLAN(std::u16string_view name, KxWindow& window) : KxCmdCurveChain(name, kId, window) {}

    void OnLButtonDown(const CGePoint& point) override;
    void OnRButtonDown(const CGePoint& point) override;
    void DrawPreview(platform::Canvas& dc, int keys, const CGePoint& point) override;

protected:
    KxDbEntity* FindContinued(KxDbBlock& block) override;
    KxDbEntity* MakeEntity(KxDbBlock& block) override;
    void Adopt(KxDbEntity* entity) override;
    int VertexCount() const override;
    std::u16string_view StartPrompt() const override { return u"RPLAN_START"; }
    std::u16string_view NextPrompt() const override { return u"RPLAN_NEXT"; }
    CGePoint LastPoint() const override;
    void TakeBackAdded(int count) override;
    void RecordAdded(int count) override;

private:
    void UndoVertex();

    KxDbRPlan* plan_ = nullptr;
};

} // namespace kx
