// Drawing files: saving and loading drawings of 10^3 to 10^5 entities of a realistic mix
// (lines, arcs, circles, bulged polylines, texts; one in ten with extended data).
//
// The floor is reading the same file into memory and counting its lines. Each benchmark
// reports entities per second, bytes per second, the peak memory it took above what the
// process held before (MB), and its time as a multiple of the floor (x_floor; x_floor_cpu
// for processor time).
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <malloc.h>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <string>

#include "host/arx.h"
#include "host/db/dbents.h"
#include "host/db/dbpl.h"
#include "host/db/dxf/fileio.h"
#include "host/sim/sim.h"
#include "host/sim/win.h"

namespace {

std::map<long, double> g_floor;  // seconds per run of the floor, by entity count

// Peak resident memory since the last reset, and the reset (Linux).
long residentKb(const char* field)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field, 0) == 0)
            return std::atol(line.c_str() + std::strlen(field));
    return 0;
}

// Memory freed by earlier runs goes back to the system first, so the peak is the run's own.
void resetPeak()
{
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

std::wstring pathFor(long n)
{
    return L"C:\\bench_" + std::to_wstring(n) + L".dwg";
}

AcDbDatabase* makeDrawing(long n)
{
    auto* db = new AcDbDatabase(true, true);
    AcDbRegAppTable* apps = nullptr;
    db->getRegAppTable(apps, AcDb::kForWrite);
    auto* app = new AcDbRegAppTableRecord;
    app->setName(L"QZAPP");
    apps->add(app);
    app->close();
    apps->close();
    AcDbBlockTableRecord* ms = nullptr;
    acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite);
    for (long i = 0; i < n; ++i) {
        double x = static_cast<double>(i % 1000) * 3.0, y = static_cast<double>(i / 1000) * 3.0;
        AcDbEntity* e = nullptr;
        switch (i % 20) {
        case 0: case 1: case 2: case 3: case 4: case 5: case 6: case 7:
            e = new AcDbLine(AcGePoint3d(x, y, 0), AcGePoint3d(x + 1.25, y + 0.75, 0));
            break;
        case 8: case 9: case 10:
            e = new AcDbArc(AcGePoint3d(x, y, 0), 1.1, 0.3, 2.7);
            break;
        case 11: case 12: case 13: {
            auto* c = new AcDbCircle;
            c->setCenter(AcGePoint3d(x, y, 0));
            c->setRadius(0.7);
            e = c;
            break;
        }
        case 14: case 15: case 16: {
            auto* p = new AcDbPolyline;
            for (unsigned k = 0; k < 6; ++k)
                p->addVertexAt(k, AcGePoint2d(x + k * 0.4, y + (k % 2) * 0.3), k % 3 == 0 ? 0.4142 : 0.0);
            e = p;
            break;
        }
        default:
            e = new AcDbText(AcGePoint3d(x, y, 0), L"标注 text 123", AcDbObjectId::kNull, 0.35, 0.0);
            break;
        }
        e->setDatabaseDefaults(db);
        ms->appendAcDbEntity(e);
        if (i % 10 == 0) {
            ads_point p = {x, y, 0};
            resbuf* xd = acutBuildList(1001, L"QZAPP", 1070, 1, 1040, 2.5, 1000, L"数据", 1010, p, 0);
            e->setXData(xd);
            acutRelRb(xd);
        }
        e->close();
    }
    ms->close();
    return db;
}

double seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b)
{
    return std::chrono::duration<double>(b - a).count();
}

// The thread's processor time: on a busy machine a steadier yardstick than the clock.
double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

std::map<long, double> g_floorCpu;  // processor seconds per run of the floor

void report(benchmark::State& st, long n, double total, long iterations, std::size_t bytes, long peakKb,
            double cpu)
{
    auto c = g_floorCpu.find(n);
    if (c != g_floorCpu.end() && c->second > 0)
        st.counters["x_floor_cpu"] = benchmark::Counter(cpu / iterations / c->second);
    st.counters["entities_per_s"] = benchmark::Counter(static_cast<double>(n) * iterations / total);
    st.counters["MB_per_s"] = benchmark::Counter(static_cast<double>(bytes) * iterations / total / 1e6);
    st.counters["peak_MB"] = benchmark::Counter(static_cast<double>(peakKb) / 1024.0);
    st.counters["file_MB"] = benchmark::Counter(static_cast<double>(bytes) / 1048576.0);
    auto it = g_floor.find(n);
    if (it != g_floor.end() && it->second > 0)
        st.counters["x_floor"] = benchmark::Counter(total / iterations / it->second);
}

// Makes the drawing file of n entities once per size, all in one host session.
std::size_t ensureFile(long n)
{
    static std::map<long, std::size_t> made;
    static bool session = [] {
        host::sim::resetSession();
        return true;
    }();
    (void)session;
    if (!made.count(n)) {
        AcDbDatabase* db = makeDrawing(n);
        db->saveAs(pathFor(n).c_str(), false, AcDb::kDHL_2400);
        delete db;
        std::string bytes;
        host::sim::readFile(pathFor(n).c_str(), bytes);
        made[n] = bytes.size();
    }
    return made[n];
}

void BM_Floor(benchmark::State& st)
{
    long n = st.range(0);
    std::size_t size = ensureFile(n);
    double total = 0, cpu = 0;
    long peak = 0, iterations = 0;
    for (auto _ : st) {
        resetPeak();
        long before = residentKb("VmRSS:");
        auto t0 = std::chrono::steady_clock::now();
        const double c0 = cpuSeconds();
        std::string bytes;
        host::dxf::readWholeFile(pathFor(n).c_str(), bytes);
        long lines = 0;
        for (const char* p = bytes.data(); (p = static_cast<const char*>(
                                                std::memchr(p, '\n', bytes.data() + bytes.size() - p)));
             ++p)
            ++lines;
        benchmark::DoNotOptimize(lines);
        total += seconds(t0, std::chrono::steady_clock::now());
        cpu += cpuSeconds() - c0;
        peak = std::max(peak, residentKb("VmHWM:") - before);
        ++iterations;
    }
    g_floor[n] = total / iterations;
    g_floorCpu[n] = cpu / iterations;
    report(st, n, total, iterations, size, peak, cpu);
}

void BM_Save(benchmark::State& st)
{
    long n = st.range(0);
    std::size_t size = ensureFile(n);
    AcDbDatabase* db = makeDrawing(n);
    double total = 0, cpu = 0;
    long peak = 0, iterations = 0;
    for (auto _ : st) {
        resetPeak();
        long before = residentKb("VmRSS:");
        auto t0 = std::chrono::steady_clock::now();
        const double c0 = cpuSeconds();
        Acad::ErrorStatus es = db->saveAs(L"C:\\bench_save.dwg", false, AcDb::kDHL_2400);
        total += seconds(t0, std::chrono::steady_clock::now());
        cpu += cpuSeconds() - c0;
        peak = std::max(peak, residentKb("VmHWM:") - before);
        ++iterations;
        if (es != Acad::eOk)
            st.SkipWithError("saveAs failed");
    }
    delete db;
    report(st, n, total, iterations, size, peak, cpu);
}

void BM_Load(benchmark::State& st)
{
    long n = st.range(0);
    std::size_t size = ensureFile(n);
    double total = 0, cpu = 0;
    long peak = 0, held = 0, iterations = 0;
    for (auto _ : st) {
        resetPeak();
        long before = residentKb("VmRSS:");
        auto t0 = std::chrono::steady_clock::now();
        const double c0 = cpuSeconds();
        auto* db = new AcDbDatabase(false, true);
        Acad::ErrorStatus es = db->readDwgFile(pathFor(n).c_str(), _SH_DENYNO);
        total += seconds(t0, std::chrono::steady_clock::now());
        cpu += cpuSeconds() - c0;
        peak = std::max(peak, residentKb("VmHWM:") - before);
        malloc_trim(0);
        held = std::max(held, residentKb("VmRSS:") - before);
        ++iterations;
        st.PauseTiming();
        delete db;
        st.ResumeTiming();
        if (es != Acad::eOk)
            st.SkipWithError("readDwgFile failed");
    }
    report(st, n, total, iterations, size, peak, cpu);
    // What the loaded database itself holds, against which the peak shows the load's own.
    st.counters["held_MB"] = benchmark::Counter(static_cast<double>(held) / 1024.0);
}

}  // namespace

BENCHMARK(BM_Floor)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Load)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
