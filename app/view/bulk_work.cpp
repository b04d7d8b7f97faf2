/*
 * Times long work and, once it has lasted long enough, opens a progress window whose button, like
 * Escape, sets a cancel flag. The flag undoes nothing: Step and Regenerating answer it to the
 * caller, who acts on it. Both pass through LookDue, which spaces out the looks at the input and
 * opens the window. Nested works form a chain through RunningBulkWork, so they must end in the
 * reverse order of their beginning.
 */
#include "app/view/bulk_work.h"

#include "platform/core/clock.h"
#include "platform/core/number_text.h"
#include "platform/ui/input.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/paint.h"
#include "platform/ui/window.h"

#include <algorithm>

namespace bulk_work_detail {

constexpr int kFormWidth = 320, kFormHeight = 96, kMargin = 12;

} // namespace bulk_work_detail

// The form is made first, since the three parts are created on its handle.
BulkWork::ProgressForm::ProgressForm(platform::Window* owner, const std::u16string& caption)
    : form(u"Progression", u"Veuillez patienter", bulk_work_detail::kFormWidth, bulk_work_detail::kFormHeight, owner),
      text(u"Texte", form.Handle(), caption),
      gauge(u"Jauge", form.Handle()),
      cancel(u"Annuler", form.Handle(), u"Annuler")
{
    LayOut(bulk_work_detail::kFormWidth);
}

// At the width of 320 the text and gauge are 296 wide, and the button starts at 115.
void BulkWork::ProgressForm::LayOut(int width)
{
    using namespace bulk_work_detail;
    text.SetBounds(kMargin, 8, width - 2 * kMargin, 18);
    gauge.SetBounds(kMargin, 30, width - 2 * kMargin, 18);
    cancel.SetBounds((width - 90) / 2, 60, 90, 26);
}

BulkWork::BulkWork(RunningBulkWork& running, platform::Window* owner, std::u16string caption)
    : owner_(owner),
      caption_(std::move(caption)),
      lastLook_(platform::CurrentClock().TickCountMs()),
      running_(running),
      outer_(running.innermost)
{
    // Inner work inherits the outer start: begun 600 ms into the outer work, it is already past
    // kShowAfterMs and shows its window at its first look, 50 ms later.
    start_ = outer_ ? outer_->start_ : lastLook_;
    running_.innermost = this;
    escapeHook_ = platform::InstallKeyboardHook([this](std::uint32_t kind, std::uint32_t virtualKey, std::intptr_t) {
        if (kind != platform::Message::KeyDown || virtualKey != platform::key::Escape)
            return false;
        // The earlier value is kept: an Escape pressed when no cancel is offered does not take
        // back a cancel already given.
        cancelled_ = cancelled_ || CancelOffered();
        return true;
    });
}

BulkWork::~BulkWork()
{
    running_.innermost = outer_;
    platform::RemoveKeyboardHook(escapeHook_);
    // A held window may have been destroyed during the work, hence the test. The progress window,
    // a member, closes only after this loop, when the others take input again.
    for (platform::Window* held : held_)
        if (platform::IsWindow(held))
            platform::EnableWindow(held, true);
}

bool BulkWork::LookDue()
{
    const std::uint64_t now = platform::CurrentClock().TickCountMs();
    if (now - lastLook_ < kLookEveryMs)
        return false;
    lastLook_ = now;
    if (!window_ && now - start_ >= kShowAfterMs)
        Show();
    // Input waits until the other windows wait too: a menu chosen meanwhile would start other work
    // in the middle of this one.
    return window_ != nullptr;
}

bool BulkWork::Regenerating(int percent)
{
    // Taken before regenerating_ changes, so the button is switched only when the offer really
    // changes.
    const bool wasOffered = CancelOffered();
    // Notes at the start whether the cancel came earlier, which decides the answer below.
    if (percent == 0)
        regenerationAfterCancel_ = cancelled_;
    regenerating_ = percent < 100;
    if (window_ && CancelOffered() != wasOffered)
        platform::EnableWindow(window_->cancel.Handle(), CancelOffered());
    // The end shows nothing: the work goes on with what follows the regeneration.
    if (regenerating_ && LookDue()) {
        window_->gauge.SetRange(0, 100);
        window_->gauge.SetPosition(percent);
        ShowText(caption_ + u"  (Regénération " + platform::FormatInteger(percent) + u" %)");
        AnswerOwnInput();
    }
    // A cancel given at 40 percent stops the regeneration if the work takes it back; one given
    // before 0 percent lets it run to its end.
    return !(cancelled_ && regenerationsTakenBack_ && !regenerationAfterCancel_);
}

bool BulkWork::Step(int done, int total)
{
    if (cancelled_)
        return false;
    if (!LookDue())
        return true;
    // At least 1, so that an uncounted total of 0 does not give an empty range.
    window_->gauge.SetRange(0, std::max(total, 1));
    window_->gauge.SetPosition(done);
    ShowText(total > 0
                 ? caption_ + u"  (" + platform::FormatInteger(done) + u" / " + platform::FormatInteger(total) + u")"
                 : caption_);
    AnswerInput();
    return !cancelled_;
}

void BulkWork::ShowText(const std::u16string& text)
{
    using namespace bulk_work_detail;
    window_->text.SetCaption(text);
    // The window only grows: a text of 400 exceeds the label's 296 and makes the form 424 wide,
    // and a shorter text later leaves it so.
    const int needed = platform::GetWindowCanvas(window_->text.Handle())->TextExtent(text).width;
    if (needed <= window_->text.Width())
        return;
    // Wider, about its centre, never beyond the screen.
    const int width = std::min(needed + 2 * kMargin, platform::GetScreenSize().width);
    window_->form.SetClientSize(width, kFormHeight);
    window_->LayOut(width);
    Centre();
}

void BulkWork::Centre()
{
    if (!owner_)
        return;
    const platform::Rect around = platform::GetWindowRect(owner_);
    const platform::Rect own = platform::GetWindowRect(window_->form.Handle());
    platform::MoveWindow(window_->form.Handle(), (around.left + around.right - own.Width()) / 2,
                         (around.top + around.bottom - own.Height()) / 2, own.Width(), own.Height());
}

void BulkWork::Show()
{
    // As a modal window does: the program's other windows wait for the work.
    for (platform::Window* top : platform::GetTopLevelWindows())
        if (platform::IsEnabled(top) && platform::IsVisible(top)) {
            // Windows already disabled are not recorded, so the destructor does not enable what
            // something else had disabled. The progress window is made after this loop and so
            // escapes it.
            platform::EnableWindow(top, false);
            held_.push_back(top);
        }
    window_ = std::make_unique<ProgressForm>(owner_, caption_);
    window_->cancel.OnClick = [this] { cancelled_ = cancelled_ || CancelOffered(); };
    // The window may first open during a regeneration, when there may be nothing to cancel.
    platform::EnableWindow(window_->cancel.Handle(), CancelOffered());
    Centre();
    window_->form.Show(true);
    platform::SetFocus(window_->cancel.Handle());
    // The window manager frames the window before the server shows it, losing what is painted there
    // meanwhile: the work waits for it a moment and paints it at once, not at its next look at its input.
    constexpr int kFramingWaitMs = 300;
    DispatchOwnMessages();
    platform::ShowWindowOnScreenNow(window_->form.Handle(), kFramingWaitMs);
}

void BulkWork::AnswerInput()
{
    platform::Message message;
    while (platform::PeekMessage(message)) {
        // Peeking took the request off the queue, so it is posted again; returning at once keeps
        // this loop from picking it up anew without end.
        if (message.kind == platform::Message::Quit) {
            // The program is asked to end: the work stops and the loop outside sees the request.
            platform::PostQuitMessage(static_cast<int>(message.wparam));
            cancelled_ = true;
            return;
        }
        platform::DispatchMessage(message);
    }
    platform::ShowWindowsOnScreen();
}

void BulkWork::AnswerOwnInput()
{
    DispatchOwnMessages();
    platform::ShowWindowsOnScreen();
}

void BulkWork::DispatchOwnMessages()
{
    // Peeks by window, leaving messages for the others queued.
    for (platform::Window* own :
         {window_->form.Handle(), window_->text.Handle(), window_->gauge.Handle(), window_->cancel.Handle()}) {
        platform::Message message;
        while (platform::PeekMessage(message, {.window = own}))
            platform::DispatchMessage(message);
    }
}
