// Paired timing: the library's work and a reference's on the same inputs by turns.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

// Runs library.run() and reference.run() by turns, each iteration timing both (in an
// order drawn at random, so that work the host does every so many calls cannot fall on
// one side only), so that both see the same machine: on a shared machine the ratio
// stays meaningful where two separate runs would drift apart. Reports the library's time
// per iteration ("library_ns"), the reference's (under the given counter name) and their
// ratio, library / reference ("ratio"). run() answers a number that is kept from the
// optimiser. between() runs after every timed run, untimed (to put the host back into
// the same state).
template <class Library, class Reference, class Between = void (*)()>
void Paired(benchmark::State& state, Library& library, Reference& reference, const char* referenceName,
            Between between = [] {})
{
    using Clock = std::chrono::steady_clock;
    double libraryNs = 0, referenceNs = 0;
    long sink = 0;
    unsigned seed = 12345u;
    for (auto _ : state) {
        seed = seed * 1103515245u + 12345u;
        const bool libraryFirst = (seed >> 16) & 1u;
        const auto t0 = Clock::now();
        sink += libraryFirst ? library.run() : reference.run();
        const auto t1 = Clock::now();
        between();
        const auto t2 = Clock::now();
        sink += libraryFirst ? reference.run() : library.run();
        const auto t3 = Clock::now();
        between();
        const double first = std::chrono::duration<double, std::nano>(t1 - t0).count();
        const double second = std::chrono::duration<double, std::nano>(t3 - t2).count();
        libraryNs += libraryFirst ? first : second;
        referenceNs += libraryFirst ? second : first;
    }
    benchmark::DoNotOptimize(sink);
    const double n = static_cast<double>(state.iterations());
    state.counters["library_ns"] = libraryNs / n;
    state.counters[referenceName] = referenceNs / n;
    state.counters["ratio"] = referenceNs > 0 ? libraryNs / referenceNs : 0.0;
}
