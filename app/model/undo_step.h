#pragma once
// The program's own edit of a block as one step of the block's undo history, however it ends: what
// it adds, and what it keeps before changing it (kxEntUndoKeep, kxLayerUndoKeep), Ctrl+Z takes back
// together. A step opened inside another (a command's run) joins it.
#include "app/model/engine_api.h"

class UndoStep {
public:
    explicit UndoStep(KxHandle block) : block_(block) { EngineApi::kxBlockUndoStep(block_, 1); }
    UndoStep(const UndoStep&) = delete;
    UndoStep& operator=(const UndoStep&) = delete;
    ~UndoStep() { EngineApi::kxBlockUndoStep(block_, 0); }

private:
    KxHandle block_;
};
