// Resbuf nodes and chains: allocation, release by value kind, list building, the
// extended-data size measure and the live counts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "host/arx.h"
#include "host/rb/groupcode.h"
#include "host/sim/rb.h"
#include "host/sim/sim.h"

namespace {

using host::rb::ValueKind;

// Tests make chains with acutNewRb or acutBuildList, read them through the resval member that fits
// each node's code, and give them back with acutRelRb. The code in restype decides which member is
// valid and therefore what release has to free. Nodes, strings and chunks are counted for the
// whole process, so the fixture notes the counts at the start and compares them at the end: a test
// that does not release what it made fails in TearDown.
class Resbuf : public ::testing::Test {
protected:
    void SetUp() override
    {
        host::sim::resetSession();
        // Read after the reset, so the later comparison covers just what the test itself made.
        before_ = host::sim::rbLive();
    }
    void TearDown() override
    {
        host::sim::RbCounts after = host::sim::rbLive();
        EXPECT_EQ(before_.nodes, after.nodes) << "nodes leaked";
        EXPECT_EQ(before_.strings, after.strings) << "strings leaked";
        EXPECT_EQ(before_.chunks, after.chunks) << "chunks leaked";
    }
    host::sim::RbCounts before_;
};

TEST_F(Resbuf, NewNodeIsZeroedAndCounted)
{
    resbuf* rb = acutNewRb(1000);
    ASSERT_NE(nullptr, rb);
    EXPECT_EQ(1000, rb->restype);
    EXPECT_EQ(nullptr, rb->rbnext);
    EXPECT_EQ(nullptr, rb->resval.rstring);
    EXPECT_EQ(before_.nodes + 1, host::sim::rbLive().nodes);
    // Code 1000 holds a text, but the node starts with a null pointer; no string is counted until
    // one is allocated.
    EXPECT_EQ(before_.strings, host::sim::rbLive().strings);
    EXPECT_EQ(RTNORM, acutRelRb(rb));
}

TEST_F(Resbuf, InjectedAllocationFaultGivesNullAndLeavesNothing)
{
    // With 0 the very next allocation fails, which is the one in the call below.
    host::sim::failNext(host::sim::Fault::Alloc, 0);
    EXPECT_EQ(nullptr, acutNewRb(RTSHORT));
    resbuf* rb = acutNewRb(RTSHORT);  // the fault was used up
    ASSERT_NE(nullptr, rb);
    acutRelRb(rb);
}

TEST_F(Resbuf, ReleaseFreesTextsAndChunksByCodeOfEveryNode)
{
    // 1000 text, 1004 bytes malloc'd by the caller, 1070 short whose value bits must not
    // be taken for a pointer, 300 text, 310 binary, 330 entity name (no allocation).
    resbuf* a = acutNewRb(1000);
    // The node takes over this string: acutRelRb frees it, and the test must not.
    a->resval.rstring = acutNewString(L"abc");
    resbuf* b = acutNewRb(1004);
    b->resval.rbinary.clen = 3;
    // Memory straight from malloc, so the release of a 1004 node has to be one that matches
    // malloc.
    b->resval.rbinary.buf = static_cast<char*>(std::malloc(3));
    resbuf* c = acutNewRb(1070);
    c->resval.rint = 12345;
    resbuf* d = acutNewRb(300);
    d->resval.rstring = acutNewString(L"层");
    resbuf* e = acutNewRb(330);
    e->resval.rlname[0] = 0x1234;
    // acutNewRb leaves rbnext null, so linking a to e in turn is enough and e ends the chain.
    a->rbnext = b;
    b->rbnext = c;
    c->rbnext = d;
    d->rbnext = e;
    // Two strings, from the nodes with codes 1000 and 300; the other three hold no text.
    EXPECT_EQ(before_.strings + 2, host::sim::rbLive().strings);
    EXPECT_EQ(RTNORM, acutRelRb(a));  // the fixture checks nothing stays counted
}

TEST_F(Resbuf, ReleaseOfNullChainAndOfNullTextsIsHarmless)
{
    EXPECT_EQ(RTNORM, acutRelRb(nullptr));
    resbuf* a = acutNewRb(1000);   // text still null
    // The buffer pointer is null from the zeroed node, so release meets a 1004 node with nothing
    // to free.
    a->rbnext = acutNewRb(1004);   // no bytes yet
    EXPECT_EQ(RTNORM, acutRelRb(a));
}

TEST_F(Resbuf, NewStringCopiesAndDelStringClearsThePointer)
{
    const wchar_t src[] = L"第<0>个";
    ACHAR* s = acutNewString(src);
    ASSERT_NE(nullptr, s);
    EXPECT_NE(src, s);
    EXPECT_STREQ(src, s);
    EXPECT_EQ(nullptr, acutNewString(nullptr));
    // The function takes the pointer by reference, which lets it set the caller's variable to
    // null.
    acutDelString(s);
    EXPECT_EQ(nullptr, s);
}

TEST_F(Resbuf, BuildListTakesEachValueByItsKind)
{
    ads_point p = {1.0, 2.0, 3.0};
    // The 99.0 must not survive: RTPOINT is a 2D point, so the node gets Z = 0.0, whereas code 10
    // keeps its third coordinate.
    ads_point p2 = {4.0, 5.0, 99.0};
    ads_name name = {0x2A, 7};
    char bytes[] = {1, 2, 3};
    ads_binary bin = {3, bytes};
    // Arguments are read as a code followed by a value of the type that code calls for. The
    // compiler cannot check this, so 160 needs a 64-bit value and 1004 the address of an
    // ads_binary. RTLB and RTLE take no value; the argument after them is already the next code.
    resbuf* chain = acutBuildList(RTDXF0, L"LINE", 8, L"0", 10, p, RTPOINT, p2, 40, 2.5,
                                  70, 40000, 90, 70000, 1071, -7, 160, 1LL << 40, -1, name,
                                  1004, &bin, RTLB, RTSTR, L"x", RTLE, 0);
    ASSERT_NE(nullptr, chain);
    const resbuf* rb = chain;
    // Checks the current node without moving on; each line below advances rb itself. It returns
    // false only at the end of the chain, so that ASSERT_TRUE stops before a null node is read. A
    // wrong code is reported but does not stop the walk.
    auto next = [&rb](int code) {
        EXPECT_NE(nullptr, rb);
        if (!rb)
            return false;
        EXPECT_EQ(code, rb->restype);
        return true;
    };
    ASSERT_TRUE(next(RTDXF0)); EXPECT_STREQ(L"LINE", rb->resval.rstring); rb = rb->rbnext;
    ASSERT_TRUE(next(8)); EXPECT_STREQ(L"0", rb->resval.rstring); rb = rb->rbnext;
    ASSERT_TRUE(next(10)); EXPECT_EQ(3.0, rb->resval.rpoint[Z]); rb = rb->rbnext;
    ASSERT_TRUE(next(RTPOINT)); EXPECT_EQ(5.0, rb->resval.rpoint[Y]); EXPECT_EQ(0.0, rb->resval.rpoint[Z]); rb = rb->rbnext;
    ASSERT_TRUE(next(40)); EXPECT_EQ(2.5, rb->resval.rreal); rb = rb->rbnext;
    // A short keeps 16 bits and is signed: 40000 - 65536 = -25536.
    ASSERT_TRUE(next(70)); EXPECT_EQ(-25536, rb->resval.rint); rb = rb->rbnext;
    // Does not fit 16 bits, so it shows that code 90 is stored as a long.
    ASSERT_TRUE(next(90)); EXPECT_EQ(70000, rb->resval.rlong); rb = rb->rbnext;
    ASSERT_TRUE(next(1071)); EXPECT_EQ(-7, rb->resval.rlong); rb = rb->rbnext;
    ASSERT_TRUE(next(160)); EXPECT_EQ(1LL << 40, rb->resval.mnInt64); rb = rb->rbnext;
    ASSERT_TRUE(next(-1)); EXPECT_EQ(0x2A, rb->resval.rlname[0]); EXPECT_EQ(7, rb->resval.rlname[1]); rb = rb->rbnext;
    ASSERT_TRUE(next(1004)); ASSERT_EQ(3, rb->resval.rbinary.clen);
    // The node holds its own copy of the bytes; the caller's array stays the caller's and is not
    // freed with the chain.
    EXPECT_NE(bytes, rb->resval.rbinary.buf);
    EXPECT_EQ(0, std::memcmp(bytes, rb->resval.rbinary.buf, 3)); rb = rb->rbnext;
    ASSERT_TRUE(next(RTLB)); rb = rb->rbnext;
    ASSERT_TRUE(next(RTSTR)); EXPECT_STREQ(L"x", rb->resval.rstring); rb = rb->rbnext;
    ASSERT_TRUE(next(RTLE)); rb = rb->rbnext;
    EXPECT_EQ(nullptr, rb);
    // One chunk, for the 1004 node; the points and the entity name lie inside their nodes.
    EXPECT_EQ(before_.chunks + 1, host::sim::rbLive().chunks);
    acutRelRb(chain);
}

TEST_F(Resbuf, LongValuesStayThirtyTwoBits)
{
    // Matters where the compiler's own long has 64 bits: code that expects 32-bit wrap and layout
    // would break.
    static_assert(sizeof(resbuf{}.resval.rlong) == 4, "a long value of a node is 32 bits");
    // The smallest 32-bit value is written as a difference because 2147483648 does not fit an int
    // before the minus sign is applied.
    resbuf* rb = acutBuildList(RTLONG, static_cast<LONG>(-2147483647 - 1), 0);
    ASSERT_NE(nullptr, rb);
    EXPECT_EQ(-2147483647 - 1, rb->resval.rlong);
    acutRelRb(rb);
}

TEST_F(Resbuf, BuildListEndsAtZeroOrRtnone)
{
    // Either end code must give the same three nodes. The empty text is a value like any other and
    // does not end the list.
    for (int end : {0, RTNONE}) {
        resbuf* rb = acutBuildList(RTSTR, L"._pedit", RTREAL, 0.5, RTSTR, L"", end);
        ASSERT_NE(nullptr, rb) << end;
        int n = 0;
        for (const resbuf* p = rb; p; p = p->rbnext)
            ++n;
        EXPECT_EQ(n, 3) << end;
        acutRelRb(rb);
    }
}

TEST_F(Resbuf, BuildListRefusesBadArgumentsAndLeavesNothing)
{
    // The refusal comes after the node for "a" has been made, so the builder has to release that
    // node and its string; TearDown would count them otherwise.
    EXPECT_EQ(nullptr, acutBuildList(RTSTR, L"a", 1010, static_cast<const ads_real*>(nullptr), 0));
    EXPECT_EQ(nullptr, acutBuildList(RTSTR, L"a", 85, 0));  // 85 holds no value kind
    // A negative length is refused before any bytes are copied.
    ads_binary bad = {-1, nullptr};
    EXPECT_EQ(nullptr, acutBuildList(1004, &bad, 0));
    // An empty list is null as well, so a null result alone does not tell an empty list from a
    // refused one.
    EXPECT_EQ(nullptr, acutBuildList(0));
}

TEST_F(Resbuf, HeldChainIsNotCountedAsLiveAndIsReleasedAsUsual)
{
    resbuf* chain = acutBuildList(1000, L"kept", 1070, 1, 0);
    EXPECT_EQ(before_.nodes + 2, host::sim::rbLive().nodes);
    // Takes the chain out of the live counts while its nodes stay valid, for chains meant to
    // outlast the code that made them.
    host::rb::holdChain(chain);
    host::rb::holdChain(chain);  // twice changes nothing
    EXPECT_EQ(before_, host::sim::rbLive());
    acutRelRb(chain);
    // Releasing a held chain must not subtract it a second time, or the counts would drop below
    // the starting values.
    EXPECT_EQ(before_, host::sim::rbLive());
}

TEST_F(Resbuf, CopyChainCopiesTextsAndBytesAndRepairsDamagedRuns)
{
    char bytes[] = {9, 8};
    ads_binary bin = {2, bytes};
    resbuf* chain = acutBuildList(1000, L"a", 1004, &bin, 1004, &bin, 1040, 1.5, 0);
    // Only the length is damaged; the buffer pointer still owns its two bytes. The copy gets
    // length 0 and a null buffer, and the nodes after it are copied as usual.
    chain->rbnext->rbnext->resval.rbinary.clen = -4;  // damaged
    resbuf* copy = host::rb::copyChain(chain);
    ASSERT_NE(nullptr, copy);
    EXPECT_NE(chain->resval.rstring, copy->resval.rstring);
    EXPECT_STREQ(L"a", copy->resval.rstring);
    EXPECT_NE(chain->rbnext->resval.rbinary.buf, copy->rbnext->resval.rbinary.buf);
    EXPECT_EQ(2, copy->rbnext->resval.rbinary.clen);
    EXPECT_EQ(0, copy->rbnext->rbnext->resval.rbinary.clen);
    EXPECT_EQ(nullptr, copy->rbnext->rbnext->resval.rbinary.buf);
    EXPECT_EQ(1.5, copy->rbnext->rbnext->rbnext->resval.rreal);
    // Release has to free the buffer of the damaged node in spite of its negative length, which
    // the chunk count in TearDown confirms.
    acutRelRb(chain);
    acutRelRb(copy);
    EXPECT_EQ(nullptr, host::rb::copyChain(nullptr));
}

// One row of the mapping: a group code or value type and the kind of storage its value uses. Rows
// with ValueKind::None are codes that carry no value.
struct KindCase {
    const char* name;
    int code;
    ValueKind kind;
};

// No fixture is needed because no node is made. The meaning of a code does not settle its storage:
// handles are Text at 5, 105 and 1005 but Name at 330, 390 and 480, and -3 holds nothing while -4
// holds Text.
TEST(ResbufValueKind, GroupCodesAndValueTypesMapToTheirStorage)
{
    const KindCase cases[] = {
        {"entity type", 0, ValueKind::Text},        {"layer", 8, ValueKind::Text},
        {"point", 10, ValueKind::Point},            {"elevation", 38, ValueKind::Real},
        {"thickness", 39, ValueKind::Real},         {"radius", 40, ValueKind::Real},
        {"angle", 50, ValueKind::Real},             {"colour", 62, ValueKind::Short},
        {"flags", 70, ValueKind::Short},            {"long 90", 90, ValueKind::Long},
        {"subclass", 100, ValueKind::Text},         {"control string", 102, ValueKind::Text},
        {"handle 5", 5, ValueKind::Text},          {"handle 105", 105, ValueKind::Text},
        {"ucs origin", 110, ValueKind::Point},      {"real 140", 140, ValueKind::Real},
        {"int64 160", 160, ValueKind::Int64},       {"short 170", 170, ValueKind::Short},
        {"extrusion", 210, ValueKind::Point},       {"short 280", 280, ValueKind::Short},
        {"bool 290", 290, ValueKind::Short},        {"text 300", 300, ValueKind::Text},
        {"binary 310", 310, ValueKind::Binary},     {"soft pointer", 330, ValueKind::Name},
        {"hard owner", 360, ValueKind::Name},       {"line weight", 370, ValueKind::Short},
        {"hard pointer 390", 390, ValueKind::Name}, {"short 400", 400, ValueKind::Short},
        {"text 410", 410, ValueKind::Text},         {"true colour", 420, ValueKind::Long},
        {"colour name", 430, ValueKind::Text},      {"long 440", 440, ValueKind::Long},
        {"real 460", 460, ValueKind::Real},         {"text 470", 470, ValueKind::Text},
        {"handle 480", 480, ValueKind::Name},       {"comment", 999, ValueKind::Text},
        {"xdata string", 1000, ValueKind::Text},    {"app name", 1001, ValueKind::Text},
        {"brace", 1002, ValueKind::Text},           {"xdata layer", 1003, ValueKind::Text},
        {"xdata chunk", 1004, ValueKind::Binary},   {"xdata handle", 1005, ValueKind::Text},
        {"xdata point", 1010, ValueKind::Point},    {"xdata direction", 1013, ValueKind::Point},
        {"xdata real", 1040, ValueKind::Real},      {"xdata scale", 1042, ValueKind::Real},
        {"xdata short", 1070, ValueKind::Short},    {"xdata long", 1071, ValueKind::Long},
        {"unused 80", 80, ValueKind::None},         {"unused 1072", 1072, ValueKind::None},
        {"RTREAL", RTREAL, ValueKind::Real},        {"RTPOINT", RTPOINT, ValueKind::Point},
        {"RTSHORT", RTSHORT, ValueKind::Short},     {"RTANG", RTANG, ValueKind::Real},
        {"RTSTR", RTSTR, ValueKind::Text},          {"RTENAME", RTENAME, ValueKind::Name},
        {"RTPICKS", RTPICKS, ValueKind::Name},      {"RT3DPOINT", RT3DPOINT, ValueKind::Point},
        {"RTLONG", RTLONG, ValueKind::Long},        {"RTLB", RTLB, ValueKind::None},
        {"RTNIL", RTNIL, ValueKind::None},          {"RTDXF0", RTDXF0, ValueKind::Text},
        {"RTINT64", RTINT64, ValueKind::Int64},     {"entity name -1", -1, ValueKind::Name},
        {"start of xdata -3", -3, ValueKind::None}, {"operator -4", -4, ValueKind::Text},
    };
    for (const KindCase& c : cases)
        EXPECT_EQ(c.kind, host::rb::valueKind(c.code)) << c.name << " (" << c.code << ")";
}

// The row owns its chain until the loop has measured it and released it; size is the expected
// number of bytes.
struct SizeCase {
    const char* name;
    resbuf* chain;
    int size;
};

// Each node costs 2 bytes for its code plus its value. A text adds 2 bytes of length and 2 per
// character, so "abc" is 2 + 2 + 6 = 10; a chunk adds one length byte, so 10 bytes give 13; a
// point adds three 8-byte reals, giving 26. An application name counts 4 in total whatever its
// length, and a null text counts as an empty one.
TEST_F(Resbuf, XdataSizeCountsCodeAndValueOfEachNode)
{
    char bytes[10] = {};
    ads_binary bin = {10, bytes};
    ads_point p = {0, 0, 0};
    SizeCase cases[] = {
        {"null chain", nullptr, 0},
        {"app name", acutBuildList(1001, L"QZAPP", 0), 4},
        {"string of 3", acutBuildList(1000, L"abc", 0), 2 + 2 + 6},
        {"null string", acutBuildList(1000, static_cast<const ACHAR*>(nullptr), 0), 4},
        {"chunk of 10", acutBuildList(1004, &bin, 0), 2 + 11},
        {"point", acutBuildList(1010, p, 0), 26},
        {"real", acutBuildList(1040, 1.0, 0), 10},
        {"short", acutBuildList(1070, 1, 0), 4},
        {"long", acutBuildList(1071, 1, 0), 6},
        {"tagged real", acutBuildList(1001, L"A", 1070, 1, 1040, 2.5, 0), 4 + 4 + 10},
    };
    for (SizeCase& c : cases) {
        EXPECT_EQ(c.size, acdbXdSize(c.chain)) << c.name;
        // Released inside the loop so that no chain is left for TearDown; the null chain of the
        // first row is accepted.
        acutRelRb(c.chain);
    }
}

}  // namespace

// A regeneration answers RTNORM and is counted for the session; a new session starts at 0.
TEST(Regen, CountedPerSession)
{
    // This test runs outside the fixture, so it has to reset the session itself before it can
    // expect 0.
    host::sim::resetSession();
    EXPECT_EQ(host::sim::regenCount(), 0);
    EXPECT_EQ(ads_regen(), RTNORM);
    EXPECT_EQ(ads_regen(), RTNORM);
    EXPECT_EQ(host::sim::regenCount(), 2);
    host::sim::resetSession();
    EXPECT_EQ(host::sim::regenCount(), 0);
}
