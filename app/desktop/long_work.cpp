#include "app/desktop/long_work.h"

namespace long_work_detail {

// Work nobody shows: it always goes on.
class UnseenWork : public LongWork {
public:
    bool Step(int, int) override { return true; }
};

} // namespace long_work_detail

std::unique_ptr<LongWork> BeginLongWork(const LongWorkStarter& starter, const std::u16string& caption)
{
    return starter ? starter(caption) : std::make_unique<long_work_detail::UnseenWork>();
}
