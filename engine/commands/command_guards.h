#pragma once
// Guards for changes a command makes only for a moment: to show the user what a click would do, or
// an engine option held for one call.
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

// The drawing's modified mark when a run began to make an entity it may give up: given up, the
// drawing is as unmodified as it was.
class ModifiedMark {
public:
    void Note(const KxDbDrawing* drawing) { wasModified_ = drawing && drawing->IsModified(); }
    void PutBack(KxDbDrawing* drawing) const
    {
        if (drawing && !wasModified_)
            drawing->ClearModified();
    }

private:
    bool wasModified_ = false;
};

// An engine option held at a value while the guard lives, then put back.
class OptionHeld {
public:
    OptionHeld(bool& option, bool value) : option_(option), saved_(option) { option_ = value; }
    ~OptionHeld() { option_ = saved_; }
    OptionHeld(const OptionHeld&) = delete;
    OptionHeld& operator=(const OptionHeld&) = delete;

private:
    bool& option_;
    bool saved_;
};

} // namespace kx
