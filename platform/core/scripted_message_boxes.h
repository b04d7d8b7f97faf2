#pragma once
// The headless message boxes: answers are given in advance, every box shown is recorded, and a box
// nobody scripted fails loudly instead of waiting for a user.
#include "platform/core/message_box.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace platform {

class ScriptedMessageBoxes : public MessageBoxes {
public:
    using FailureHandler = std::function<void(const std::string& why)>;

    // Queues the answer of the next box shown.
    void Answer(MessageAnswer answer) { answers_.push_back(answer); }
    MessageAnswer Show(const MessageBoxRequest& request) override;

    // Every box shown, in order.
    const std::vector<MessageBoxRequest>& Shown() const { return shown_; }
    std::size_t UnusedAnswers() const { return answers_.size(); }

    // Called for a box with no answer left, or whose answer is not one of its buttons; the box then
    // answers as if dismissed (DismissAnswer). The default handler prints the box and aborts the
    // process, so an unscripted box fails the test that shows it. Tests may report it their own way.
    void OnFailure(FailureHandler handler) { onFailure_ = std::move(handler); }

private:
    void Fail(const std::string& why) const;

    std::deque<MessageAnswer> answers_;
    std::vector<MessageBoxRequest> shown_;
    FailureHandler onFailure_;
};

} // namespace platform
