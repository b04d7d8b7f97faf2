#include "app/desktop/long_work.h"

namespace long_work_detail {

// Work nobody shows: it always goes on.
class UnseenWork : public LongWork {
public:
    bool Step(int, int) override { return true; }
};

LongWorkStarter starter;

} // namespace long_work_detail

void SetLongWorkStarter(LongWorkStarter starter)
{
    long_work_detail::starter = std::move(starter);
}

std::unique_ptr<LongWork> StartLongWork(const std::u16string& caption)
{
    using namespace long_work_detail;
    return starter ? starter(caption) : std::make_unique<UnseenWork>();
}
