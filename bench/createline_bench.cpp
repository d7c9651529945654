// CreateLine (allocation tracker, opening and closing the current space included)
// against the bare host append of the same line, in one run, on databases of the same
// size: batches of lines appended to a fresh drawing.
#include <benchmark/benchmark.h>

#include <host/arx.h>
#include <host/sim/sim.h>
#include <qzbase/entity/QzEntCreate.h>

namespace {

constexpr int kBatch = 256;

// The host alone: a new line appended to the current space, then closed.
int BareAppend(const AcGePoint3d& start, const AcGePoint3d& end, AcDbObjectId& id)
{
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbBlockTableRecord* space = nullptr;
    if (acdbOpenObject(space, db->currentSpaceId(), AcDb::kForWrite) != Acad::eOk)
        return 0;
    auto* line = new AcDbLine(start, end);
    const Acad::ErrorStatus es = space->appendAcDbEntity(id, line);
    space->close();
    if (es != Acad::eOk) {
        delete line;
        return 0;
    }
    line->close();
    return 1;
}

template <int (*Append)(const AcGePoint3d&, const AcGePoint3d&, AcDbObjectId&)>
void BM_Append(benchmark::State& state)
{
    host::sim::resetSession();
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i) {
            AcDbObjectId id;
            if (!Append(AcGePoint3d(i, 0, 0), AcGePoint3d(i, 1, 0), id)) {
                state.SkipWithError("the append failed");
                return;
            }
            benchmark::DoNotOptimize(id);
        }
        state.PauseTiming();
        host::sim::resetSession();  // the next batch starts on an empty drawing
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}

void BM_BareHostAppend(benchmark::State& state) { BM_Append<BareAppend>(state); }
void BM_CreateLine(benchmark::State& state) { BM_Append<QzFun::ent::CreateLine>(state); }

BENCHMARK(BM_BareHostAppend);
BENCHMARK(BM_CreateLine);

}  // namespace
