// Critical sections on a mutex and condition variable, with owner and recursion count
// kept here so misuse is caught instead of being undefined.
#include "host/win/sync.h"

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace {

// Implements the critical section calls on a Section allocated by the initialising call and held
// in Impl until DeleteCriticalSection frees it. The mutex is held only briefly to guard owner and
// depth; ownership itself is a depth above 0, and waiting threads sleep on the condition variable.
// Null or uninitialised sections, and leaving without owning, end the process.
struct Section {
    std::mutex m;
    std::condition_variable freed;
    std::thread::id owner;
    long depth = 0;
};

[[noreturn]] void misuse(const char* what)
{
    std::fprintf(stderr, "critical section misuse: %s\n", what);
    std::abort();
}

// Every enter and leave goes through here, so a null pointer, or a section already deleted, stops
// with the caller's text.
Section& sectionOf(LPCRITICAL_SECTION cs, const char* op)
{
    if (!cs || !cs->Impl)
        misuse(op);
    return *static_cast<Section*>(cs->Impl);
}

}  // namespace

void InitializeCriticalSection(LPCRITICAL_SECTION lpCriticalSection)
{
    InitializeCriticalSectionAndSpinCount(lpCriticalSection, 0);
}

BOOL InitializeCriticalSectionAndSpinCount(LPCRITICAL_SECTION lpCriticalSection, DWORD dwSpinCount)
{
    if (!lpCriticalSection)
        misuse("initialising a null section");
    *lpCriticalSection = CRITICAL_SECTION();
    lpCriticalSection->Impl = new Section();
    // Only recorded: EnterCriticalSection waits on the condition variable whatever the value.
    lpCriticalSection->SpinCount = dwSpinCount;
    return TRUE;
}

void EnterCriticalSection(LPCRITICAL_SECTION lpCriticalSection)
{
    Section& s = sectionOf(lpCriticalSection, "entering a section that is not initialised");
    std::unique_lock<std::mutex> g(s.m);
    std::thread::id me = std::this_thread::get_id();
    // owner is not cleared on leaving, so it means something only while depth is above 0.
    if (s.depth > 0 && s.owner == me) {
        ++s.depth;
    } else {
        // Waiting gives up the mutex, without which no owner could get in to leave. The condition
        // is tested again after each wake-up, since another thread may have entered first.
        s.freed.wait(g, [&] { return s.depth == 0; });
        s.owner = me;
        s.depth = 1;
    }
    lpCriticalSection->RecursionCount = static_cast<LONG>(s.depth);
}

BOOL TryEnterCriticalSection(LPCRITICAL_SECTION lpCriticalSection)
{
    Section& s = sectionOf(lpCriticalSection, "entering a section that is not initialised");
    std::lock_guard<std::mutex> g(s.m);
    std::thread::id me = std::this_thread::get_id();
    // Refuses at once when another thread owns the section; the owner itself gets in again and
    // goes one level deeper.
    if (s.depth > 0 && s.owner != me)
        return FALSE;
    s.owner = me;
    ++s.depth;
    lpCriticalSection->RecursionCount = static_cast<LONG>(s.depth);
    return TRUE;
}

void LeaveCriticalSection(LPCRITICAL_SECTION lpCriticalSection)
{
    Section& s = sectionOf(lpCriticalSection, "leaving a section that is not initialised");
    {
        std::lock_guard<std::mutex> g(s.m);
        if (s.depth == 0 || s.owner != std::this_thread::get_id())
            misuse("leaving a section this thread does not own");
        --s.depth;
        lpCriticalSection->RecursionCount = static_cast<LONG>(s.depth);
    }
    // Sent on inner leaves too; a thread woken while depth is still above 0 goes back to waiting.
    // One wake-up is enough because only one thread can enter.
    s.freed.notify_one();
}

void DeleteCriticalSection(LPCRITICAL_SECTION lpCriticalSection)
{
    // A null or already deleted section is accepted quietly, unlike in the other calls. No thread
    // may still hold or wait for the section, as its mutex goes with it.
    if (!lpCriticalSection || !lpCriticalSection->Impl)
        return;
    delete static_cast<Section*>(lpCriticalSection->Impl);
    lpCriticalSection->Impl = nullptr;
}
