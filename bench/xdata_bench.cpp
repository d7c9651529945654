// Tagged extended data: N tagged reals written to a record, stored on an object and
// read back by tag, for N up to what fits in one object's 16 KB of extended data
// (each tagged real takes 14 bytes: 1070 tag node 4, 1040 value node 10).
#include <benchmark/benchmark.h>

#include <host/arx.h>
#include <host/sim/sim.h>
#include <qzbase/arxdbg/ArxDbgAppXdata.h>
#include <qzbase/arxdbg/ArxDbgUtils.h>

namespace {

using QzData::ArxDbgAppXdata;

// The largest N whose record fits: 1001 node (4 bytes) + 14 bytes per tagged real.
constexpr int kMaxTags = (kXdataSizeLimit - 4) / 14;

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

// Fills a record with N tagged reals (tags 0..N-1, appended at the end).
void BM_WriteTags(benchmark::State& state)
{
    host::sim::resetSession();
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        ArxDbgAppXdata rec(L"QZ_BENCH", db);
        for (int tag = 0; tag < n; ++tag)
            rec.setReal(tag, tag * 0.5);
        benchmark::DoNotOptimize(rec.isEmpty());
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// Writes a full record to an object, reads it back into another record and reads every
// tag by value: the round trip a caller makes.
void BM_StoreAndReadBack(benchmark::State& state)
{
    host::sim::resetSession();
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbObjectId id = addLine(db);
    const int n = static_cast<int>(state.range(0));
    ArxDbgAppXdata rec(L"QZ_BENCH", db);
    for (int tag = 0; tag < n; ++tag)
        rec.setReal(tag, tag * 0.5);
    for (auto _ : state) {
        AcDbObject* obj = nullptr;
        acdbOpenAcDbObject(obj, id, AcDb::kForWrite);
        if (rec.setXdata(obj) != Acad::eOk) {
            obj->close();
            state.SkipWithError("setXdata refused the record");
            return;
        }
        obj->close();
        ArxDbgAppXdata back(L"QZ_BENCH", db);
        acdbOpenAcDbObject(obj, id, AcDb::kForRead);
        back.getXdata(obj);
        obj->close();
        double sum = 0, v = 0;
        for (int tag = 0; tag < n; ++tag)
            if (back.getReal(tag, v))
                sum += v;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// A record of N tagged reals read afresh (as a caller gets it from an object) and every
// tag looked up once: the whole cost grows with N, not with N squared. N goes past what
// one object can hold, to show the growth.
void BM_LookUpEveryTag(benchmark::State& state)
{
    host::sim::resetSession();
    const int n = static_cast<int>(state.range(0));
    ArxDbgAppXdata source(L"QZ_BENCH", nullptr);
    for (int tag = 0; tag < n; ++tag)
        source.setReal(tag, tag * 0.5);
    resbuf* chain = source.allocResbufChain();
    for (auto _ : state) {
        ArxDbgAppXdata rec(L"QZ_BENCH", nullptr);
        rec.adoptResbufChain(QzData::DuplicateResbufChain(chain));
        double sum = 0, v = 0;
        for (int tag = 0; tag < n; ++tag)
            if (rec.getReal(tag, v))
                sum += v;
        benchmark::DoNotOptimize(sum);
    }
    acutRelRb(chain);
    state.SetItemsProcessed(state.iterations() * n);
    state.SetComplexityN(n);
}

BENCHMARK(BM_LookUpEveryTag)->Arg(100)->Arg(1000)->Arg(10000)->Complexity();
BENCHMARK(BM_WriteTags)->RangeMultiplier(4)->Range(16, 1024)->Arg(kMaxTags);
BENCHMARK(BM_StoreAndReadBack)->RangeMultiplier(4)->Range(16, 1024)->Arg(kMaxTags);

}  // namespace
