// Window and crossing selection among 10^4 and 10^5 entities: the host's selection
// (spatial index, then the exact test on the entities near the border) against a plain
// scan that gives every entity the same test, in one run; and the ids -> selection set
// -> ids round trip of the library.
//
// The drawing: lines, arcs and circles of about 1 unit on a square of sqrt(n) x sqrt(n)
// cells; each query is a 6 x 6 window at one of 64 spread places (about 36 entities).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "host/arx.h"
#include "host/ap/dbapserv.h"
#include "host/db/dbents.h"
#include "host/sim/sim.h"
#include "qzbase/editor/QzEdPrimitive.h"
#include "qzbase/editor/QzSelect.h"

namespace {

struct Drawing {
    int n = 0;
    std::vector<AcDbObjectId> ids;
    std::vector<AcGePoint3d> corners;  // query windows, lower-left corners
};

// The working database filled with n entities; made once per size.
Drawing& DrawingOf(int n)
{
    static Drawing d;
    if (d.n == n)
        return d;
    host::sim::resetSession();
    d = Drawing();
    d.n = n;
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbBlockTableRecord* ms = nullptr;
    acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite);
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    for (int i = 0; i < n; ++i) {
        const double x = i % side, y = i / side;
        AcDbEntity* ent = nullptr;
        switch (i % 3) {
        case 0: ent = new AcDbLine(AcGePoint3d(x, y, 0), AcGePoint3d(x + 0.8, y + 0.5, 0)); break;
        case 1: ent = new AcDbArc(AcGePoint3d(x + 0.5, y + 0.5, 0), 0.4, 0.3, 2.5); break;
        default: ent = new AcDbCircle(AcGePoint3d(x + 0.5, y + 0.5, 0), AcGeVector3d::kZAxis, 0.3); break;
        }
        AcDbObjectId id;
        ms->appendAcDbEntity(id, ent);
        ent->close();
        d.ids.push_back(id);
    }
    ms->close();
    for (int k = 0; k < 64; ++k)
        d.corners.push_back(AcGePoint3d((k * 37 % 64) * (side - 6) / 64.0, (k * 11 % 64) * (side - 6) / 64.0, 0));
    return d;
}

void Query(benchmark::State& state, const wchar_t* mode)
{
    Drawing& d = DrawingOf(static_cast<int>(state.range(0)));
    std::size_t k = 0;
    long found = 0;
    for (auto _ : state) {
        const AcGePoint3d& c = d.corners[k++ % d.corners.size()];
        const ads_point a = {c.x, c.y, 0}, b = {c.x + 6, c.y + 6, 0};
        ads_name ss;
        if (acedSSGet(mode, a, b, nullptr, ss) == RTNORM) {
            Adesk::Int32 len = 0;
            acedSSLength(ss, &len);
            found += len;
            acedSSFree(ss);
        }
    }
    state.counters["found"] = benchmark::Counter(static_cast<double>(found), benchmark::Counter::kAvgIterations);
}

// Every entity opened and tested: the window by its extents, the crossing by its
// extents and, for those meeting the box but not inside it, by its crossings of the
// four edges or a point inside.
void Scan(benchmark::State& state, bool crossing)
{
    Drawing& d = DrawingOf(static_cast<int>(state.range(0)));
    std::size_t k = 0;
    long found = 0;
    for (auto _ : state) {
        const AcGePoint3d& c = d.corners[k++ % d.corners.size()];
        const double x0 = c.x, y0 = c.y, x1 = c.x + 6, y1 = c.y + 6;
        std::vector<AcDbObjectId> hits;
        for (const AcDbObjectId& id : d.ids) {
            AcDbEntity* ent = nullptr;
            if (acdbOpenAcDbEntity(ent, id, AcDb::kForRead) != Acad::eOk)
                continue;
            AcDbExtents ext;
            if (ent->getGeomExtents(ext) == Acad::eOk) {
                const AcGePoint3d lo = ext.minPoint(), hi = ext.maxPoint();
                const bool inside = lo.x >= x0 && hi.x <= x1 && lo.y >= y0 && hi.y <= y1;
                const bool meets = !(hi.x < x0 || lo.x > x1 || hi.y < y0 || lo.y > y1);
                bool take = inside;
                if (crossing && !inside && meets) {
                    const AcGePoint3d p[4] = {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
                    for (int e = 0; e < 4 && !take; ++e) {
                        AcDbLine edge(p[e], p[(e + 1) % 4]);
                        AcGePoint3dArray pts;
                        take = ent->intersectWith(&edge, AcDb::kOnBothOperands, pts) == Acad::eOk && pts.length() > 0;
                    }
                }
                if (take)
                    hits.push_back(id);
            }
            ent->close();
        }
        found += static_cast<long>(hits.size());
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["found"] = benchmark::Counter(static_cast<double>(found), benchmark::Counter::kAvgIterations);
}

void BM_WindowIndexed(benchmark::State& state) { Query(state, L"_W"); }
void BM_WindowPlainScan(benchmark::State& state) { Scan(state, false); }
void BM_CrossingIndexed(benchmark::State& state) { Query(state, L"_C"); }
void BM_CrossingPlainScan(benchmark::State& state) { Scan(state, true); }

// Ids -> set (GetSelectionSet) -> ids (ChangeSS2ID), the set freed.
void BM_IdsToSetToIds(benchmark::State& state)
{
    Drawing& d = DrawingOf(static_cast<int>(state.range(0)));
    AcDbObjectIdArray ids;
    for (const AcDbObjectId& id : d.ids)
        ids.append(id);
    for (auto _ : state) {
        ads_name ss;
        QzFun::cad::GetSelectionSet(ids, ss);
        AcDbObjectIdArray back;
        QzFun::cad::ChangeSS2ID(ss, back);
        acedSSFree(ss);
        benchmark::DoNotOptimize(back.length());
    }
}

}  // namespace

BENCHMARK(BM_WindowIndexed)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WindowPlainScan)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CrossingIndexed)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CrossingPlainScan)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IdsToSetToIds)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
