// The axis-grid snap: refreshing the stored intersections of n x n axis grids among
// 10^4 other entities, beside the plain pairwise intersection with the quadratic
// near-duplicate removal it replaces, and one snap query against the stored points.
#include <benchmark/benchmark.h>

#include "host/arx.h"
#include "host/sim/sim.h"
#include "qzbase/editor/QzAxisOsnap.h"
#include "qzbase/editor/QzEdUtil.h"
#include "qzbase/geometry/QzCurveQuery.h"

namespace {

const wchar_t* const kAxis = L"QZ_轴网";

AcDbObjectId append(AcDbDatabase& db, AcDbBlockTableRecord* ms, AcDbEntity* entity, const wchar_t* layer)
{
    AcDbObjectId id;
    entity->setDatabaseDefaults(&db);
    ms->appendAcDbEntity(id, entity);
    if (layer != nullptr)
        entity->setLayer(layer);
    entity->close();
    return id;
}

// n horizontal and n vertical axes 10 apart (n^2 crossings) and 10^4 short lines on
// layer "0" scattered over the grid.
struct Grid {
    explicit Grid(int n)
    {
        AcDbLayerTable* table = nullptr;
        db.getLayerTable(table, AcDb::kForWrite);
        auto* record = new AcDbLayerTableRecord;
        record->setName(kAxis);
        table->add(record);
        record->close();
        table->close();
        AcDbBlockTableRecord* ms = nullptr;
        acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForWrite);
        const double size = 10.0 * n;
        for (int i = 0; i < n; ++i) {
            axes.append(append(db, ms, new AcDbLine(AcGePoint3d(-5, i * 10.0, 0), AcGePoint3d(size, i * 10.0, 0)), kAxis));
            axes.append(append(db, ms, new AcDbLine(AcGePoint3d(i * 10.0, -5, 0), AcGePoint3d(i * 10.0, size, 0)), kAxis));
        }
        for (int k = 0; k < 10000; ++k) {
            const double x = (k * 7919 % 10007) * size / 10007.0, y = (k * 104729 % 10009) * size / 10009.0;
            append(db, ms, new AcDbLine(AcGePoint3d(x, y, 0), AcGePoint3d(x + 3, y + 2, 0)), nullptr);
        }
        ms->close();
    }
    AcDbDatabase db;
    AcDbObjectIdArray axes;
};

CManageQZOsnap* manager()
{
    static bool started = [] {
        host::sim::resetSession();
        CAxisOsnapInfo::rxInit();
        return true;
    }();
    (void)started;
    CManageQZOsnap* m = CManageQZOsnap::Instance();
    m->SetQZOsnap(1);
    return m;
}

void BM_RefreshAxisPt(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    CManageQZOsnap* m = manager();
    Grid grid(n);
    for (auto _ : state)
        m->RefreshAxisPt(&grid.db);
    AcRxObject* x = AcDbEntity::desc()->queryX(CAxisOsnapInfo::desc());
    state.counters["points"] = static_cast<double>(static_cast<CAxisOsnapInfo*>(x)->GetAxisPts().length());
    CManageQZOsnap::Release();
}
BENCHMARK(BM_RefreshAxisPt)->Arg(20)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

// What the refresh was: every pair by id, then near duplicates removed point by point.
void BM_RefreshPlainPairwise(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    manager();
    Grid grid(n);
    int kept = 0;
    for (auto _ : state) {
        AcDbObjectIdArray ids;
        CManageQZOsnap::Instance()->GetAxisLines(&grid.db, ids);
        AcGePoint3dArray points;
        for (int i = 0; i < ids.length(); ++i)
            for (int j = i + 1; j < ids.length(); ++j)
                QzFun::geo::GetIntersectPts(ids[i], ids[j], points, AcDb::kOnBothOperands);
        QzFun::oth::RemovePtSamePt(1.0, points);
        kept = points.length();
    }
    state.counters["points"] = kept;
    CManageQZOsnap::Release();
}
BENCHMARK(BM_RefreshPlainPairwise)->Arg(20)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

// One snap query on an axis line against the stored points of the 100 x 100 grid.
void BM_SnapQuery(benchmark::State& state)
{
    CManageQZOsnap* m = manager();
    Grid grid(100);
    m->RefreshAxisPt(&grid.db);
    AcRxObject* x = AcDbEntity::desc()->queryX(CAxisOsnapInfo::desc());
    auto* info = static_cast<CAxisOsnapInfo*>(x);
    AcDbEntity* line = nullptr;
    acdbOpenAcDbEntity(line, grid.axes[0], AcDb::kForRead);
    for (auto _ : state) {
        AcArray<AcGePoint3d> points;
        AcArray<int> a, b;
        AcArray<AcGeCurve3d*> curves;
        info->getOsnapInfo(line, 0, AcGePoint3d(503, 1, 0), AcGePoint3d(480, 40, 0), AcGeMatrix3d(), points, a,
                           curves, b);
        benchmark::DoNotOptimize(points.length());
    }
    line->close();
    CManageQZOsnap::Release();
}
BENCHMARK(BM_SnapQuery)->Unit(benchmark::kMicrosecond);

}  // namespace
