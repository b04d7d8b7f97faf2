#pragma once
// A left click as a user's comes: the move, the press and the release posted to the window one at a
// time whenever the running loop idles, so that a loop the engine runs (a command, a point request)
// takes them. The driver stays pushed until the caller pops it.
#include "platform/ui/message.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window.h"

#include <functional>
#include <memory>
#include <utility>

namespace api_test {

// afterMove runs once the move has been handled, before the press is posted.
inline void PushClickDriver(platform::Window* target, int px, int py, std::function<void()> afterMove = {})
{
    auto step = std::make_shared<int>(0);
    platform::PushIdleDriver([target, px, py, step, afterMove = std::move(afterMove)] {
        switch ((*step)++) {
        case 0:
            platform::PostMessage(target, platform::Message::MouseMove, 0, platform::PackPoint(px, py));
            return true;
        case 1:
            if (afterMove)
                afterMove();
            platform::PostMessage(target, platform::Message::LButtonDown, 1, platform::PackPoint(px, py));
            return true;
        case 2:
            platform::PostMessage(target, platform::Message::LButtonUp, 0, platform::PackPoint(px, py));
            return true;
        default:
            return false;
        }
    });
}

} // namespace api_test
