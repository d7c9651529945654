// Bulge segments: the per-segment functions (length, centre, middle point, division)
// and the division of a closed path of 10^4 segments, half of them arcs.
#include <benchmark/benchmark.h>

#include <cmath>

#include <host/arx.h>
#include <qzbase/geometry/QzBulge.h>

namespace {

const AcGePoint3d kStart(1.0, 2.0, 0.0);
const AcGePoint3d kEnd(4.0, 6.0, 0.0);
constexpr double kBulge = 0.4;

void BM_GetLenth(benchmark::State& state)
{
    double len = 0.0;
    for (auto _ : state) {
        QzFun::geo::GetLenth(kStart, kEnd, kBulge, len);
        benchmark::DoNotOptimize(len);
    }
}
BENCHMARK(BM_GetLenth);

void BM_GetOrigin(benchmark::State& state)
{
    AcGePoint3d c;
    for (auto _ : state) {
        QzFun::geo::GetOrigin(AcGePoint2d(kStart.x, kStart.y), AcGePoint2d(kEnd.x, kEnd.y), kBulge, c);
        benchmark::DoNotOptimize(c);
    }
}
BENCHMARK(BM_GetOrigin);

void BM_GetMidPtOfArc(benchmark::State& state)
{
    AcGePoint3d mid;
    for (auto _ : state) {
        QzFun::geo::GetMidPtOfArc(kStart, kEnd, kBulge, mid);
        benchmark::DoNotOptimize(mid);
    }
}
BENCHMARK(BM_GetMidPtOfArc);

void BM_GetDividPtArrOfPlSeg(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    AcGePoint3dArray pts;
    for (auto _ : state) {
        QzFun::geo::GetDividPtArrOfPlSeg(kStart, kEnd, -kBulge, n, pts);
        benchmark::DoNotOptimize(pts.length());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_GetDividPtArrOfPlSeg)->Arg(2)->Arg(16)->Arg(128);

// A closed zig-zag ring of 10^4 vertices on a circle; every other segment is an arc
// bulging outwards (alternating sign of travel is irrelevant to the cost).
void BM_GetDividPtArrOfPl(benchmark::State& state)
{
    const int segments = 10000;
    const int n = static_cast<int>(state.range(0));
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    for (int i = 0; i < segments; ++i) {
        const double a = AcGe::kTwoPi * i / segments;
        points.append(AcGePoint3d(1000.0 * std::cos(a), 1000.0 * std::sin(a), 0.0));
        bulges.append(i % 2 == 0 ? 0.3 : (i % 4 == 1 ? -0.2 : 0.0));
    }
    AcGePoint3dArray out;
    for (auto _ : state) {
        out.setLogicalLength(0);
        const int ok = QzFun::geo::GetDividPtArrOfPl(points, bulges, n, out);
        benchmark::DoNotOptimize(ok);
    }
    state.SetItemsProcessed(state.iterations() * segments);
    state.counters["points"] = out.length();
}
BENCHMARK(BM_GetDividPtArrOfPl)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

}  // namespace
