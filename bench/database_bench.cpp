// Drawing database: appending entities, opening and closing by id, walking model space.
#include <benchmark/benchmark.h>

#include "host/arx.h"
#include "host/sim/sim.h"

namespace {

AcDbObjectId appendLine(AcDbBlockTableRecord* ms, double x)
{
    auto* line = new AcDbLine(AcGePoint3d(x, 0, 0), AcGePoint3d(x, 1, 0));
    AcDbObjectId id;
    ms->appendAcDbEntity(id, line);
    line->close();
    return id;
}

void BM_AppendLines(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        AcDbDatabase db;
        AcDbBlockTableRecord* ms = nullptr;
        acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForWrite);
        state.ResumeTiming();
        for (int i = 0; i < state.range(0); ++i)
            appendLine(ms, i);
        ms->close();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AppendLines)->Arg(1000)->Arg(10000);

void BM_OpenCloseById(benchmark::State& state)
{
    AcDbDatabase db;
    AcDbBlockTableRecord* ms = nullptr;
    acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForWrite);
    AcDbObjectIdArray ids;
    for (int i = 0; i < 10000; ++i)
        ids.append(appendLine(ms, i));
    ms->close();
    int i = 0;
    for (auto _ : state) {
        AcDbLine* line = nullptr;
        acdbOpenObject(line, ids[i++ % ids.length()], AcDb::kForRead);
        benchmark::DoNotOptimize(line->startPoint());
        line->close();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OpenCloseById);

void BM_WalkModelSpace(benchmark::State& state)
{
    AcDbDatabase db;
    AcDbBlockTableRecord* ms = nullptr;
    acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForWrite);
    for (int i = 0; i < state.range(0); ++i)
        appendLine(ms, i);
    ms->downgradeOpen();
    for (auto _ : state) {
        AcDbBlockTableRecordIterator* it = nullptr;
        ms->newIterator(it);
        for (; !it->done(); it->step()) {
            AcDbEntity* e = nullptr;
            it->getEntity(e, AcDb::kForRead);
            e->close();
        }
        delete it;
    }
    ms->close();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WalkModelSpace)->Arg(10000);

void BM_LayerLookupByName(benchmark::State& state)
{
    AcDbDatabase db;
    AcDbLayerTable* lt = nullptr;
    db.getLayerTable(lt, AcDb::kForWrite);
    for (int i = 0; i < state.range(0); ++i) {
        auto* rec = new AcDbLayerTableRecord;
        CString name;
        name.Format(L"Layer_%d", i);
        rec->setName(name);
        lt->add(rec);
        rec->close();
    }
    CString last;
    last.Format(L"LAYER_%d", static_cast<int>(state.range(0) - 1));  // found last, in another case
    for (auto _ : state) {
        AcDbObjectId id;
        benchmark::DoNotOptimize(lt->getAt(last, id));
    }
    lt->close();
}
BENCHMARK(BM_LayerLookupByName)->Arg(10)->Arg(1000);

}  // namespace
