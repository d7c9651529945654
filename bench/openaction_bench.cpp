// Open guards: cycles of open, registry record, close and record removal, for the
// plain guard, the entity open and the typed guard, with a number of other guards
// holding objects open at the same time (the registry searches from its last record).
#include <vector>

#include <benchmark/benchmark.h>

#include <host/arx.h>
#include <host/sim/sim.h>
#include <qzbase/frame/QzOpenAction.h>

namespace {

// Ids come back in creation order, ids[i] being the line at y = i. Every line is closed again
// here, so the benchmarks can open them by id.
std::vector<AcDbObjectId> addLines(AcDbDatabase* db, int n)
{
    std::vector<AcDbObjectId> ids;
    AcDbBlockTable* bt = nullptr;
    db->getBlockTable(bt, AcDb::kForRead);
    AcDbBlockTableRecord* ms = nullptr;
    bt->getAt(ACDB_MODEL_SPACE, ms, AcDb::kForWrite);
    for (int i = 0; i < n; ++i) {
        AcDbObjectId id;
        auto* line = new AcDbLine(AcGePoint3d(0, i, 0), AcGePoint3d(1, i, 0));
        ms->appendAcDbEntity(id, line);
        // Appending leaves the line open for write. Until it is closed, a later open for read
        // would be refused.
        line->close();
        ids.push_back(id);
    }
    ms->close();
    bt->close();
    return ids;
}

// Guards that keep `held` objects open while the measured guard cycles.
struct Background {
    // Uses ids[1] to ids[held], so ids must hold at least held + 1 entries. ids[0] is left out for
    // the measured guard: with held = 10, ids[1] to ids[10] are opened.
    explicit Background(const std::vector<AcDbObjectId>& ids, int held) : guards(held)
    {
        for (int i = 0; i < held; ++i) {
            AcDbObject* object = nullptr;
            guards[i].OpenObject(object, ids[1 + i], AcDb::kForRead, false, L"bench.cpp", i);
        }
    }
    // Sized once in the constructor; the objects stay open as long as this struct lives.
    std::vector<CQzAcDbOpenAction> guards;
};

void BM_GuardOpenClose(benchmark::State& state)
{
    // The reset comes before the lines are made, as the ids must belong to the session that is
    // measured.
    host::sim::resetSession();
    const int held = static_cast<int>(state.range(0));
    const std::vector<AcDbObjectId> ids = addLines(acdbHostApplicationServices()->workingDatabase(), held + 1);
    // Set up ahead of the loop, so these opens are not timed and their records precede the
    // measured guard's.
    Background background(ids, held);
    for (auto _ : state) {
        // Declared inside the loop so that its destructor runs in every iteration, which puts the
        // close and the record removal into the measured time.
        CQzAcDbOpenAction guard;
        AcDbObject* object = nullptr;
        benchmark::DoNotOptimize(guard.OpenObject(object, ids[0], AcDb::kForRead, false, L"bench.cpp", 1));
        benchmark::DoNotOptimize(object);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_GuardOpenEntity(benchmark::State& state)
{
    host::sim::resetSession();
    const std::vector<AcDbObjectId> ids = addLines(acdbHostApplicationServices()->workingDatabase(), 1);
    for (auto _ : state) {
        CQzAcDbOpenAction guard;
        AcDbEntity* entity = nullptr;
        benchmark::DoNotOptimize(guard.OpenEntity(entity, ids[0], AcDb::kForRead, false, L"bench.cpp", 1));
        benchmark::DoNotOptimize(entity);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_TypedGuardOpenClose(benchmark::State& state)
{
    host::sim::resetSession();
    const std::vector<AcDbObjectId> ids = addLines(acdbHostApplicationServices()->workingDatabase(), 1);
    for (auto _ : state) {
        TQzAcDbOpenAcTion<AcDbLine> guard;
        AcDbLine* line = nullptr;
        benchmark::DoNotOptimize(guard.Open(line, ids[0], AcDb::kForRead, false, L"bench.cpp", 1));
        benchmark::DoNotOptimize(line);
    }
    state.SetItemsProcessed(state.iterations());
}

// The bare host open and close, for comparison.
void BM_HostOpenClose(benchmark::State& state)
{
    host::sim::resetSession();
    const std::vector<AcDbObjectId> ids = addLines(acdbHostApplicationServices()->workingDatabase(), 1);
    for (auto _ : state) {
        AcDbObject* object = nullptr;
        benchmark::DoNotOptimize(acdbOpenAcDbObject(object, ids[0], AcDb::kForRead));
        // No guard closes this pointer, so without this call each iteration would leave the line
        // open once more.
        object->close();
    }
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(BM_HostOpenClose);
// The argument is the number of objects held open; 0 gives the cost with no other guards, and 200
// creates 201 lines.
BENCHMARK(BM_GuardOpenClose)->Arg(0)->Arg(10)->Arg(200);
BENCHMARK(BM_GuardOpenEntity);
BENCHMARK(BM_TypedGuardOpenClose);
