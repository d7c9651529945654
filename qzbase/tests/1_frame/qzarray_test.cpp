// QzArray: the growth rules (insertion, longer logical length, exact growth on append,
// the 65536-byte cap), reallocation, deleteAll with the allocation tracker, and what an
// array keeps when its storage cannot be had.
#include <functional>
#include <string>
#include <vector>

#include <companion/QzArray.h>
#include <host/sim/win.h>
#include <qzbase/frame/QzTrack.h>

#include "QzTestFixture.h"

namespace {

typedef QzArray<AcDbEntity*> EntityArray;
typedef QzArray<AcDbHandle> HandleArray;

// Distinct fake pointers for arrays whose elements are never dereferenced.
AcDbEntity* Fake(int i)
{
    return reinterpret_cast<AcDbEntity*>(static_cast<std::uintptr_t>(0x1000 + 16 * i));
}

// An array (0, 8) holding n fake elements, appended one by one.
void FillTo(EntityArray& a, int n)
{
    for (int i = a.length(); i < n; ++i)
        a.insertAt(a.length(), Fake(i));
}

// A line that counts its deletions, so a test can see that deleteAll deleted it.
class CountedLine : public AcDbLine {
public:
    explicit CountedLine(int* deletions) : m_deletions(deletions) {}
    ~CountedLine() override { ++*m_deletions; }

private:
    int* m_deletions;
};

class GrowableArray : public QzLibTest {
protected:
    void SetUp() override
    {
        QzLibTest::SetUp();
        ReleaseLoadTimeServices();
    }
};

}  // namespace

TEST_F(GrowableArray, NewArrayHasNoStorageAndTheGivenGrowLength)
{
    EntityArray a(0, 8);
    EXPECT_EQ(a.length(), 0);
    EXPECT_EQ(a.physicalLength(), 0);
    EXPECT_EQ(a.growLength(), 8);
    EXPECT_EQ(a.asArrayPtr(), nullptr);

    EntityArray sized(5, 8);
    EXPECT_EQ(sized.physicalLength(), 5);
    EXPECT_EQ(sized.length(), 0);
}

TEST_F(GrowableArray, NewSlotsStartNull)
{
    HandleArray handles(4, 8);
    handles.setLogicalLength(4);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(handles[i].isNull()) << "slot " << i;

    EntityArray pointers(4, 8);
    pointers.setLogicalLength(4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(pointers[i], nullptr) << "slot " << i;
}

// Growth on insertion: by the larger of the grow length and the logical length.
TEST_F(GrowableArray, InsertionGrowthSequence)
{
    struct Case {
        int insertions;
        int physical;
    };
    const Case cases[] = {{1, 8}, {8, 8}, {9, 16}, {16, 16}, {17, 32}, {33, 64}, {65, 128}};
    EntityArray a(0, 8);
    for (const Case& c : cases) {
        FillTo(a, c.insertions);
        EXPECT_EQ(a.physicalLength(), c.physical) << "after " << c.insertions << " insertions";
    }
    for (int i = 0; i < a.length(); ++i)
        ASSERT_EQ(a[i], Fake(i)) << "element " << i;
}

// Once the length reaches 65536 bytes' worth of elements (8192 of 8 bytes), the array
// grows by 8192 slots at a time instead of doubling.
TEST_F(GrowableArray, GrowthIsCappedAt8192SlotsForEightByteElements)
{
    EntityArray a(0, 8);
    FillTo(a, 8192);
    ASSERT_EQ(a.physicalLength(), 8192);
    FillTo(a, 8193);
    EXPECT_EQ(a.physicalLength(), 16384);
    FillTo(a, 16385);
    EXPECT_EQ(a.physicalLength(), 24576);

    HandleArray h(0, 8);
    h.setPhysicalLength(16384);
    h.setLogicalLength(16385);
    EXPECT_EQ(h.physicalLength(), 24576) << "a longer logical length uses the same cap";
}

TEST_F(GrowableArray, SetLogicalLengthCases)
{
    struct Case {
        const char* name;
        int physical;  // slots before
        int logical;   // elements before
        int n;
        int expectedPhysical;
        int expectedLogical;
    };
    const Case cases[] = {
        {"8 slots to 20: 8 + 8 is too few, so exactly 20", 8, 3, 20, 20, 20},
        {"16 slots to 20: 16 + 16", 16, 3, 20, 32, 20},
        {"8 slots to 12: 8 + 8", 8, 3, 12, 16, 12},
        {"no slots to 5: the grow length", 0, 0, 5, 8, 5},
        {"within the slots: no growth", 8, 3, 7, 8, 7},
        {"shorter: storage stays", 8, 6, 2, 8, 2},
        {"-1 empties and keeps the storage", 8, 3, -1, 8, 0},
    };
    for (const Case& c : cases) {
        EntityArray a(0, 8);
        a.setPhysicalLength(c.physical);
        FillTo(a, c.logical);
        a.setLogicalLength(c.n);
        EXPECT_EQ(a.physicalLength(), c.expectedPhysical) << c.name;
        EXPECT_EQ(a.length(), c.expectedLogical) << c.name;
        for (int i = 0; i < std::min(c.logical, c.expectedLogical); ++i)
            EXPECT_EQ(a[i], Fake(i)) << c.name << ", element " << i;
    }
}

TEST_F(GrowableArray, AppendGrowsToExactlyTheNewLength)
{
    EntityArray a(4, 8);
    FillTo(a, 3);
    EntityArray b(0, 8);
    for (int i = 0; i < 5; ++i)
        b.insertAt(i, Fake(100 + i));

    a.append(b);
    EXPECT_EQ(a.physicalLength(), 8);
    ASSERT_EQ(a.length(), 8);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(a[i], Fake(i));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(a[3 + i], Fake(100 + i));
    EXPECT_EQ(b.length(), 5) << "the source is unchanged";
}

TEST_F(GrowableArray, AppendOfAnEmptyArrayChangesNothing)
{
    EntityArray a(4, 8);
    FillTo(a, 4);
    AcDbEntity** const storage = a.asArrayPtr();
    a.append(EntityArray(0, 8));
    EXPECT_EQ(a.length(), 4);
    EXPECT_EQ(a.physicalLength(), 4);
    EXPECT_EQ(a.asArrayPtr(), storage);
}

TEST_F(GrowableArray, AppendOfItselfDoublesTheElements)
{
    EntityArray a(3, 8);
    FillTo(a, 3);
    a.append(a);
    ASSERT_EQ(a.length(), 6);
    EXPECT_EQ(a.physicalLength(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(a[i], Fake(i % 3)) << "element " << i;
}

TEST_F(GrowableArray, InsertAtMovesLaterElementsUp)
{
    EntityArray a(0, 8);
    FillTo(a, 3);
    a.insertAt(1, Fake(9));
    const std::vector<AcDbEntity*> expected = {Fake(0), Fake(9), Fake(1), Fake(2)};
    EXPECT_EQ(std::vector<AcDbEntity*>(a.begin(), a.end()), expected);
}

// The value is copied before the storage moves, so an element of the array itself can
// be inserted into a full array.
TEST_F(GrowableArray, InsertingItsOwnFirstElementIntoAFullArray)
{
    EntityArray a(0, 8);
    FillTo(a, 8);
    AcDbEntity** const before = a.asArrayPtr();
    a.insertAt(0, a[0]);
    ASSERT_NE(a.asArrayPtr(), before) << "the storage moved";
    ASSERT_EQ(a.length(), 9);
    EXPECT_EQ(a[0], Fake(0));
    EXPECT_EQ(a[1], Fake(0));
    for (int i = 2; i < 9; ++i)
        EXPECT_EQ(a[i], Fake(i - 1)) << "element " << i;
}

TEST_F(GrowableArray, SetPhysicalLengthCases)
{
    struct Case {
        const char* name;
        int n;
        int expectedPhysical;
        int expectedLogical;
        bool storageNull;
    };
    const Case cases[] = {
        {"longer keeps every element", 12, 12, 5, false},
        {"shorter cuts the logical length", 3, 3, 3, false},
        {"0 frees the storage", 0, 0, 0, true},
        {"negative counts as 0", -4, 0, 0, true},
    };
    for (const Case& c : cases) {
        EntityArray a(8, 8);
        FillTo(a, 5);
        a.setPhysicalLength(c.n);
        EXPECT_EQ(a.physicalLength(), c.expectedPhysical) << c.name;
        EXPECT_EQ(a.length(), c.expectedLogical) << c.name;
        EXPECT_EQ(a.asArrayPtr() == nullptr, c.storageNull) << c.name;
        for (int i = 0; i < c.expectedLogical; ++i)
            EXPECT_EQ(a[i], Fake(i)) << c.name << ", element " << i;
    }
}

TEST_F(GrowableArray, SetPhysicalLengthToTheSameLengthKeepsTheStorage)
{
    EntityArray a(8, 8);
    FillTo(a, 2);
    AcDbEntity** const before = a.asArrayPtr();
    a.setPhysicalLength(8);
    EXPECT_EQ(a.asArrayPtr(), before);
    EXPECT_EQ(a.length(), 2);
}

// A failed allocation used to free the old storage and cut both lengths to 0, losing
// every element; now the array keeps its storage, lengths and elements, and no
// operation leaves the logical length above the physical one.
TEST_F(GrowableArray, FailedAllocationKeepsStorageAndLengths)
{
    struct Case {
        const char* name;
        std::function<void(EntityArray&)> op;
    };
    EntityArray extra(0, 8);
    FillTo(extra, 6);
    EntityArray longer(0, 8);
    FillTo(longer, 10);
    const Case cases[] = {
        {"setPhysicalLength", [](EntityArray& a) { a.setPhysicalLength(32); }},
        {"insertAt on a full array", [](EntityArray& a) { a.insertAt(0, Fake(50)); }},
        {"append of one element", [](EntityArray& a) { EXPECT_EQ(a.append(Fake(50)), -1); }},
        {"setLogicalLength beyond the slots", [](EntityArray& a) { a.setLogicalLength(20); }},
        {"append of an array", [&extra](EntityArray& a) { a.append(extra); }},
        {"assignment from a longer array", [&longer](EntityArray& a) { a = longer; }},
    };
    for (const Case& c : cases) {
        EntityArray a(0, 8);
        FillTo(a, 8);
        AcDbEntity** const before = a.asArrayPtr();
        host::sim::failNext(host::sim::Fault::Alloc, 0);
        c.op(a);
        host::sim::clearFaults();
        EXPECT_EQ(a.asArrayPtr(), before) << c.name;
        EXPECT_EQ(a.physicalLength(), 8) << c.name;
        ASSERT_EQ(a.length(), 8) << c.name;
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(a[i], Fake(i)) << c.name << ", element " << i;
    }
}

TEST_F(GrowableArray, FailedAllocationInTheConstructorLeavesNoSlots)
{
    host::sim::failNext(host::sim::Fault::Alloc, 0);
    EntityArray a(16, 8);
    EXPECT_EQ(a.physicalLength(), 0);
    EXPECT_EQ(a.asArrayPtr(), nullptr);
    a.insertAt(0, Fake(1));
    EXPECT_EQ(a.physicalLength(), 8) << "it grows normally afterwards";
}

TEST_F(GrowableArray, DeleteAllUnregistersAndDeletesEveryElement)
{
    int deletions = 0;
    EntityArray a(0, 8);
    a.insertAt(0, QZ_TRACK(new CountedLine(&deletions)));
    a.insertAt(1, QZ_TRACK(new CountedLine(&deletions)));
    ASSERT_EQ(CQZMemoryManager::Instance()->LiveCount(), 2);
    a.deleteAll();
    EXPECT_EQ(deletions, 2);
    EXPECT_EQ(CQZMemoryManager::Instance()->LiveCount(), 0);
    EXPECT_EQ(CQZMemoryManager::Instance()->StrayRemovals(), 0);
    EXPECT_EQ(a.length(), 0);
    EXPECT_EQ(a.physicalLength(), 8) << "the slots stay allocated";
    EXPECT_NE(a.asArrayPtr(), nullptr);
}

TEST_F(GrowableArray, DeleteAllSkipsNullElementsAndDoesNothingOnAnEmptyArray)
{
    int deletions = 0;
    EntityArray a(0, 8);
    a.deleteAll();
    EXPECT_EQ(a.physicalLength(), 0);

    a.insertAt(0, nullptr);
    a.insertAt(1, QZ_TRACK(new CountedLine(&deletions)));
    a.deleteAll();
    EXPECT_EQ(deletions, 1);
    EXPECT_EQ(a.length(), 0);
}

TEST_F(GrowableArray, CopiesAreIndependent)
{
    HandleArray a(0, 8);
    for (int i = 1; i <= 3; ++i)
        a.insertAt(a.length(), AcDbHandle(i));

    HandleArray copy(a);
    copy.setAt(0, AcDbHandle(99));
    EXPECT_EQ(a[0], AcDbHandle(1));
    EXPECT_EQ(copy.length(), 3);
    EXPECT_EQ(copy.physicalLength(), a.physicalLength());

    HandleArray assigned(0, 8);
    assigned = a;
    a.setAt(1, AcDbHandle(77));
    ASSERT_EQ(assigned.length(), 3);
    EXPECT_EQ(assigned[1], AcDbHandle(2));
}

TEST_F(GrowableArray, HandleArraysAppendAndResize)
{
    HandleArray a(0, 8);
    HandleArray b(0, 8);
    b.setLogicalLength(2);
    b.setAt(0, AcDbHandle(0x1F)).setAt(1, AcDbHandle(0x20));
    a.append(b);
    a.append(b);
    ASSERT_EQ(a.length(), 4);
    EXPECT_EQ(a.physicalLength(), 4);
    EXPECT_EQ(a[3], AcDbHandle(0x20));
    a.setPhysicalLength(1);
    EXPECT_EQ(a.length(), 1);
    EXPECT_EQ(a[0], AcDbHandle(0x1F));
}

TEST_F(GrowableArray, RemovingElementsKeepsTheStorage)
{
    EntityArray a(0, 8);
    FillTo(a, 5);
    a.removeAt(1);
    EXPECT_EQ(std::vector<AcDbEntity*>(a.begin(), a.end()),
              (std::vector<AcDbEntity*>{Fake(0), Fake(2), Fake(3), Fake(4)}));
    a.removeLast();
    a.removeFirst();
    EXPECT_EQ(std::vector<AcDbEntity*>(a.begin(), a.end()), (std::vector<AcDbEntity*>{Fake(2), Fake(3)}));
    EXPECT_EQ(a.first(), Fake(2));
    EXPECT_EQ(a.last(), Fake(3));
    int at = -1;
    EXPECT_TRUE(a.find(Fake(3), at));
    EXPECT_EQ(at, 1);
    EXPECT_FALSE(a.contains(Fake(0)));
    a.removeAll();
    EXPECT_EQ(a.length(), 0);
    EXPECT_EQ(a.physicalLength(), 8);
}

TEST_F(GrowableArray, StorageGoesBackToTheHeap)
{
    const int before = host::sim::liveHeapBlocks();
    {
        EntityArray a(0, 8);
        FillTo(a, 100);
        EntityArray copy(a);
        EXPECT_EQ(host::sim::liveHeapBlocks(), before + 2);
    }
    EXPECT_EQ(host::sim::liveHeapBlocks(), before);
}

TEST_F(GrowableArray, ZeroGrowLengthStillMakesRoom)
{
    EntityArray a(0, 0);
    a.insertAt(0, Fake(1));
    EXPECT_EQ(a.length(), 1);
    EXPECT_EQ(a.physicalLength(), 1);
    a.insertAt(1, Fake(2));
    EXPECT_EQ(a.physicalLength(), 2);
}

TEST_F(GrowableArray, IndexOutsideTheElementsStopsTheProcess)
{
    EntityArray a(0, 8);
    FillTo(a, 2);
    EXPECT_DEATH(a.at(2), "index 2 out of range");
    EXPECT_DEATH(a.insertAt(3, Fake(0)), "index 3 out of range");
}
