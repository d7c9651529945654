// Dictionary keys: putting n xrecords under keys of mixed case into a dictionary, and
// looking each of them up again without regard to case.
#include <benchmark/benchmark.h>

#include <string>

#include <host/arx.h>
#include <host/sim/sim.h>

namespace {

std::wstring keyOf(int i) { return (i % 2 ? L"Row_" : L"row_") + std::to_wstring(i * 7919 % 1000003); }

void BM_DictionaryFillAndFind(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        host::sim::resetSession();
        AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
        AcDbDictionary* nod = nullptr;
        db->getNamedObjectsDictionary(nod, AcDb::kForWrite);
        state.ResumeTiming();
        for (int i = 0; i < n; ++i) {
            auto* x = new AcDbXrecord;
            AcDbObjectId id;
            nod->setAt(keyOf(i).c_str(), x, id);
            x->close();
        }
        int found = 0;
        for (int i = 0; i < n; ++i) {
            std::wstring k = keyOf(i);
            k[0] = static_cast<wchar_t>(k[0] == L'R' ? L'r' : L'R');
            found += nod->has(k.c_str()) ? 1 : 0;
        }
        benchmark::DoNotOptimize(found);
        nod->close();
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_DictionaryFillAndFind)->RangeMultiplier(10)->Range(100, 10000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
