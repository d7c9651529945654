// Curve queries by object id: intersections of 10^3 lines taken pairwise, and lengths of
// 10^5 polylines with arcs.
#include <random>

#include <benchmark/benchmark.h>

#include "host/arx.h"
#include "qzbase/geometry/QzCurveQuery.h"

namespace {

// Appends the entity to the model space record; the database owns it afterwards.
AcDbObjectId append(AcDbBlockTableRecord* ms, AcDbEntity* entity)
{
    AcDbObjectId id;
    // The append fills in the id, so it comes before the close; callers keep only that id, not the
    // pointer.
    ms->appendAcDbEntity(id, entity);
    entity->close();
    return id;
}

void BM_IntersectLinesPairwise(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    AcDbDatabase db;
    AcDbBlockTableRecord* ms = nullptr;
    acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForWrite);
    // The fixed seed gives repeated runs of one build the same lines, so their timings and
    // crossing counts compare.
    std::mt19937 rng(20261231);
    std::uniform_real_distribution<double> coord(0.0, 1000.0), offset(-60.0, 60.0);
    AcDbObjectIdArray ids;
    for (int i = 0; i < n; ++i) {
        // Each line reaches at most 60 along either axis in a 1000 x 1000 field, so most pairs lie
        // far apart.
        const AcGePoint3d a(coord(rng), coord(rng), 0);
        ids.append(append(ms, new AcDbLine(a, a + AcGeVector3d(offset(rng), offset(rng), 0))));
    }
    ms->close();
    // Summed over all timed passes, hence the division by the iteration count below.
    long crossings = 0;
    for (auto _ : state) {
        // A fresh array per pass keeps points from piling up across passes.
        AcGePoint3dArray points;
        for (int i = 0; i < n; ++i)
            for (int j = i + 1; j < n; ++j)
                crossings += QzFun::geo::GetIntersectPts(ids[i], ids[j], points, AcDb::kOnBothOperands);
        benchmark::DoNotOptimize(points.length());
    }
    state.counters["crossings/run"] = static_cast<double>(crossings) / static_cast<double>(state.iterations());
    // Pairs with i < j: 1000 lines give 1000 * 999 / 2 = 499500 queries a pass.
    state.SetItemsProcessed(state.iterations() * n * (n - 1) / 2);
}
BENCHMARK(BM_IntersectLinesPairwise)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_PolylineLengthsById(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    AcDbDatabase db;
    AcDbBlockTableRecord* ms = nullptr;
    acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForWrite);
    AcDbObjectIdArray ids;
    for (int i = 0; i < n; ++i) {
        auto* pl = new AcDbPolyline();
        const double x = i;
        pl->addVertexAt(0, AcGePoint2d(x, 0), 0.0);
        // A bulge belongs to the segment leaving its vertex: 0.5 over the chord of 6 gives radius
        // 3.75 and length about 6.95.
        pl->addVertexAt(1, AcGePoint2d(x + 10, 0), 0.5);
        pl->addVertexAt(2, AcGePoint2d(x + 10, 6), 0.0);
        pl->addVertexAt(3, AcGePoint2d(x, 6), -0.3);
        // Only even i closes the figure, and only then does the last vertex's -0.3 shape a
        // segment, so closed figures have two arcs and open ones one.
        pl->setClosed(i % 2 == 0);
        ids.append(append(ms, pl));
    }
    ms->close();
    for (auto _ : state) {
        double total = 0.0;
        for (int i = 0; i < n; ++i) {
            double length = 0.0;
            QzFun::geo::GetLenth(ids[i], length);
            total += length;
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_PolylineLengthsById)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
