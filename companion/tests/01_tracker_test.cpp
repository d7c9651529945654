// The allocation tracker, the narrowing casts and the scoped timer.
#include <climits>
#include <string>

#include "companion_fixture.h"

using TrackerTest = CompanionTest;

// Covers both forms of AddMemoryInfo, the order and content of the entries, and removal, which
// only forgets the pointer.
TEST_F(TrackerTest, AddReturnsThePointerAndRecordsFileAndLine)
{
    CQZMemoryManager* tracker = CQZMemoryManager::Instance();
    ASSERT_NE(tracker, nullptr);
    EXPECT_EQ(tracker, CQZMemoryManager::Instance());

    int* a = new int(1);
    double* b = new double(2.0);
    EXPECT_EQ(tracker->AddMemoryInfo(a, "a.cpp", 10), a);  // typed form keeps the type
    // As a void pointer the same address takes the untyped form, which must hand it back as well.
    void* raw = b;
    EXPECT_EQ(tracker->AddMemoryInfo(raw, "b.cpp", 20), raw);

    EXPECT_EQ(tracker->LiveCount(), 2);
    EXPECT_TRUE(tracker->Contains(a));
    EXPECT_TRUE(tracker->Contains(b));
    const auto entries = tracker->Entries();
    ASSERT_EQ(entries.size(), 2u);
    // The entries are expected in the order in which they were added.
    EXPECT_EQ(entries[0].object, a);
    EXPECT_EQ(entries[0].file, "a.cpp");
    EXPECT_EQ(entries[0].line, 10);
    EXPECT_EQ(entries[1].object, b);
    EXPECT_EQ(entries[1].file, "b.cpp");
    EXPECT_EQ(entries[1].line, 20);

    // The line differs from the recorded 10, yet the entry is found: the address decides, not the
    // place of the call.
    tracker->RemoveMemoryInfo(a, "a.cpp", 11);
    EXPECT_EQ(*a, 1);  // the object is left alone
    delete a;
    tracker->RemoveMemoryInfo(b, "b.cpp", 21);
    delete b;
    EXPECT_EQ(tracker->LiveCount(), 0);
    EXPECT_EQ(tracker->StrayRemovals(), 0);
}

TEST_F(TrackerTest, NullIsNotRecordedAndComesBackNull)
{
    CQZMemoryManager* tracker = CQZMemoryManager::Instance();
    int* none = nullptr;
    EXPECT_EQ(tracker->AddMemoryInfo(none, "n.cpp", 1), nullptr);
    EXPECT_EQ(tracker->AddMemoryInfo(static_cast<void*>(nullptr), "n.cpp", 2), nullptr);
    // Removing null is not a stray removal, so the counter stays at 0.
    tracker->RemoveMemoryInfo(nullptr, "n.cpp", 3);
    EXPECT_EQ(tracker->LiveCount(), 0);
    EXPECT_EQ(tracker->StrayRemovals(), 0);
}

TEST_F(TrackerTest, RemovingAnUnknownPointerCountsAsStrayAndKeepsEntries)
{
    CQZMemoryManager* tracker = CQZMemoryManager::Instance();
    // Addresses of locals will do, because the tracker only notes them and never frees what they
    // point to.
    int held = 0, unknown = 0;
    tracker->AddMemoryInfo(&held, "h.cpp", 1);
    tracker->RemoveMemoryInfo(&unknown, "u.cpp", 2);
    tracker->RemoveMemoryInfo(&held, "h.cpp", 3);
    tracker->RemoveMemoryInfo(&held, "h.cpp", 4);  // a second removal is stray too
    // One stray is the unknown address, the other the second removal of held. The removal between
    // them matched, which is why nothing is live.
    EXPECT_EQ(tracker->StrayRemovals(), 2);
    EXPECT_EQ(tracker->LiveCount(), 0);
}

TEST_F(TrackerTest, AddingTheSameAddressTwiceKeepsOneEntryWithTheLatestPlace)
{
    CQZMemoryManager* tracker = CQZMemoryManager::Instance();
    int x = 0;
    tracker->AddMemoryInfo(&x, "first.cpp", 1);
    tracker->AddMemoryInfo(&x, "second.cpp", 2);
    EXPECT_EQ(tracker->LiveCount(), 1);
    EXPECT_EQ(tracker->DuplicateAdds(), 1);
    EXPECT_EQ(tracker->Entries().at(0).file, "second.cpp");
    // One removal is enough after two adds; the tracker does not count references.
    tracker->RemoveMemoryInfo(&x, "x.cpp", 3);
    EXPECT_EQ(tracker->LiveCount(), 0);
}

TEST_F(TrackerTest, ClearForgetsEntriesAndCounters)
{
    CQZMemoryManager* tracker = CQZMemoryManager::Instance();
    int x = 0, y = 0;
    tracker->AddMemoryInfo(&x, "x.cpp", 1);
    // The repeated add and the removal of y bring both counters to 1 first, so the zeros after
    // Clear show a real reset.
    tracker->AddMemoryInfo(&x, "x.cpp", 1);
    tracker->RemoveMemoryInfo(&y, "y.cpp", 2);
    tracker->Clear();
    EXPECT_EQ(tracker->LiveCount(), 0);
    EXPECT_FALSE(tracker->Contains(&x));
    EXPECT_EQ(tracker->StrayRemovals(), 0);
    EXPECT_EQ(tracker->DuplicateAdds(), 0);
    EXPECT_TRUE(tracker->Entries().empty());
}

TEST(QzCastTest, CountsThatFitKeepTheirValueLargerOnesSaturate)
{
    EXPECT_EQ(QzCast::ToInt(0u), 0);
    EXPECT_EQ(QzCast::ToInt(42u), 42);
    EXPECT_EQ(QzCast::ToInt(static_cast<unsigned int>(INT_MAX)), INT_MAX);
    // The sum is done in unsigned arithmetic and does not overflow. A plain cast would typically
    // turn it into a negative count.
    EXPECT_EQ(QzCast::ToInt(static_cast<unsigned int>(INT_MAX) + 1u), INT_MAX);
    EXPECT_EQ(QzCast::ToInt(UINT_MAX), INT_MAX);
    EXPECT_EQ(QzCast::ToInt(static_cast<unsigned __int64>(7)), 7);
    // The low 32 bits of 2^40 are all zero, so cutting the value off would give 0; the expected
    // answer is the largest int.
    EXPECT_EQ(QzCast::ToInt(static_cast<unsigned __int64>(1) << 40), INT_MAX);
    // Mainly a compile check: size() must pick one of the overloads without ambiguity.
    EXPECT_EQ(QzCast::ToInt(std::string("abc").size()), 3);  // size_t resolves too
}

TEST_F(TrackerTest, TimerAddsItsScopeToTheTableAndShowsNothing)
{
    // The statistics are shared by the whole process, so they are emptied to make the count below
    // exact.
    CTiming::ClearStatistics();
    host::sim::clearShown();
    {
        // The time is booked when the object leaves its block, so the block must end before the
        // table is asked.
        CTiming timing(L"QzLayer::GetLayerId", true, L"QzLayer", false);
        // Moves the simulated clock, so the test need not wait for real time to pass.
        host::sim::advanceClock(5);
    }
    {
        // Same group and name but switched off by the second argument: the count must stay at 1.
        CTiming off(L"QzLayer::GetLayerId", false, L"QzLayer", false);
    }
    int count = -1;
    unsigned __int64 total = 0;
    ASSERT_TRUE(CTiming::GetStatistics(L"QzLayer", L"QzLayer::GetLayerId", count, total));
    EXPECT_EQ(count, 1);
    EXPECT_GE(total, 5u);
    EXPECT_TRUE(host::sim::shown().empty());

    // The -1 serves as a marker: a failed look-up must leave the count as it was.
    int untouched = -1;
    EXPECT_FALSE(CTiming::GetStatistics(L"QzLayer", L"Other", untouched, total));
    EXPECT_EQ(untouched, -1);
}
