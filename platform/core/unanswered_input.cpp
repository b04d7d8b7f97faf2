/*
 * Keeps one process-wide setting for unanswerable questions and reports dismissed ones on standard
 * error; a console box is reported first, then answered from its buttons.
 */
#include "platform/core/unanswered_input.h"

#include "platform/core/utf.h"

#include <cstdio>
#include <string>

namespace platform {

namespace unanswered_input_detail {
UnansweredInput policy = UnansweredInput::Dismiss;
} // namespace unanswered_input_detail

UnansweredInput CurrentUnansweredInput()
{
    return unanswered_input_detail::policy;
}

void SetUnansweredInput(UnansweredInput policy)
{
    unanswered_input_detail::policy = policy;
}

void ReportDismissed(std::string_view what)
{
    // A string_view need not end in a null, so its length goes in as the precision.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(what.size()), what.data());
    std::fflush(stderr);
}

MessageAnswer ConsoleMessageBoxes::Show(const MessageBoxRequest& request)
{
    ReportDismissed(Utf16ToUtf8(request.caption) + ": " + Utf16ToUtf8(request.text));
    return DismissAnswer(request.buttons);
}

} // namespace platform
