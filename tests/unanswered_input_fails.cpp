// In every test process a question nobody scripted is a failure, never a quiet answer: a message
// box prints itself and aborts, a dialog or menu with no script throws NoInputError.
#include "platform/core/scripted_message_boxes.h"
#include "platform/core/unanswered_input.h"

namespace unanswered_input_fails_detail {

class FailOnUnansweredInput {
public:
    FailOnUnansweredInput()
    {
        platform::InstallService(&boxes_);
        platform::SetUnansweredInput(platform::UnansweredInput::Fail);
    }
    ~FailOnUnansweredInput() { platform::InstallService(static_cast<platform::MessageBoxes*>(nullptr)); }
    FailOnUnansweredInput(const FailOnUnansweredInput&) = delete;
    FailOnUnansweredInput& operator=(const FailOnUnansweredInput&) = delete;

private:
    platform::ScriptedMessageBoxes boxes_;
};

const FailOnUnansweredInput failOnUnansweredInput;

} // namespace unanswered_input_fails_detail
