#pragma once
// Guards for changes a command makes only to show the user what a click would do.
#include "database/drawing.h"
#include "foundation/host_events.h"

namespace kx {

// A change made only to draw the preview: the host hears nothing of it and the drawing's modified
// mark stays as it was.
class TrialChange {
public:
    explicit TrialChange(KxDbDrawing* drawing) : drawing_(drawing), wasModified_(drawing && drawing->IsModified()) {}
    ~TrialChange()
    {
        if (drawing_ && !wasModified_)
            drawing_->ClearModified();
    }
    TrialChange(const TrialChange&) = delete;
    TrialChange& operator=(const TrialChange&) = delete;

private:
    ScopedEventsOff eventsOff_;
    KxDbDrawing* drawing_;
    bool wasModified_;
};

} // namespace kx
