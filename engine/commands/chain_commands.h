#pragma once
// The base of the commands that grow one entity vertex by vertex from clicks (PLINE, MLINE, SPLINE,
// RPLAN). The entity joins the block at the start and grows in every view; Finish announces it as one
// undo step, or takes it back when cancelled or left with fewer than two vertices. Started with
// parameter 1 a run goes on from the end of the drawing's current entity of the kind instead: the
// entity existed before the run, so Finish never removes it; Cancel takes back only what the run
// added, and a kept run is recorded for undo by the command.
#include "commands/command_guards.h"
#include "commands/point_input_command.h"

#include <optional>
#include <string_view>

namespace kx {

class KxCmdGrowingChain : public KxCmdPointInput {
public:
    // The ids of the end menu's entries; a chain that cannot be closed has close and polygon 0.
    struct MenuIds {
        int enter;
        int close;
        int polygon;
        int undo;
        int cancel;
        int input;
    };
    // The first vertex, then every next one.
    enum Step : int { kFirstVertex = 1, kNextVertex = 2 };
    // The ids of the end menu of the chains that close (PLINE, MLINE, SPLINE).
    static constexpr MenuIds kClosingMenu{.enter = 1, .close = 2, .polygon = 3, .undo = 15, .cancel = 21, .input = 23};

    // The prompts of the first vertex and of every next one.
    KxCmdGrowingChain(std::u16string_view name, int commandId, KxWindow& window, const MenuIds& menu,
                      std::u16string_view startPrompt, std::u16string_view nextPrompt);

    // param 1 continues the drawing's current entity of the kind; without one the run does not start.
    bool Start(int param) override;
    void Finish() override;
    // The end menu: Enter (with Close and Polygon for a chain that closes) once a vertex is down,
    // Cancel, then the command's own entries and Undo, and the input tail.
    void OnRButtonDown(const CGePoint& point) override;

protected:
    // The drawing's current entity of this command's kind that may be continued, or none.
    virtual KxDbEntity* FindContinued(KxDbBlock& block, const KxDbDrawing& drawing) = 0;
    // A new entity of the kind, in the block, with no vertex.
    virtual KxDbEntity* MakeEntity(KxDbBlock& block) = 0;
    // The vertices of the entity the run grows; 0 between runs.
    virtual int VertexCount() const = 0;
    // A continued run sets out from the entity's last vertex: the rubber band starts there.
    virtual void ContinueFromEnd() = 0;
    // Cancel of a continued run: the vertices past the first count go, and whatever else the run set.
    virtual void TakeBackAdded(int count) = 0;
    // A continued run kept: what it changed past the first count is recorded for undo.
    virtual void KeepAdded(int count) = 0;
    // The end menu's Undo: the last vertex the run added goes.
    virtual void UndoVertex() = 0;
    // Whether the step shows Enter, Close, Polygon and Undo.
    virtual bool EndEntriesShown() const { return step == kNextVertex; }
    // The entries a closing chain shows between two separators before Undo.
    virtual void AppendModeEntries(platform::Menu*) {}
    // Enter ends the run with the entity as it stands.
    virtual void OnEnter() { Cancel(); }
    // Close and Polygon (a closing chain's own).
    virtual void OnClose(bool /*polygon*/) {}
    // Any other id the menu answered (the snap entries' one included).
    virtual void OnMenuChoice(int) {}

    // The vertex is down at the point: the view's last segment ends there (in the direction given,
    // none for a first vertex), the window is redrawn, the rubber band starts there; on to the next vertex.
    void VertexAdded(const CGePoint& point, std::optional<double> direction);
    // Undo may not reach into the vertices a continued entity had before the run, nor the first one.
    bool CanTakeBackVertex() const { return VertexCount() > (continued_ ? firstCount_ : 1); }
    bool Continued() const { return continued_; }

    KxDbEntity* entity_ = nullptr; // the entity the run grows, none between runs

private:
    // The command line says so and Finish takes the run back.
    void CancelRun();

    MenuIds menu_;
    std::u16string_view startPrompt_;
    std::u16string_view nextPrompt_;
    bool cancelled_ = false;
    bool continued_ = false;
    int firstCount_ = 0; // vertices of a continued entity when the run began
    ModifiedMark startMark_;
};

} // namespace kx
