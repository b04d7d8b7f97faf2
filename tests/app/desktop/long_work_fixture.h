#pragma once
// Long work the user cancels: a CancellingWorks lends its starter to what the test hands the part under
// test (a window's services, an export's source) and takes it back when it goes. Meanwhile every work
// begun is recorded by its caption and answers its steps until the one numbered cancelAt (from 0),
// where it is cancelled, and every later one.
#include "app/desktop/long_work.h"
#include "platform/forms/string_grid.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace long_work_fixture {

class CancellingWorks {
public:
    CancellingWorks(int cancelAt, LongWorkStarter& lentTo) : lentTo_(lentTo)
    {
        lentTo = [this, cancelAt](const std::u16string& caption) -> std::unique_ptr<LongWork> {
            captions.push_back(caption);
            return std::make_unique<Work>(cancelAt, steps);
        };
    }
    ~CancellingWorks() { lentTo_ = nullptr; }
    CancellingWorks(const CancellingWorks&) = delete;
    CancellingWorks& operator=(const CancellingWorks&) = delete;

    std::vector<std::u16string> captions;
    // Every step asked of the works, cancelled or not.
    int steps = 0;

private:
    LongWorkStarter& lentTo_;

    class Work : public LongWork {
    public:
        Work(int cancelAt, int& steps) : cancelAt_(cancelAt), steps_(steps) {}
        bool Step(int, int) override
        {
            ++steps_;
            return done_++ < cancelAt_;
        }

    private:
        int cancelAt_, done_ = 0;
        int& steps_;
    };
};

// Long work that fails, as running out of memory would: while a FailingWorks lives, every work
// begun by the starter it lends throws at its step numbered failAt (from 0).
class FailingWorks {
public:
    FailingWorks(int failAt, LongWorkStarter& lentTo) : lentTo_(lentTo)
    {
        lentTo = [failAt](const std::u16string&) -> std::unique_ptr<LongWork> {
            return std::make_unique<Work>(failAt);
        };
    }
    ~FailingWorks() { lentTo_ = nullptr; }
    FailingWorks(const FailingWorks&) = delete;
    FailingWorks& operator=(const FailingWorks&) = delete;

private:
    LongWorkStarter& lentTo_;

    class Work : public LongWork {
    public:
        explicit Work(int failAt) : failAt_(failAt) {}
        bool Step(int, int) override
        {
            if (done_++ == failAt_)
                throw std::runtime_error("no memory left");
            return true;
        }

    private:
        int failAt_, done_ = 0;
    };
};

// Every cell of the grid, row by row: what a cancelled work must leave as it was.
inline std::vector<std::u16string> GridCells(const platform::forms::StringGrid& grid)
{
    std::vector<std::u16string> cells;
    for (int row = 0; row < grid.RowCount(); ++row)
        for (int column = 0; column < grid.ColumnCount(); ++column)
            cells.emplace_back(grid.Cell(column, row));
    return cells;
}

} // namespace long_work_fixture
