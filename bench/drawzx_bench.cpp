// The centre-line command on a scripted square spiral that never crosses itself: n picks
// after the start point, then Enter, with the crossing rule on (SetCanInterSelf(0)) and
// off. Measured: the whole run; counter "us_per_pick" is the run's time per pick. The
// time of one late pick is the difference of two runs divided by the picks between them
// (for 1000 and 2000 picks: the mean over picks 1001 to 2000).
#include <chrono>

#include <benchmark/benchmark.h>

#include "qzbase/drawing/QzDrawZx.h"
#include "spiral.h"

namespace {

void BM_CentreLineRun(benchmark::State& state)
{
    const int picks = static_cast<int>(state.range(0));
    const int canInterSelf = static_cast<int>(state.range(1));
    double runUs = 0;
    int runs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        HINSTANCE module = LoadModuleSession();
        QueueSpiral(picks);
        auto* zx = new CDrawZx;
        zx->SetCanInterSelf(canInterSelf);
        state.ResumeTiming();

        const auto t0 = std::chrono::steady_clock::now();
        const int ok = zx->DoLxDraw();
        runUs += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
        ++runs;

        state.PauseTiming();
        AcDbObjectIdArray ids;
        zx->getZxIdArr(ids);
        if (ok != 1 || ids.length() != picks)
            state.SkipWithError("the spiral was not drawn whole");
        delete zx;
        UnloadModuleSession(module);
        state.ResumeTiming();
    }
    state.counters["us_per_pick"] = runs > 0 ? runUs / runs / picks : 0.0;
}

BENCHMARK(BM_CentreLineRun)
    ->ArgsProduct({{500, 1000, 2000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
