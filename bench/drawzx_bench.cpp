// The centre-line command on a scripted square spiral that never crosses itself: n picks
// after the start point, then Enter, with the crossing rule on (SetCanInterSelf(0)) and
// off. Measured: the whole run; counter "us_per_pick" is the run's time per pick. The
// time of one late pick is the difference of two runs divided by the picks between them
// (for 1000 and 2000 picks: the mean over picks 1001 to 2000).
#include <chrono>

#include <benchmark/benchmark.h>

#include "host/arx.h"
#include "host/sim/ed.h"
#include "host/sim/sim.h"
#include "host/sim/win.h"
#include "qzbase/drawing/QzDrawZx.h"
#include "qzbase/frame/QzModule.h"

namespace {

// A square spiral outward from the origin: leg k has length 10 * (k / 2 + 1).
void QueueSpiral(int picks)
{
    host::sim::inputPoint(0, 0);
    double x = 0, y = 0;
    const double dx[4] = {1, 0, -1, 0}, dy[4] = {0, 1, 0, -1};
    for (int k = 0; k < picks; ++k) {
        const double len = 10.0 * (k / 2 + 1);
        x += dx[k % 4] * len;
        y += dy[k % 4] * len;
        host::sim::inputPoint(x, y);
    }
    host::sim::inputEnter();
}

void BM_CentreLineRun(benchmark::State& state)
{
    const int picks = static_cast<int>(state.range(0));
    const int canInterSelf = static_cast<int>(state.range(1));
    double runUs = 0;
    int runs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        host::sim::resetSession();
        HINSTANCE module = host::sim::registerModule(L"C:\\QzSoft\\bin\\QzBase18_x64.arx");
        DllMain(module, 1, nullptr);
        acrxEntryPoint(AcRx::kInitAppMsg, nullptr);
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
        acrxEntryPoint(AcRx::kUnloadAppMsg, nullptr);
        DllMain(module, 0, nullptr);
        state.ResumeTiming();
    }
    state.counters["us_per_pick"] = runs > 0 ? runUs / runs / picks : 0.0;
}

BENCHMARK(BM_CentreLineRun)
    ->ArgsProduct({{500, 1000, 2000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
