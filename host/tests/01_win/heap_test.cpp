// The process heap: blocks of the asked size, zero-filled on request, freed once, and an
// allocation that fails answers null and leaves nothing behind.
#include <gtest/gtest.h>

#include "host/afx.h"
#include "host/sim/sim.h"
#include "host/sim/win.h"

namespace {

class ProcessHeap : public ::testing::Test {
protected:
    void SetUp() override { host::sim::resetSession(); }
};

TEST_F(ProcessHeap, BlockHasTheAskedSizeAndIsZeroFilledOnRequest)
{
    const int before = host::sim::liveHeapBlocks();
    unsigned char* block = static_cast<unsigned char*>(HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, 40));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(HeapSize(GetProcessHeap(), 0, block), SIZE_T(40));
    for (int i = 0; i < 40; ++i)
        ASSERT_EQ(block[i], 0) << "byte " << i;
    EXPECT_EQ(host::sim::liveHeapBlocks(), before + 1);
    EXPECT_EQ(HeapFree(GetProcessHeap(), 0, block), TRUE);
    EXPECT_EQ(host::sim::liveHeapBlocks(), before);
}

TEST_F(ProcessHeap, InjectedFaultFailsTheNextAllocationOnly)
{
    const int before = host::sim::liveHeapBlocks();
    host::sim::failNext(host::sim::Fault::Alloc, 0);
    EXPECT_EQ(HeapAlloc(GetProcessHeap(), 0, 16), nullptr);
    EXPECT_EQ(host::sim::liveHeapBlocks(), before);
    void* next = HeapAlloc(GetProcessHeap(), 0, 16);
    EXPECT_NE(next, nullptr);
    HeapFree(GetProcessHeap(), 0, next);
}

TEST_F(ProcessHeap, RefusedCalls)
{
    int notAHeap = 0;
    EXPECT_EQ(HeapAlloc(&notAHeap, 0, 16), nullptr) << "wrong heap handle";
    EXPECT_EQ(HeapAlloc(GetProcessHeap(), 0, SIZE_T(-1)), nullptr) << "impossible size";
    EXPECT_EQ(HeapFree(GetProcessHeap(), 0, nullptr), TRUE) << "null block";
    void* block = HeapAlloc(GetProcessHeap(), 0, 8);
    EXPECT_EQ(HeapFree(&notAHeap, 0, block), FALSE);
    EXPECT_EQ(HeapSize(&notAHeap, 0, block), static_cast<SIZE_T>(-1));
    EXPECT_EQ(HeapSize(GetProcessHeap(), 0, nullptr), static_cast<SIZE_T>(-1));
    EXPECT_EQ(HeapFree(GetProcessHeap(), 0, block), TRUE);
}

}  // namespace
