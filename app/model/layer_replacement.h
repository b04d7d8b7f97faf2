#pragma once
// A layer filled by a long import that the user may cancel. The layer's former entities stay until
// the new ones are all in; a fill that is not completed takes back every entity it made, the layer
// itself when it was new, the drawing's current layer and its modified flag, so that the drawing is
// as it was before.
#include "engine/api/Kadrix.h"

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
    // The fill is whole: the layer's former entities go, and so does model space's undo history.
    void Complete();

private:
    KxHandle drawing_;
    KxHandle formerLayer_;   // the layer of that name before, none when the fill makes it
    KxHandle formerCurrent_; // the current layer before
    bool wasModified_;
    std::vector<KxHandle> former_, added_;
    bool completed_ = false;
};
