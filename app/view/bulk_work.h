#pragma once
// Long work of the program on the drawing (imports of GIS files, opens and inserts of drawings,
// exports, table fills). While it runs the engine's events stay held, so that no handler repaints
// the status bar or the layer panel for each object made; the caller refreshes once at the end. Work
// that lasts longer than half a second shows a small window with its progress and "Annuler"; the
// program keeps painting and answering that window, every other window of the program taking no
// input until the work ends. Work begun inside other work counts from the start of the outermost, which
// the user has been waiting for. Work that runs a regeneration of the view keeps its window painted
// and answered meanwhile. "Annuler" or Escape cancel the work, which then puts back what it did.
// The engine's reads of drawing files report their progress to the work that runs, which answers
// them with the cancel.
#include "app/desktop/long_work.h"
#include "app/model/engine_events.h"

#include "platform/forms/button.h"
#include "platform/forms/control.h"
#include "platform/forms/label.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Window;
}

class BulkWork;

// Where the bulk work that runs announces itself: the innermost, none outside any. The workspace keeps
// one beside its door, where the engine's progress callbacks find it.
struct RunningBulkWork {
    BulkWork* innermost = nullptr;
};

class BulkWork : public LongWork {
public:
    // running: where the work announces itself while it runs; owner: the window the progress window
    // is centred on; caption: what is done ("Importation de routes.shp").
    BulkWork(RunningBulkWork& running, platform::Window* owner, std::u16string caption);
    ~BulkWork() override;
    BulkWork(const BulkWork&) = delete;
    BulkWork& operator=(const BulkWork&) = delete;

    // done of total (a total of 0: not counted yet, the caption shown alone); cheap enough for every
    // object. Answers false once the user cancelled.
    bool Step(int done, int total) override;
    // A step of the engine regenerating a view's display, percent done (0 at its start, 100 at its
    // end): the progress window shows when due, its gauge follows the percent, and it answers its own
    // input only, as the other windows would paint what is being rebuilt. Answers false when the
    // regeneration is to stop: the user cancelled work that takes back its regenerations, before or
    // during this one (a regeneration begun after the cancel shows what the work put back: it runs
    // whole). Through the regenerations of other work (the end of an open) there is nothing left to
    // cancel: "Annuler" is not offered and Escape is ignored.
    bool Regenerating(int percent);
    // The work puts back what it did also when it is cancelled while the views are regenerated.
    void TakesBackItsRegenerations() { regenerationsTakenBack_ = true; }
    bool Cancelled() const { return cancelled_; }

    // How long work runs before its progress shows, and how often the program looks at its input.
    static constexpr std::uint64_t kShowAfterMs = 500, kLookEveryMs = 50;

private:
    struct ProgressForm {
        ProgressForm(platform::Window* owner, const std::u16string& caption);
        // The parts placed for a client area that wide.
        void LayOut(int width);
        platform::forms::Form form;
        platform::forms::Label text;
        platform::forms::ProgressBar gauge;
        platform::forms::Button cancel;
    };
    // Whether the work looks at its input now: not more often than kLookEveryMs, and only once its
    // window shows, which it does when due.
    bool LookDue();
    // Whether "Annuler" and Escape would cancel anything now.
    bool CancelOffered() const { return !regenerating_ || regenerationsTakenBack_; }
    // The text under the caption, the window widened to show it whole.
    void ShowText(const std::u16string& text);
    // The progress window over the middle of its owner.
    void Centre();
    void Show();
    void AnswerInput();
    void AnswerOwnInput();
    void DispatchOwnMessages();

    EngineEventsPause events_;
    platform::Window* owner_;
    std::u16string caption_;
    std::uint64_t start_, lastLook_;
    bool cancelled_ = false;
    bool regenerationsTakenBack_ = false;
    bool regenerating_ = false, regenerationAfterCancel_ = false;
    std::unique_ptr<ProgressForm> window_;
    std::vector<platform::Window*> held_; // the windows that take no input while the work runs
    std::uintptr_t escapeHook_ = 0;
    RunningBulkWork& running_;
    // The work that ran when this one began.
    BulkWork* outer_;
};
