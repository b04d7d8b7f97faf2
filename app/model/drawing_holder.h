#pragma once
// The holder of one engine drawing. It never deletes the drawing: whoever owns the drawing deletes
// it with kxDeleteDrawing.
#include "app/model/table_cursor.h"

class cDrw : public cTable {
public:
    // A new engine drawing.
    cDrw();
    explicit cDrw(KxHandle held) : drawing(held) {}

    // A new engine drawing replaces the one held (which stays alive).
    KxHandle CreateDrawing();
    KxHandle GetDrawingHandle() const { return drawing; }
    KxHandle NextObject(KxHandle record) const;
    // The n-th record (from 0) of a table kind; null past the end.
    KxHandle GetObjectAt(int n, int kind) const;
    KxHandle GetBlockAt(int n) const { return GetObjectAt(n, kBlock); }
    // Whether the block is one of this drawing's.
    bool HoldsBlock(KxHandle block) const;
    // The block that imports add their entities to.
    KxHandle GetCurrentBlock() const;
    // Redraws the entity (null: everything) in every view of the drawing.
    void RegenViews(KxHandle entity = nullptr) const;
    // The entities of every block of the drawing.
    int CountAllEntities() const;

private:
    KxHandle drawing = nullptr;
};
