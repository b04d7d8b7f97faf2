#pragma once
// A layer filled by a long import that the user may cancel. The layer's former entities stay until
// the new ones are all in; a fill that is not completed takes back every entity it made, the layer
// itself when it was new, the drawing's current layer and its modified flag, so that the drawing is
// as it was before.
//
// A completed fill is one undo step of model space, open until the replacement goes: Ctrl+Z takes the
// new entities away and gives back the layer's former entities and table description. A layer the
// fill made stays, empty and without a table: the engine keeps no step that takes a layer out of the
// drawing and puts it back. The steps before the fill stay undoable.
#include "app/model/undo_step.h"
#include "engine/api/Kadrix.h"

#include <functional>
#include <string>
#include <vector>

class LayerReplacement {
public:
    // Before the layer of that name is chosen or made.
    LayerReplacement(KxHandle drawing, const std::u16string& name);
    ~LayerReplacement();
    LayerReplacement(const LayerReplacement&) = delete;
    LayerReplacement& operator=(const LayerReplacement&) = delete;

    // An entity the fill made.
    void Added(KxHandle entity) { added_.push_back(entity); }
    // The fill is whole: the layer's former entities go and the drawing's views are regenerated to
    // show it. goesOn is asked after the regeneration, which the user may have cancelled (and the
    // program stopped): when it says no, the fill is taken back, the views show the drawing as it
    // was, and the answer is false. Called before the layer's own data is written, which the undo
    // step then takes back too.
    bool Complete(const std::function<bool()>& goesOn);

private:
    // Every entity the fill made goes, the layer too when it was new; the current layer and the
    // modified flag are as they were.
    void TakeBack();

    KxHandle drawing_;
    KxHandle formerLayer_;   // the layer of that name before, none when the fill makes it
    KxHandle formerCurrent_; // the current layer before
    bool wasModified_;
    std::vector<KxHandle> former_, added_;
    bool completed_ = false;
    // Closed last, once the caller has written the layer's data.
    UndoStep undoStep_;
};
