// The polyline command on a scripted square spiral that never crosses itself: n picks
// after the start point, then Enter. Measured: the whole run, and the time per pick over
// the last 100 picks (counter "last100_us"), with the self-intersection rule on (style
// 0x1111) and switched off (style 0x11111).
#include <chrono>
#include <vector>

#include <benchmark/benchmark.h>

#include "qzbase/drawing/QzDrawPLine.h"
#include "spiral.h"

namespace {

using Clock = std::chrono::steady_clock;

// Notes when each segment is drawn, so the time per pick can be read off the run.
class TimedPLine : public CDrawPLine {
public:
    using CDrawPLine::CDrawPLine;
    std::vector<Clock::time_point> drawn;

protected:
    int DrawLineSeg(const AcGePoint3d& from, const AcGePoint3d& to, AcDbObjectId& id) override
    {
        const int r = CDrawPLine::DrawLineSeg(from, to, id);
        drawn.push_back(Clock::now());
        return r;
    }
};

void BM_PolylineRun(benchmark::State& state)
{
    const int picks = static_cast<int>(state.range(0));
    const DWORD style = static_cast<DWORD>(state.range(1));
    double last100 = 0;
    for (auto _ : state) {
        state.PauseTiming();
        HINSTANCE module = LoadModuleSession();
        QueueSpiral(picks);
        auto* pl = new TimedPLine(0, style);
        state.ResumeTiming();

        const int ok = pl->DoLxDraw();

        state.PauseTiming();
        if (ok != 1 || pl->numVerts() != picks + 1)
            state.SkipWithError("the spiral was not drawn whole");
        const auto& t = pl->drawn;
        if (t.size() > 100)
            last100 = std::chrono::duration<double, std::micro>(t.back() - t[t.size() - 101]).count() / 100.0;
        delete pl;
        UnloadModuleSession(module);
        state.ResumeTiming();
    }
    state.counters["last100_us"] = last100;
}

BENCHMARK(BM_PolylineRun)
    ->ArgsProduct({{500, 2000, 8000}, {0x1111, 0x11111}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
