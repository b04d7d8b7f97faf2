#include "app/desktop/long_work.h"

namespace long_work_detail {

// Work nobody shows: it always goes on.
class UnseenWork : public LongWork {
public:
    bool Step(int, int) override { return true; }
};

} // namespace long_work_detail

void SetLongWorkStarter(LongWorkStarter starter)
{
    if (ProgramContext* program = FindProgram())
        program->longWorkStarter = std::move(starter);
}

std::unique_ptr<LongWork> StartLongWork(const std::u16string& caption)
{
    const ProgramContext* program = FindProgram();
    return program && program->longWorkStarter ? program->longWorkStarter(caption)
                                               : std::make_unique<long_work_detail::UnseenWork>();
}
