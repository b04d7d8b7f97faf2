/*
 * Records each box before looking for its answer, so that one that fails is still among those
 * shown.
 */
#include "platform/core/scripted_message_boxes.h"

#include "platform/core/utf.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

void ScriptedMessageBoxes::Fail(const std::string& why) const
{
    if (onFailure_) {
        onFailure_(why);
        return;
    }
    std::fprintf(stderr, "%s\n", why.c_str());
    std::abort();
}

MessageAnswer ScriptedMessageBoxes::Show(const MessageBoxRequest& request)
{
    shown_.push_back(request);
    std::string box = "message box \"" + Utf16ToUtf8(request.caption) + "\": \"" + Utf16ToUtf8(request.text) + "\"";
    if (answers_.empty()) {
        Fail("unscripted " + box);
        // Reached only when an installed handler returns; without one, Fail aborts.
        return DismissAnswer(request.buttons);
    }
    MessageAnswer answer = answers_.front();
    // Removed before it is checked, so a refused answer is spent and the next box takes the one
    // after.
    answers_.pop_front();
    if (!OffersAnswer(request.buttons, answer)) {
        Fail("scripted answer " + std::to_string(static_cast<int>(answer)) + " is not a button of " + box);
        return DismissAnswer(request.buttons);
    }
    return answer;
}

} // namespace platform
