// Objects on layers: 10^5 model-space entities spread over 1000 layers, looked up by a
// list of 300 layer names (model-space walk) and by one name (selection of the drawing).
#include <benchmark/benchmark.h>

#include "host/arx.h"
#include "host/sim/db.h"
#include "host/sim/sim.h"
#include "qzbase/entity/QzLayer.h"

namespace {

constexpr int kLayers = 1000;

// A drawing with kLayers layers "L0".. and n lines dealt over them in turn.
void Fill(AcDbDatabase& db, int n)
{
    AcDbLayerTable* table = nullptr;
    db.getLayerTable(table, AcDb::kForWrite);
    AcDbObjectIdArray layers;
    for (int i = 0; i < kLayers; ++i) {
        auto* record = new AcDbLayerTableRecord;
        CString name;
        name.Format(L"L%d", i);
        record->setName(name);
        AcDbObjectId id;
        table->add(id, record);
        record->close();
        layers.append(id);
    }
    table->close();
    AcDbBlockTableRecord* ms = nullptr;
    acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForWrite);
    for (int i = 0; i < n; ++i) {
        auto* line = new AcDbLine(AcGePoint3d(i, 0, 0), AcGePoint3d(i, 1, 0));
        line->setLayer(layers[i % kLayers]);
        ms->appendAcDbEntity(line);
        line->close();
    }
    ms->close();
}

void BM_ObjectsOnLayerList(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const int names = static_cast<int>(state.range(1));
    host::sim::resetSession();
    AcDbDatabase db;
    Fill(db, n);
    CStringArray wanted;
    for (int i = 0; i < names; ++i) {
        CString name;
        name.Format(i % 2 ? L"l%d" : L"L%d", i * (kLayers / names));
        wanted.Add(name);
    }
    long found = 0;
    for (auto _ : state) {
        AcDbObjectIdArray ids;
        QzLayer::GetObjectsOnLayer(wanted, &db, ids);
        found = ids.length();
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = static_cast<double>(found);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ObjectsOnLayerList)->Args({100000, 300})->Unit(benchmark::kMillisecond);

void BM_ObjectsOnLayerBySelection(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    host::sim::resetSession();
    AcDbDatabase db;
    Fill(db, n);
    host::sim::setWorkingDatabase(&db);
    long found = 0;
    for (auto _ : state) {
        AcDbObjectIdArray ids;
        QzLayer::GetObjectsOnLayer(L"L7", ids);
        found = ids.length();
        benchmark::DoNotOptimize(found);
    }
    host::sim::setWorkingDatabase(nullptr);
    state.counters["found"] = static_cast<double>(found);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ObjectsOnLayerBySelection)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
