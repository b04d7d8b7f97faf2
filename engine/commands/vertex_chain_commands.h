#pragma once
// PLINE and MLINE build one polyline or multiline vertex by vertex, with straight or arc segments
// tangent to the last segment drawn. Continued (parameter 1) from the end of the drawing's current
// polyline or multiline, Undo and Cancel reach only what the run added, and the run is one undo step.
#include "commands/chain_commands.h"
#include "entities/vertex_undo.h"

namespace kx {

class KxDbMline;
class KxDbPolyline;
class KxVertex;

class KxCmdVertexChain : public KxCmdGrowingChain {
public:
    KxCmdVertexChain(std::u16string_view name, int commandId, KxWindow& window);

    void OnLButtonDown(const CGePoint& point) override;
    void DrawPreview(platform::Canvas& dc, int keys, const CGePoint& point) override;

    bool arcMode = false; // kept between runs

protected:
    // The entity's vertex-count property, for the event of a kept continued run.
    virtual int VertexCountProperty() const = 0;
    virtual KxVertex* Append(const CGePoint& point) = 0;
    virtual KxVertex* LastVertex() const = 0;
    virtual bool DeleteVertex(KxVertex* vertex) = 0;
    virtual void Close() = 0;

    void ContinueFromEnd() override;
    // A continued entity keeps what it had: cancelled, it takes its old tail back; otherwise what the
    // run changed is one undo step and one entity-property event.
    void TakeBackAdded(int count) override;
    void KeepAdded(int count) override;
    void UndoVertex() override;
    void AppendModeEntries(platform::Menu* menu) override;
    // Closed, filled with polygon, the closing segment an arc in arc mode; then done.
    void OnClose(bool polygon) override;
    // Switches between straight and arc segments.
    void OnMenuChoice(int choice) override;

private:
    KxVertexTail before_; // the continued entity's end as the run found it
};

// PLINE and MLINE differ only in their entity's class.
template <class Chain>
class KxCmdVertexChainOf : public KxCmdVertexChain {
public:
    using KxCmdVertexChain::KxCmdVertexChain;

protected:
    KxDbEntity* MakeEntity(KxDbBlock& block) override;
    KxDbEntity* FindContinued(KxDbBlock& block, const KxDbDrawing& drawing) override;
    int VertexCount() const override;
    int VertexCountProperty() const override;
    KxVertex* Append(const CGePoint& point) override;
    KxVertex* LastVertex() const override;
    bool DeleteVertex(KxVertex* vertex) override;
    void Close() override;

private:
    Chain* Grown() const;
};

extern template class KxCmdVertexChainOf<KxDbPolyline>;
extern template class KxCmdVertexChainOf<KxDbMline>;

class KxCmd_PLINE : public KxCmdVertexChainOf<KxDbPolyline> {
public:
    static constexpr int kId = 205;
    KxCmd_PLINE(std::u16string_view name, KxWindow& window) : KxCmdVertexChainOf(name, kId, window) {}
};

class KxCmd_MLINE : public KxCmdVertexChainOf<KxDbMline> {
public:
    static constexpr int kId = 240;
    KxCmd_MLINE(std::u16string_view name, KxWindow& window) : KxCmdVertexChainOf(name, kId, window) {}
};

} // namespace kx
