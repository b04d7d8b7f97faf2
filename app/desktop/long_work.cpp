#include "app/desktop/long_work.h"

namespace long_work_detail {

LongWorkStarter& Starter()
{
    static LongWorkStarter starter;
    return starter;
}

// Work nobody shows: it always goes on.
class UnseenWork : public LongWork {
public:
    bool Step(int, int) override { return true; }
};

} // namespace long_work_detail

void SetLongWorkStarter(LongWorkStarter starter)
{
    long_work_detail::Starter() = std::move(starter);
}

std::unique_ptr<LongWork> StartLongWork(const std::u16string& caption)
{
    const LongWorkStarter& starter = long_work_detail::Starter();
    return starter ? starter(caption) : std::make_unique<long_work_detail::UnseenWork>();
}
