// Offsets of long bulged polylines, and boundaries found on grids of lines.
//
// PolylineOffset/N: the host offset of an open polyline of N vertices whose segments
// alternate between arcs bent either way (the parts that fold back are looked for too).
// OffsetJoinedPieces/N: the library's joined offset of the exploded segments.
// BoundaryGrid/n: the -BOUNDARY command on n horizontal and n vertical lines (n*n
// crossings), the boundary set given as a selection set, the point in the middle cell.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include <host/arx.h>
#include <host/sim/sim.h>
#include <qzbase/entity/QzOffset.h>
#include <qzbase/frame/QzTrack.h>

namespace {

AcDbPolyline* Wave(int vertices)
{
    auto* pl = new AcDbPolyline;
    for (int i = 0; i < vertices; ++i)
        pl->addVertexAt(static_cast<unsigned>(i), AcGePoint2d(2.0 * i, (i % 3) * 0.5), i % 2 ? -0.4 : 0.3);
    return pl;
}

void PolylineOffset(benchmark::State& state)
{
    host::sim::resetSession();
    AcDbPolyline* pl = Wave(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        AcDbVoidPtrArray out;
        if (pl->getOffsetCurves(0.2, out) != Acad::eOk || out.isEmpty())
            state.SkipWithError("offset failed");
        for (void* p : out)
            delete static_cast<AcDbEntity*>(p);
    }
    delete pl;
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(PolylineOffset)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void OffsetJoinedPieces(benchmark::State& state)
{
    host::sim::resetSession();
    AcDbPolyline* pl = Wave(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        AcArray<void*> pieces;
        QzFun::ent::OffSetIntersectCurve(pl, 0.2, pieces);
        for (void* p : pieces) {
            QZ_UNTRACK(p);
            delete static_cast<AcDbEntity*>(p);
        }
    }
    delete pl;
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(OffsetJoinedPieces)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BoundaryGrid(benchmark::State& state)
{
    host::sim::resetSession();
    const int n = static_cast<int>(state.range(0));
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    ads_name set = {0, 0};
    for (int k = 0; k < 2 * n; ++k) {
        const double c = k % n;
        auto* line = k < n ? new AcDbLine(AcGePoint3d(-1, c, 0), AcGePoint3d(n, c, 0))
                           : new AcDbLine(AcGePoint3d(c, -1, 0), AcGePoint3d(c, n, 0));
        AcDbBlockTableRecord* space = nullptr;
        acdbOpenObject(space, db->currentSpaceId(), AcDb::kForWrite);
        AcDbObjectId id;
        space->appendAcDbEntity(id, line);
        line->close();
        space->close();
        ads_name e;
        acdbGetAdsName(e, id);
        acedSSAdd(e, set[0] == 0 && set[1] == 0 ? nullptr : set, set);
    }
    const ads_point p = {n / 2 - 0.5, n / 2 - 0.5, 0};
    resbuf* list = acutBuildList(RTSTR, L"-boundary", RTSTR, L"A", RTSTR, L"B", RTSTR, L"N", RTPICKS, set, RTSTR,
                                 L"", RTSTR, L"", RTPOINT, p, RTSTR, L"", 0);
    for (auto _ : state)
        if (acedCmd(list) != RTNORM)
            state.SkipWithError("boundary failed");
    acutRelRb(list);
    acedSSFree(set);
    state.counters["crossings"] = static_cast<double>(n) * n;
}
BENCHMARK(BoundaryGrid)->Arg(10)->Arg(30)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
