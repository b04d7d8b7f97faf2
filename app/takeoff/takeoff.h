#pragma once
// The quantity take-off: the drawn entities of one block gathered into rows (takeoff_row.h), each
// counting its entities and summing their lengths and areas. It serves the KML export, the layer
// manager's dispatch of a layer by object type and the take-off window.
#include "app/desktop/long_work.h"
#include "app/takeoff/takeoff_row.h"

#include <memory>
#include <unordered_set>
#include <vector>

class CommandView;
class TFormMetre;
namespace platform {
class Window;
}

class cMetre : public TakeoffGrouping {
public:
    // Every grouping on, no rows, nothing to measure.
    cMetre();
    // The take-off window computes over the measured block.
    explicit cMetre(KxHandle measured);
    // Drops the rows, closes the take-off window made for it and stops being the current take-off.
    ~cMetre();
    cMetre(const cMetre&) = delete;
    cMetre& operator=(const cMetre&) = delete;

    // Deletes every row. Answers 1.
    int ClearRows();
    // Measures one entity into the counting row of its key, made when none has it yet.
    void AddEntity(KxHandle entity);
    cUnMetre* FindRow(const RowKey& key) const;
    int FindRowIndex(const RowKey& key) const;

    // The rows anew over the block's shown, unerased, unexcluded entities (of the layer when one
    // is given), sorted; answers their number. The entities of rows switched off stay out of the
    // rows that count: they come back in switched-off rows of their own, for as long as this
    // take-off lives, and nowhere else in the program are they hidden. The engine's events are off
    // meanwhile and then back to what they were.
    int Compute(KxHandle block, KxHandle layer);
    // The same, shown as long work stepped per entity; a cancel leaves the rows as they were and
    // answers false.
    bool Compute(KxHandle block, KxHandle layer, LongWork& work);
    // Grouped by layer alone (block references still by block).
    int ComputeByLayer(KxHandle block, KxHandle layer);
    // Grouped by layer and colour alone.
    int ComputeByLayerAndColour(KxHandle block, KxHandle layer);

    int GetRowCount() const { return static_cast<int>(rows.size()); }
    // Null out of range.
    cUnMetre* GetRow(int i) const;
    cUnMetre* GetRowObject(int i) const { return GetRow(i); }
    int IndexOfRow(const cUnMetre* row) const;
    // Counts the times the rows were made anew: a row held across a change of this number may be
    // freed, its address given to another row.
    unsigned RowsMade() const { return rowsMade; }
    KxHandle GetMeasuredBlock() const { return measuredBlock; }

    // What the entity's own wrapper answers; 0 for a kind without one.
    static double EntityLength(KxHandle entity);
    static double EntityArea(KxHandle entity);

    void DeleteRow(cUnMetre* row);

    // Shows the program's take-off window, kept in shown by its owner, made on this take-off when
    // there is none yet, its computations shown by the works: one window serves the run, whatever
    // take-off it was made for. Nothing without a measured block. Defined with the window
    // (takeoff_window.cpp): the take-off itself knows nothing of it.
    void ShowForm(CommandView& view, platform::Window* owner, TFormMetre*& shown, const LongWorkStarter& works);
    // The take-off window when it was made on this take-off.
    TFormMetre* Window() const { return window.get(); }

    // Gives the source row's entities the target's properties and measures them again where their
    // new key puts them, normally the target row; answers the target's count. 0 and nothing done
    // when either row is empty or they are one row; 0 and a message at the first entity whose kind
    // differs from the target's, what was moved staying moved. Each entity moves once: one whose key
    // cannot change (another block, another text style) stays in the source row, which is deleted
    // only once empty. Moved entities count or stay switched off as the target does.
    int MergeRows(cUnMetre* source, cUnMetre* target);

private:
    // Compute's walk into no rows; answers false when the work was cancelled, the rows then half made.
    bool Gather(KxHandle block, KxHandle layer, LongWork* work);
    // Counted with its own length and area; an entity of a kind without a wrapper counts with none.
    static void Measure(cUnMetre& row, KxHandle entity);
    // Into the row of the entity's key that is switched off or counts, as asked.
    cUnMetre* AddToRow(KxHandle entity, bool excluded);
    // The entities of the rows switched off now; those of counting rows are switched on again.
    void RememberSwitchedOff();

    std::vector<std::unique_ptr<cUnMetre>> rows;
    unsigned rowsMade = 0;
    // Entities switched off at the last computation; only this take-off leaves them out.
    std::unordered_set<KxHandle> switchedOff;
    KxHandle measuredBlock = nullptr;
    // Destroyed by the deleter its maker gives, before the rows it shows.
    std::unique_ptr<TFormMetre, void (*)(TFormMetre*)> window{nullptr, nullptr};
};
