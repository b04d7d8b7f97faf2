#pragma once
// Triangulation edits made in the drawing window (a diagonal swap, a deleted triangle), each one undo
// step of the TIN's block and a change of the drawing. A step names each triangle it touched by its
// place in the TIN's list, with its corners before and after: undoing a deletion puts back a new
// triangle, so an address would name nothing. A step whose triangles or points were changed since by
// other means is left alone rather than applied blindly.
#include "database/undo_stack.h"

#include <array>
#include <cstdint>
#include <vector>

namespace kx {

class CTinPoint;
class CTinTrian;
class KxDbTIN;

// CVyTIN::SwapDiagonal on the TIN's model; false, nothing changed, when the model refuses.
bool SwapTinDiagonal(KxDbTIN& tin, CTinTrian* t1, CTinTrian* t2);
// Takes the triangle out of the TIN's model and deletes it; false when it is not the model's.
bool DeleteTinTriangle(KxDbTIN& tin, CTinTrian* trian);

class KxUndoTinEdit : public KxUndoCmd {
public:
    using Corners = std::array<CTinPoint*, 3>;
    // One triangle, at its place in the list, going from one set of corners to the other; all null
    // after: deleted.
    struct Change {
        int index = 0;
        int32_t trianId = 0;
        Corners before{};
        Corners after{};
    };

    KxUndoTinEdit(KxDbTIN& tin, std::vector<Change> changes);
    void Apply(KxDbBlock& block, bool redo) override;

private:
    void Put(const Change& change, const Corners& from, const Corners& to);

    KxDbTIN& tin_;
    std::vector<Change> changes_;
};

} // namespace kx
