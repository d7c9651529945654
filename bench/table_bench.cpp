// Table store: saving a table of N rows (an integer, a short text and a list of two
// texts per row) into a storage container and loading it back, for growing N, through
// xrecords in an object's extension dictionary and under the named-objects dictionary.
#include <benchmark/benchmark.h>

#include <host/arx.h>
#include <host/sim/sim.h>
#include <qzbase/arxdbg/CArxDbgHandle.h>

namespace {

using QzData::CArxDbgHandle;
using QzData::CArxDbgTableData;
using QzData::CConArxDbg;
using QzData::CConArxDbgNamedDict;
using QzData::CConArxDbgXrecond;

AcDbObjectId addLine(AcDbDatabase* db)
{
    AcDbBlockTable* bt = nullptr;
    db->getBlockTable(bt, AcDb::kForRead);
    AcDbBlockTableRecord* ms = nullptr;
    bt->getAt(ACDB_MODEL_SPACE, ms, AcDb::kForWrite);
    AcDbObjectId id;
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    ms->appendAcDbEntity(id, line);
    line->close();
    ms->close();
    bt->close();
    return id;
}

CArxDbgHandle makeTable(int rows)
{
    CArxDbgHandle h(new CArxDbgTableData(L"Pipes"));
    h->addField(L"Id", 1071);
    h->addField(L"Name", 1000);
    h->addField(L"Tags", 1002);
    CStringArray tags;
    tags.Add(L"steel");
    tags.Add(L"DN100");
    for (int i = 0; i < rows; ++i) {
        const int row = h->addRow();
        h->setInteger(L"Id", row, i);
        h->setString(L"Name", row, L"pipe segment");
        h->setArray(L"Tags", row, tags);
    }
    return h;
}

enum Store { kXrecond, kNamedDict };

template <class Fn>
void withStore(Store kind, AcDbDatabase* db, Fn fn)
{
    if (kind == kXrecond) {
        fn(CConArxDbgXrecond(addLine(db)));
    } else {
        CConArxDbgNamedDict store(db, L"QZ_BENCH");
        fn(store);
    }
}

// Saves the table over what the previous iteration stored (every entry replaced).
void BM_Save(benchmark::State& state, Store kind)
{
    host::sim::resetSession();
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    const int n = static_cast<int>(state.range(0));
    CArxDbgHandle h = makeTable(n);
    withStore(kind, db, [&](const CConArxDbg& store) {
        for (auto _ : state)
            benchmark::DoNotOptimize(store >> h);
    });
    state.SetItemsProcessed(state.iterations() * n);
}

// Loads the stored table into a fresh handle and reads every row's integer.
void BM_Load(benchmark::State& state, Store kind)
{
    host::sim::resetSession();
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    const int n = static_cast<int>(state.range(0));
    withStore(kind, db, [&](const CConArxDbg& store) {
        store >> makeTable(n);
        for (auto _ : state) {
            CArxDbgHandle back(new CArxDbgTableData(L"Pipes"));
            back->addField(L"Id", 1071);
            store << back;
            int sum = 0;
            for (int i = 0; i < n; ++i)
                sum += back->getInteger(L"Id", i);
            benchmark::DoNotOptimize(sum);
        }
    });
    state.SetItemsProcessed(state.iterations() * n);
}

// Builds the table in memory: addRow and three cell writes per row.
void BM_Fill(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        CArxDbgHandle h = makeTable(n);
        benchmark::DoNotOptimize(h->getRowCount());
    }
    state.SetItemsProcessed(state.iterations() * n);
}

BENCHMARK_CAPTURE(BM_Save, xrecond, kXrecond)->RangeMultiplier(8)->Range(8, 4096)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Save, nameddict, kNamedDict)->RangeMultiplier(8)->Range(8, 4096)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Load, xrecond, kXrecond)->RangeMultiplier(8)->Range(8, 4096)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Load, nameddict, kNamedDict)->RangeMultiplier(8)->Range(8, 4096)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fill)->RangeMultiplier(8)->Range(8, 4096)->Unit(benchmark::kMillisecond);

}  // namespace
