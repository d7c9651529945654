// CreateLine (allocation tracker, opening and closing the current space included)
// against the bare host append of the same line, timed by turns in one run: batches of
// lines appended to a fresh drawing each time.
#include <benchmark/benchmark.h>

#include <host/arx.h>
#include <host/sim/sim.h>
#include <qzbase/entity/QzEntCreate.h>

#include "paired.h"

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

// One batch of lines by the given append.
template <int (*Append)(const AcGePoint3d&, const AcGePoint3d&, AcDbObjectId&)>
struct Batch {
    long run()
    {
        long made = 0;
        for (int i = 0; i < kBatch; ++i) {
            AcDbObjectId id;
            made += Append(AcGePoint3d(i, 0, 0), AcGePoint3d(i, 1, 0), id);
        }
        return made;
    }
};

void BM_CreateLineAgainstBareAppend(benchmark::State& state)
{
    host::sim::resetSession();
    Batch<QzFun::ent::CreateLine> library;
    Batch<BareAppend> reference;
    // Every batch meets an empty drawing.
    Paired(state, library, reference, "bare_ns", [] { host::sim::resetSession(); });
    state.SetItemsProcessed(state.iterations() * kBatch);
}

BENCHMARK(BM_CreateLineAgainstBareAppend);

}  // namespace
