// Critical sections: recursive on one thread, exclusive between threads.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "host/afx.h"

namespace {

// Drives critical sections from real threads. One thread enters twice and a second is refused
// until both entries are left; then two threads share a counter, and a last case leaves a section
// it never entered. Each test initialises its own section first and deletes it last.
TEST(CriticalSection, RecursiveOnOneThreadExclusiveBetweenThreads)
{
    CRITICAL_SECTION cs;
    InitializeCriticalSection(&cs);
    EnterCriticalSection(&cs);
    EXPECT_TRUE(TryEnterCriticalSection(&cs));
    EXPECT_EQ(cs.RecursionCount, 2);
    BOOL other = TRUE;
    // The try must come from another thread, as the owner would just enter again. The join
    // finishes the write to other before it is read.
    std::thread([&] { other = TryEnterCriticalSection(&cs); }).join();
    EXPECT_FALSE(other);
    LeaveCriticalSection(&cs);
    LeaveCriticalSection(&cs);
    std::thread([&] {
        other = TryEnterCriticalSection(&cs);
        if (other)
            LeaveCriticalSection(&cs);
    }).join();
    EXPECT_TRUE(other);
    DeleteCriticalSection(&cs);
    EXPECT_EQ(cs.Impl, nullptr);
}

TEST(CriticalSection, GuardsACounter)
{
    CRITICAL_SECTION cs;
    InitializeCriticalSection(&cs);
    long counter = 0;
    auto work = [&] {
        for (int i = 0; i < 10000; ++i) {
            EnterCriticalSection(&cs);
            ++counter;
            LeaveCriticalSection(&cs);
        }
    };
    std::thread a(work), b(work);
    a.join();
    b.join();
    EXPECT_EQ(counter, 20000);
    DeleteCriticalSection(&cs);
}

TEST(CriticalSectionDeathTest, LeavingASectionNotOwnedStops)
{
    CRITICAL_SECTION cs;
    InitializeCriticalSection(&cs);
    // The leave runs in a child process, so here the section stays unentered and can still be
    // deleted.
    EXPECT_DEATH(LeaveCriticalSection(&cs), "does not own");
    DeleteCriticalSection(&cs);
}

}  // namespace
