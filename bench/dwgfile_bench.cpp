// Drawing-file procedures on files of 10^3 to 10^5 lines: copying a file's model space
// into another file (CloneDwg: read, copy, read, insert, save) and clearing a file's
// model space (ClearDwgFile: read, erase, save). The files are written afresh, outside
// the timing, before each run.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "host/arx.h"
#include "host/sim/sim.h"
#include "host/sim/win.h"
#include "qzbase/entity/CGUtilDb.h"

namespace {

const wchar_t kSource[] = L"C:\\bench\\source.dwg";
const wchar_t kDest[] = L"C:\\bench\\dest.dwg";

// The bytes of a drawing file holding n lines in model space.
std::string DrawingBytes(int n)
{
    host::sim::writeFile(L"C:\\bench\\readme.txt", "drawings");  // makes the folder
    auto db = std::make_unique<AcDbDatabase>(true, true);
    AcDbBlockTableRecord* ms = nullptr;
    acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite);
    for (int i = 0; i < n; ++i) {
        auto* line = new AcDbLine(AcGePoint3d(i, 0, 0), AcGePoint3d(i, 1, 0));
        ms->appendAcDbEntity(line);
        line->close();
    }
    ms->close();
    db->saveAs(L"C:\\bench\\made.dwg", false);
    std::string bytes;
    host::sim::readFile(L"C:\\bench\\made.dwg", bytes);
    return bytes;
}

void BM_CloneDwg(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    host::sim::resetSession();
    host::sim::writeFile(kSource, DrawingBytes(n));
    const std::string empty = DrawingBytes(0);
    int result = 1;
    for (auto _ : state) {
        state.PauseTiming();
        host::sim::writeFile(kDest, empty);
        state.ResumeTiming();
        result &= CGUtilDb::CloneDwg(kSource, kDest);
    }
    if (result != 1)
        state.SkipWithError("CloneDwg failed");
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_ClearDwgFile(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    host::sim::resetSession();
    const std::string full = DrawingBytes(n);
    int result = 1;
    for (auto _ : state) {
        state.PauseTiming();
        host::sim::writeFile(kSource, full);
        state.ResumeTiming();
        result &= CGUtilDb::ClearDwgFile(kSource);
    }
    if (result != 1)
        state.SkipWithError("ClearDwgFile failed");
    state.SetItemsProcessed(state.iterations() * n);
}

}  // namespace

BENCHMARK(BM_CloneDwg)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClearDwgFile)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);
