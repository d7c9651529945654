// The polyline command on a scripted square spiral that never crosses itself: n picks
// after the start point, then Enter. Measured: the whole run, and the time per pick over
// the last 100 picks (counter "last100_us"), with the self-intersection rule on (style
// 0x1111) and switched off (style 0x11111).
#include <chrono>
#include <vector>

#include <benchmark/benchmark.h>

#include "host/arx.h"
#include "host/sim/ed.h"
#include "host/sim/sim.h"
#include "host/sim/win.h"
#include "qzbase/drawing/QzDrawPLine.h"
#include "qzbase/frame/QzModule.h"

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

void BM_PolylineRun(benchmark::State& state)
{
    const int picks = static_cast<int>(state.range(0));
    const DWORD style = static_cast<DWORD>(state.range(1));
    double last100 = 0;
    for (auto _ : state) {
        state.PauseTiming();
        host::sim::resetSession();
        HINSTANCE module = host::sim::registerModule(L"C:\\QzSoft\\bin\\QzBase18_x64.arx");
        DllMain(module, 1, nullptr);
        acrxEntryPoint(AcRx::kInitAppMsg, nullptr);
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
        acrxEntryPoint(AcRx::kUnloadAppMsg, nullptr);
        DllMain(module, 0, nullptr);
        state.ResumeTiming();
    }
    state.counters["last100_us"] = last100;
}

BENCHMARK(BM_PolylineRun)
    ->ArgsProduct({{500, 2000, 8000}, {0x1111, 0x11111}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
