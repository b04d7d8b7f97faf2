#pragma once
// PLINE and MLINE build one polyline or multiline vertex by vertex, with straight or arc segments
// tangent to the last segment drawn. The entity joins the block at the start and grows in every view;
// Finish announces it as one undo step, or takes it back when cancelled or left with one vertex.
// Started with parameter 1 a run goes on from the end of the drawing's current polyline or multiline
// instead: Undo and Cancel reach only what the run added, and the run is one undo step.
#include "commands/command.h"
#include "entities/vertex_undo.h"

namespace kx {

class KxDbBlock;
class KxDbDrawing;
class KxDbMline;
class KxDbPolyline;
class KxVertex;

class KxCmdVertexChain : public KxCommand {
public:
    KxCmdVertexChain(std::u16string_view name, int id, KxWindow& window);

    // param 1 continues the drawing's current entity of the kind; without one the run does not start.
    bool Start(int param) override;
    void Finish() override;
    void OnText(std::u16string_view text) override { OnTextAsPoint(text); }
    void OnLButtonDown(const CGePoint& point) override;
    void OnLButtonUp(const CGePoint&) override {}
    void OnRButtonDown(const CGePoint& point) override;
    void OnRButtonUp(const CGePoint&) override {}
    void DrawPreview(platform::Canvas& dc, int keys, const CGePoint& point) override;

    bool arcMode = false; // kept between runs

protected:
    virtual KxDbEntity* MakeEntity(KxDbBlock& block) = 0;
    // The drawing's current entity of the kind when it is a live entity of the block, else null.
    virtual KxDbEntity* TakeCurrent(KxDbBlock& block, const KxDbDrawing& drawing) = 0;
    virtual int VertexCountProperty() const = 0;
    virtual KxVertex* Append(const CGePoint& point) = 0;
    virtual KxVertex* LastVertex() const = 0;
    virtual int VertexCount() const = 0;
    virtual bool DeleteVertex(KxVertex* vertex) = 0;
    virtual void Close() = 0;

private:
    // Closed, filled with polygon, the closing segment an arc in arc mode; then done.
    void End(bool polygon);
    void UndoVertex();
    // The view's last segment and the rubber band go on from the vertex, the path's end.
    void FollowEnd(const KxVertex& last);
    // A continued entity keeps what it had: cancelled, it takes its old tail back; otherwise what the
    // run changed is one undo step and one entity-property event.
    void FinishContinued();

    KxDbEntity* entity_ = nullptr;
    bool cancelled_ = false;
    bool continued_ = false;
    KxVertexTail before_; // the continued entity's end as the run found it
};

class KxCmd_PLINE : public KxCmdVertexChain {
public:
    static constexpr int kId = 205;
    KxCmd_PLINE(std::u16string_view name, KxWindow& window) : KxCmdVertexChain(name, kId, window) {}

protected:
    KxDbEntity* MakeEntity(KxDbBlock& block) override;
    KxDbEntity* TakeCurrent(KxDbBlock& block, const KxDbDrawing& drawing) override;
    int VertexCountProperty() const override;
    KxVertex* Append(const CGePoint& point) override;
    KxVertex* LastVertex() const override;
    int VertexCount() const override;
    bool DeleteVertex(KxVertex* vertex) override;
    void Close() override;

private:
    KxDbPolyline* polyline_ = nullptr;
};

class KxCmd_MLINE : public KxCmdVertexChain {
public:
    static constexpr int kId = 240;
    KxCmd_MLINE(std::u16string_view name, KxWindow& window) : KxCmdVertexChain(name, kId, window) {}

protected:
    KxDbEntity* MakeEntity(KxDbBlock& block) override;
    KxDbEntity* TakeCurrent(KxDbBlock& block, const KxDbDrawing& drawing) override;
    int VertexCountProperty() const override;
    KxVertex* Append(const CGePoint& point) override;
    KxVertex* LastVertex() const override;
    int VertexCount() const override;
    bool DeleteVertex(KxVertex* vertex) override;
    void Close() override;

private:
    KxDbMline* mline_ = nullptr;
};

} // namespace kx
