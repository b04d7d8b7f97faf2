#pragma once
// What the drawing window asks of the property window attached to it. The property window lives in
// a folder above this one, so it reaches the drawing window through this interface; while one is
// alive its address is in the live-object set, so a drawing window never calls a deleted one.
namespace kx {

class KxWindow;

class KxPropWindowLink {
public:
    KxPropWindowLink();
    virtual ~KxPropWindowLink();
    KxPropWindowLink(const KxPropWindowLink&) = delete;
    KxPropWindowLink& operator=(const KxPropWindowLink&) = delete;

    // The drawing window whose selection the rows describe (none: no drawing window).
    virtual void SetDrawingWindow(KxWindow* window) = 0;
    // rebuild: the rows are built again from the selection; else only their values are read again.
    virtual void Update(bool rebuild) = 0;
    // The editor closed without committing, no current row, repainted: the drawing window was
    // clicked while another window had the focus.
    virtual void DropCurrentRow() = 0;
};

// The link when it is still alive, else none.
KxPropWindowLink* LivePropWindow(KxPropWindowLink* link);

} // namespace kx
