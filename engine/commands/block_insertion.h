#pragma once
// What the block-insertion command inserts and what it asks the user for, set by a host before it
// runs the command. Handles are kept as the host gave them and checked each time they are used.
#include "foundation/engine_context.h"

namespace kx {

struct KxBlockInsertion {
    void* block = nullptr; // the block to insert
    double x = 0;
    double y = 0;
    double scale = 1.0; // applied to x and y; above 0
    double angle = 0;
    bool askPoint = true;          // prompt "INS_INSPNT"
    bool askScale = false;         // prompt "INS_SCALE"
    bool askAngle = false;         // prompt "INS_ANGLE"
    bool uniformScale = true;      // the "Insert Block" dialog takes one scale for both axes
    bool explode = false;          // INSERT explodes the reference it placed
    void* lastReference = nullptr; // the block reference the command made last
};

inline KxBlockInsertion& BlockInsertion()
{
    return EngineArea<KxBlockInsertion>();
}

} // namespace kx
