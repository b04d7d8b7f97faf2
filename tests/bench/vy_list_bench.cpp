// The list operations a drawing of a million entities leans on: building the list (loading), walking
// it by id, the purge after erasing, and re-sorting a list that is already in order.
#include "foundation/vy_list.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace vy_list_bench {

struct Member : kx::CVyObject {
    explicit Member(uint64_t memberId) { id = memberId; }
};

void FillList(kx::CVyList& list, int64_t count)
{
    for (int64_t i = 1; i <= count; ++i)
        list.Append(new Member(uint64_t(i)));
}

int CompareIds(const kx::CVyObject* first, const kx::CVyObject* second)
{
    return first->id < second->id ? -1 : first->id > second->id ? 1 : 0;
}

void BM_AppendAndClear(benchmark::State& state)
{
    for (auto _ : state) {
        kx::CVyList list;
        FillList(list, state.range(0));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AppendAndClear)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void BM_MaxIdWalk(benchmark::State& state)
{
    kx::CVyList list;
    FillList(list, state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(list.MaxId());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MaxIdWalk)->Arg(10000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void BM_PurgeHalf(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto list = std::make_unique<kx::CVyList>();
        FillList(*list, state.range(0));
        int64_t index = 0;
        for (kx::CVyObject* member = list->Head(); member; member = member->Next())
            if (index++ % 2 == 0)
                member->id = 0;
        state.ResumeTiming();
        benchmark::DoNotOptimize(list->PurgeZeroId());
        state.PauseTiming(); // the rest of the list is freed outside the measure
        list.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PurgeHalf)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void BM_SortSorted(benchmark::State& state)
{
    kx::CVyList list;
    FillList(list, state.range(0));
    for (auto _ : state)
        list.Sort(CompareIds);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SortSorted)->Arg(10000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

} // namespace vy_list_bench
