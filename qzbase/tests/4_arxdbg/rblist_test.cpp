// ArxDbgRbList and the resbuf chain utilities: linking, unlinking, copies, value
// types and text forms.
#include <cstdlib>
#include <cstring>

#include <qzbase/arxdbg/ArxDbgRbList.h>
#include <qzbase/arxdbg/ArxDbgSymbolTable.h>
#include <qzbase/arxdbg/ArxDbgUtils.h>
#include <qzbase/frame/QzTrack.h>

#include "QzTestFixture.h"
#include "chain_text.h"

using namespace QzData;

namespace {

// Makes a single node that can be told apart by its number. Whoever receives it owns it: a list
// takes it over when it is added, otherwise the test releases it.
resbuf* Short(int v) { return acutBuildList(1070, v, 0); }

// The tests number their nodes, so an expected text such as "1070:1 1070:2" shows order and losses
// at once. They check last() beside the text because the list must keep its tail in step with the
// nodes, and a walk from the head would not reveal a wrong tail.
class RbList : public QzLibTest {};

TEST_F(RbList, AddHeadAndTailKeepHeadAndTailOfSingleNodes)
{
    ArxDbgRbList list;
    EXPECT_TRUE(list.isEmpty());
    list.addTail(Short(2));
    list.addHead(Short(1));
    list.addTail(Short(3));
    EXPECT_EQ("1070:1 1070:2 1070:3", ChainText(list.data()));
    // The tail must still be 3 after the mixed calls: adding at the head of a filled list must not
    // move it.
    EXPECT_EQ(3, list.last()->resval.rint);
    EXPECT_EQ(3, list.length());
}

TEST_F(RbList, AddingAChainOfSeveralNodesLinksItWholeAndMovesTheTailToItsEnd)
{
    ArxDbgRbList list(acutBuildList(1070, 5, 0));
    list.addTail(acutBuildList(1070, 6, 1070, 7, 0));
    EXPECT_EQ(7, list.last()->resval.rint);
    list.addHead(acutBuildList(1070, 3, 1070, 4, 0));
    EXPECT_EQ("1070:3 1070:4 1070:5 1070:6 1070:7", ChainText(list.data()));
    // If the tail had stayed at 6 when the chain 6, 7 was added, linking 8 behind it would cut off
    // node 7.
    list.addTail(Short(8));  // appended behind the real end, nothing lost
    EXPECT_EQ("1070:3 1070:4 1070:5 1070:6 1070:7 1070:8", ChainText(list.data()));

    ArxDbgRbList empty;
    // On an empty list, adding at the head has to set the tail too, and to the end of the chain
    // (2), not to its first node.
    empty.addHead(acutBuildList(1070, 1, 1070, 2, 0));
    EXPECT_EQ(2, empty.last()->resval.rint);
}

TEST_F(RbList, AppendMovesAllNodesAndEmptiesTheOther)
{
    ArxDbgRbList a(acutBuildList(1070, 1, 0));
    ArxDbgRbList b(acutBuildList(1070, 2, 1070, 3, 0));
    // The nodes change owner and are not copied, so b must give up both head and tail. Otherwise
    // both lists would release the same nodes.
    a.append(b);
    EXPECT_TRUE(b.isEmpty());
    EXPECT_EQ(nullptr, b.last());
    EXPECT_EQ("1070:1 1070:2 1070:3", ChainText(a.data()));
    EXPECT_EQ(3, a.last()->resval.rint);
    ArxDbgRbList empty;
    // Appending an empty list must leave the tail alone; the reverse case below has to take over
    // head and tail together.
    a.append(empty);
    EXPECT_EQ(3, a.length());
    empty.append(a);
    EXPECT_EQ(3, empty.length());
    EXPECT_TRUE(a.isEmpty());
}

TEST_F(RbList, AppendingAListToItselfMakesNoCycle)
{
    ArxDbgRbList a(acutBuildList(1070, 1, 1070, 2, 0));
    // Linking the tail to its own head would make a ring, and a walk along it, in length() or on
    // release, would not end.
    a.append(a);
    EXPECT_EQ(2, a.length());  // a cycle would never end here
    EXPECT_EQ(nullptr, a.last()->rbnext);
}

TEST_F(RbList, DetachOneNodeFromHeadMiddleAndTail)
{
    // Traced: 1 2 3 4 loses 2 from the middle, then 4 from the tail, which moves back to 3.
    // Removing the head then leaves only 3, and removing that empties the list. A detached node
    // belongs to the caller, while a removed one is released by the list.
    ArxDbgRbList list(acutBuildList(1070, 1, 1070, 2, 1070, 3, 1070, 4, 0));
    resbuf* second = list.data()->rbnext;
    resbuf* got = list.detach(second);
    ASSERT_EQ(second, got);
    // The detached node must not point into the list any more, because acutRelRb releases a whole
    // chain and would take the list's nodes 3 and 4 with it.
    EXPECT_EQ(nullptr, got->rbnext);
    acutRelRb(got);
    got = list.detachTail();
    EXPECT_EQ(4, got->resval.rint);
    acutRelRb(got);
    EXPECT_EQ(3, list.last()->resval.rint);
    list.removeHead();
    EXPECT_EQ("1070:3", ChainText(list.data()));
    list.removeTail();
    EXPECT_TRUE(list.isEmpty());
    EXPECT_EQ(nullptr, list.last());
}

TEST_F(RbList, DetachOfANodeNotInTheListChangesNothing)
{
    ArxDbgRbList list(acutBuildList(1070, 1, 1070, 2, 0));
    // The node belongs to no list. detach answers null for it and remove leaves it alone, so the
    // test must release it itself.
    resbuf* stranger = Short(9);
    EXPECT_EQ(nullptr, list.detach(stranger));
    EXPECT_EQ(nullptr, list.detach(nullptr));
    list.remove(stranger);  // not ours: not released either
    EXPECT_EQ("1070:1 1070:2", ChainText(list.data()));
    EXPECT_EQ(2, list.last()->resval.rint);
    acutRelRb(stranger);
    ArxDbgRbList empty;
    EXPECT_EQ(nullptr, empty.detachHead());
}

TEST_F(RbList, DetachARunCutsFirstThroughLast)
{
    ArxDbgRbList list(acutBuildList(1070, 1, 1070, 2, 1070, 3, 1070, 4, 0));
    resbuf* b = list.data()->rbnext;
    resbuf* c = b->rbnext;
    // Both ends belong to the run. The list closes the gap, so node 1 now points to 4, and the run
    // comes back as a chain of its own for the caller to release.
    resbuf* run = list.detach(b, c);
    EXPECT_EQ("1070:2 1070:3", ChainText(run));
    EXPECT_EQ("1070:1 1070:4", ChainText(list.data()));
    acutRelRb(run);
    // A run ending at the tail moves the tail back; the whole list empties it.
    run = list.detach(list.data()->rbnext, list.last());
    // The run ended at the tail, so the node before it becomes the new last one.
    EXPECT_EQ(1, list.last()->resval.rint);
    acutRelRb(run);
    run = list.detach(list.data(), list.last());
    EXPECT_TRUE(list.isEmpty());
    EXPECT_EQ(nullptr, list.last());
    acutRelRb(run);
}

TEST_F(RbList, DetachARunWhoseLastComesBeforeFirstChangesNothing)
{
    ArxDbgRbList list(acutBuildList(1070, 1, 1070, 2, 1070, 3, 0));
    resbuf* a = list.data();
    resbuf* c = a->rbnext->rbnext;
    // The last node has to be reachable from the first one. Counting back from 3 to 1 fails, as
    // does a last node from elsewhere, and the list is only cut once both ends are known to fit.
    EXPECT_EQ(nullptr, list.detach(c, a));
    EXPECT_EQ("1070:1 1070:2 1070:3", ChainText(list.data()));
    EXPECT_EQ(c, list.last());
    resbuf* stranger = Short(9);
    EXPECT_EQ(nullptr, list.detach(a, stranger));
    EXPECT_EQ(3, list.length());
    acutRelRb(stranger);
}

TEST_F(RbList, CopiesAreDeepAndIndependent)
{
    ArxDbgRbList a(acutBuildList(1000, L"abc", 1070, 1, 0));
    ArxDbgRbList b(a);
    EXPECT_EQ(ChainText(a.data()), ChainText(b.data()));
    // Equal text but different addresses: the copy has its own string, so either list can be
    // released first.
    EXPECT_NE(a.data()->resval.rstring, b.data()->resval.rstring);
    EXPECT_EQ(1, b.last()->resval.rint);
    ArxDbgRbList c(acutBuildList(1040, 1.0, 0));
    c = a;
    EXPECT_EQ("1000:abc 1070:1", ChainText(c.data()));
    const ArxDbgRbList& same = c;
    // Without a check for the same head, the assignment would release the chain it is about to
    // copy.
    c = same;  // the same head: nothing happens
    EXPECT_EQ(2, c.length());

    ArxDbgRbList* clone = a.clone();
    ASSERT_NE(nullptr, clone);
    EXPECT_EQ("1000:abc 1070:1", ChainText(clone->data()));
    EXPECT_EQ(1, clone->last()->resval.rint);
    // The clone belongs to the caller, who ends its tracking and then deletes it. An empty list
    // gives no clone but null, so callers have to check for that.
    QZ_UNTRACK(clone);
    delete clone;
    EXPECT_EQ(nullptr, ArxDbgRbList().clone());
}

TEST_F(RbList, OrphanAndAdoptHandOwnershipOver)
{
    ArxDbgRbList list(acutBuildList(1070, 1, 0));
    // After orphanData the list no longer releases the chain, so the test does that at the end.
    resbuf* chain = list.orphanData();
    EXPECT_TRUE(list.isEmpty());
    list.adoptData(acutBuildList(1070, 2, 1070, 3, 0));
    // adoptData has to walk the new chain to find its tail: 3, not the first node 2.
    EXPECT_EQ(3, list.last()->resval.rint);
    acutRelRb(chain);
}

TEST_F(RbList, CloneRbGivesEachCopyItsOwnTextAndBytes)
{
    char bytes[] = {1, 2, 3};
    ads_binary bin = {3, bytes};
    resbuf* chunk = acutBuildList(1004, &bin, 0);
    resbuf* copy = ArxDbgRbList::cloneRb(chunk);
    ASSERT_NE(nullptr, copy);
    EXPECT_NE(chunk->resval.rbinary.buf, copy->resval.rbinary.buf);
    // The original is released before the copy is compared, so a shared buffer would already be
    // gone.
    acutRelRb(chunk);
    EXPECT_EQ(0, std::memcmp(bytes, copy->resval.rbinary.buf, 3));
    acutRelRb(copy);

    // Codes the text rule counts as text beyond the extended-data ones (a colour name).
    resbuf* name = acutBuildList(430, L"RED", 0);
    copy = ArxDbgRbList::cloneRb(name);
    EXPECT_NE(name->resval.rstring, copy->resval.rstring);
    acutRelRb(name);
    acutRelRb(copy);
    EXPECT_EQ(nullptr, ArxDbgRbList::cloneRb(nullptr));
}

TEST_F(RbList, DamagedNodesFromAStoredChainCopySafely)
{
    // A text node without a value holds a null string. The copy keeps it null, and printing shows
    // (NULL).
    resbuf* nullText = acutNewRb(1000);
    resbuf* badChunk = acutNewRb(1004);
    // The length is negative although there is a buffer. A copy that trusted it would ask for a
    // wrong amount of memory, so both copy functions give length 0, and cloneRb a null buffer.
    badChunk->resval.rbinary.clen = -5;
    badChunk->resval.rbinary.buf = static_cast<char*>(std::malloc(4));
    nullText->rbnext = badChunk;
    resbuf* copy = DuplicateResbufChain(nullText);
    EXPECT_EQ("1000:(null) 1004:#0", ChainText(copy));
    resbuf* clone = ArxDbgRbList::cloneRb(badChunk);
    EXPECT_EQ(0, clone->resval.rbinary.clen);
    EXPECT_EQ(nullptr, clone->resval.rbinary.buf);
    acutRelRb(clone);
    acutRelRb(copy);

    host::sim::clearShown();
    PrintResbufChain(nullText);
    EXPECT_EQ(L"\n(1000 . (NULL))\n(1004 . Binary Chunk: \"\")", host::sim::commandLine());
    acutRelRb(nullText);
}

struct TypeCase {
    const char* name;
    int code;
    int type;
};

TEST(RbUtils, GroupCodesMapToResultTypes)
{
    // Many rows sit on the edges of code ranges: 17 is still a point and 18 has no type, 59 is a
    // real and 60 a short. Codes that are already result types, such as 5005 and 5016, and the
    // negative ones listed map to themselves.
    const TypeCase cases[] = {
        {"text 0", 0, 5005},         {"text 9", 9, 5005},        {"point 10", 10, 5009},
        {"point 17", 17, 5009},      {"none 18", 18, 5000},      {"real 38", 38, 5001},
        {"real 59", 59, 5001},       {"short 60", 60, 5003},     {"short 79", 79, 5003},
        {"none 80", 80, 5000},       {"long 90", 90, 5010},      {"text 100", 100, 5005},
        {"text 102", 102, 5005},     {"none 103", 103, 5000},    {"text 105", 105, 5005},
        {"point 110", 110, 5009},    {"real 140", 140, 5001},    {"short 170", 170, 5003},
        {"point 210", 210, 5009},    {"short 270", 270, 5003},   {"short 299", 299, 5003},
        {"text 300", 300, 5005},     {"chunk 310", 310, 1004},   {"name 320", 320, 5006},
        {"name 369", 369, 5006},     {"short 370", 370, 5003},   {"name 390", 390, 5006},
        {"short 400", 400, 5003},    {"text 410", 410, 5005},    {"none 420", 420, 5000},
        {"comment 999", 999, 5005},  {"xdata 1000", 1000, 5005}, {"chunk 1004", 1004, 1004},
        {"handle 1005", 1005, 5005}, {"point 1010", 1010, 5009}, {"dir 1013", 1013, 5009},
        {"none 1014", 1014, 5000},   {"real 1040", 1040, 5001},  {"short 1070", 1070, 5003},
        {"long 1071", 1071, 5010},   {"none 1072", 1072, 5000},  {"RTSTR", 5005, 5005},
        {"RTLB", 5016, 5016},        {"minus 1", -1, -1},        {"minus 3", -3, -3},
    };
    for (const TypeCase& c : cases)
        EXPECT_EQ(c.type, DxfCodeToDataType(c.code)) << c.name;
}

// Every code whose node is copied must be copied as the host stores (and releases) it,
// or a copy would read a pointer from a number or share a buffer.
TEST(RbUtils, CopyRuleAgreesWithTheHostReleaseRuleForEveryCode)
{
    using K = host::rb::ValueKind;
    // A node keeps its code in a signed 16-bit number, so the loop runs through each value a node
    // can hold.
    for (int code = -32768; code <= 32767; ++code) {
        K host = host::rb::valueKind(code);
        // The switch is on the type the library derives, while the comparison is with the host's
        // rule for the raw code. A new range in DxfCodeToDataType is thus covered without a change
        // here.
        switch (DxfCodeToDataType(code)) {
        case RTSTR: case -4: EXPECT_EQ(K::Text, host) << code; break;
        case 1004: EXPECT_EQ(K::Binary, host) << code; break;
        case RTSHORT: EXPECT_EQ(K::Short, host) << code; break;
        case RTREAL: EXPECT_EQ(K::Real, host) << code; break;
        case RTLONG: EXPECT_EQ(K::Long, host) << code; break;
        case RT3DPOINT: case RTPOINT: EXPECT_EQ(K::Point, host) << code; break;
        case RTENAME: case RTPICKS: case -1: case -2: EXPECT_EQ(K::Name, host) << code; break;
        // Types without a copied value are left out of copies, so there is nothing for the two
        // rules to disagree on.
        default: break;  // not copied
        }
    }
}

TEST_F(RbList, DuplicateLeavesOutNodesWithoutACopiedValue)
{
    resbuf* chain = acutBuildList(1070, 1, RTLB, 1000, L"a", RTLE, 0);
    resbuf* copy = DuplicateResbufChain(chain);
    // The list markers RTLB and RTLE carry no value and are dropped: four nodes become two. A
    // duplicate therefore loses the nesting of the original.
    EXPECT_EQ("1070:1 1000:a", ChainText(copy));
    acutRelRb(copy);
    EXPECT_EQ(nullptr, DuplicateResbufChain(nullptr));
    acutRelRb(chain);
}

TEST_F(RbList, DuplicateRangeCopiesFirstThroughLast)
{
    resbuf* chain = acutBuildList(1070, 1, 1070, 2, 1070, 3, 1070, 4, 0);
    resbuf* b = chain->rbnext;
    resbuf* c = b->rbnext;
    resbuf* d = c->rbnext;
    // Both ends are included. If last is not met on the way from first, the copy runs to the end
    // of the chain: from 3 with last 2 it gives 3 and 4. This differs from detach, which refuses
    // such a range. A null end gives an empty result.
    struct Case {
        const char* name;
        const resbuf* first;
        const resbuf* last;
        std::string expected;
    } cases[] = {
        {"middle run", b, c, "1070:2 1070:3"},
        {"to the last node", b, d, "1070:2 1070:3 1070:4"},
        {"one node", c, c, "1070:3"},
        {"last before first runs to the end", c, b, "1070:3 1070:4"},
        {"null last", b, nullptr, ""},
        {"null first", nullptr, c, ""},
    };
    for (const Case& k : cases) {
        resbuf* copy = DuplicateResbufRange(k.first, k.last);
        EXPECT_EQ(k.expected, ChainText(copy)) << k.name;
        acutRelRb(copy);
    }
    EXPECT_EQ(d, TailOfResbufChain(chain));
    EXPECT_EQ(nullptr, TailOfResbufChain(nullptr));
    acutRelRb(chain);
}

TEST_F(RbList, PointArrayBecomesOnePointNodePerPoint)
{
    AcGePoint3dArray pts;
    pts.append(AcGePoint3d(1, 2, 3));
    pts.append(AcGePoint3d(4, 5, 6));
    resbuf* chain = PointArrayToResbufChain(pts);
    // 5009 is the result type for a 3D point, so the nodes carry result types and not DXF group
    // codes.
    EXPECT_EQ("5009:(1,2,3) 5009:(4,5,6)", ChainText(chain));
    acutRelRb(chain);
    // The second node cannot be allocated: the first is released, the answer is null.
    host::sim::failNext(host::sim::Fault::Alloc, 0, 1, 1);
    // The answer is all or nothing: a caller does not receive a shortened chain and has nothing to
    // release.
    EXPECT_EQ(nullptr, PointArrayToResbufChain(pts));
}

struct TextCase {
    const char* name;
    // The row's node is built with the table and released in the loop right after its check.
    resbuf* node;
    const wchar_t* value;
};

TEST_F(RbList, NodesPrintAsCodeAndValueText)
{
    // Names print in lower-case hex, padded to eight places after one blank, so 0x1A2B appears as
    // five blanks and 1a2b.
    ads_name ename = {0x1A2B, 0};
    // One point serves two rows: code 1010 prints three coordinates, RTPOINT only the first two.
    ads_point p = {1.5, 2, 3};
    unsigned char raw[] = {0x00, 0xAB, 0x7F};
    ads_binary bin = {3, reinterpret_cast<char*>(raw)};
    TextCase cases[] = {
        {"short", acutBuildList(1070, 5, 0), L"5"},
        {"real", acutBuildList(1040, 2.5, 0), L"2.5"},
        {"long", acutBuildList(1071, -70000, 0), L"-70000"},
        {"text", acutBuildList(1000, L"abc", 0), L"\"abc\""},
        {"point", acutBuildList(1010, p, 0), L"(1.5, 2, 3)"},
        {"2d point", acutBuildList(RTPOINT, p, 0), L"(1.5, 2)"},
        {"soft pointer", acutBuildList(330, ename, 0), L"<Soft Pointer:     1a2b>"},
        {"hard pointer", acutBuildList(340, ename, 0), L"<Hard Pointer:     1a2b>"},
        {"soft owner", acutBuildList(350, ename, 0), L"<Soft Ownership:     1a2b>"},
        {"hard owner", acutBuildList(360, ename, 0), L"<Hard Ownership:     1a2b>"},
        {"hard pointer 390", acutBuildList(390, ename, 0), L"<Hard Pointer:     1a2b>"},
        {"entity name", acutBuildList(-1, ename, 0), L"<Entity Name:     1a2b>"},
        {"selection set", acutBuildList(RTPICKS, ename, 0), L"<Selection Set:     1a2b>"},
        {"entity ref", acutBuildList(-2, ename, 0), L"<Entity Name Reference:     1a2b>"},
        {"chunk", acutBuildList(1004, &bin, 0), L"Binary Chunk: \"00AB7F\""},
        {"list begin", acutBuildList(RTLB, 0), L"List Begin"},
        {"list end", acutBuildList(RTLE, 0), L"List End"},
        {"nil", acutBuildList(RTNIL, 0), L"NIL"},
        {"true", acutBuildList(RTT, 0), L"T"},
        {"start of xdata", acutBuildList(-3, 0), L"Start of Xdata"},
        {"operator", acutBuildList(-4, L"<OR", 0), L"Conditional Operator: \"<OR\""},
        {"unknown", acutBuildList(85, 0), L"*Unknown*"},  // not buildable: stays null
    };
    // Index 21 is the last row, "unknown", whose node acutBuildList cannot make. A row inserted
    // before it shifts this index, and the null check in the loop would then stop the test.
    cases[21].node = acutNewRb(85);
    for (TextCase& c : cases) {
        ASSERT_NE(nullptr, c.node) << c.name;
        CString code, value;
        ResbufToText(c.node, code, value);
        EXPECT_EQ(std::wstring(c.value), value.str()) << c.name;
        acutRelRb(c.node);
    }
    resbuf* rb = acutNewRb(-6);
    CString code, value;
    ResbufToText(rb, code, value);
    EXPECT_EQ(L"-6", code.str());
    EXPECT_EQ(L"Extension Dictionary", value.str());
    // The code can be changed in place because neither -6 nor -5 carries a value that would have
    // to be released.
    rb->restype = -5;
    ResbufToText(rb, code, value);
    EXPECT_EQ(L"Persistent Reactors", value.str());
    acutRelRb(rb);
}

TEST_F(RbList, PrintWritesOneLinePerNode)
{
    resbuf* chain = acutBuildList(1070, 5, 1000, L"abc", 0);
    host::sim::clearShown();
    PrintResbufChain(chain);
    // The line break comes before each node and not after it, so the output ends with the closing
    // bracket.
    EXPECT_EQ(L"\n(1070 . 5)\n(1000 . \"abc\")", host::sim::commandLine());
    acutRelRb(chain);
}

TEST(RbUtils, BytesPrintAsUpperCaseHexPairs)
{
    const unsigned char bytes[] = {0x0F, 0xA0, 0xFF};
    CString text = L"old";
    // The old text is replaced, and small bytes keep their leading zero: 0x0F gives 0F. A negative
    // length or a null pointer gives empty text.
    EXPECT_STREQ(L"0FA0FF", BytesToHexString(bytes, 3, text));
    EXPECT_STREQ(L"", BytesToHexString(bytes, -1, text));
    EXPECT_STREQ(L"", BytesToHexString(nullptr, 3, text));
}

TEST_F(RbList, SymbolTablesOpenByRecordClass)
{
    // The table is chosen by the class of its records, not by its own class. It comes back open,
    // and the caller has to close it.
    AcDbSymbolTable* layers = OpenSymbolTable(AcDbLayerTableRecord::desc(), AcDb::kForRead, Db());
    ASSERT_NE(nullptr, layers);
    EXPECT_NE(nullptr, AcDbLayerTable::cast(layers));
    layers->close();
    EXPECT_TRUE(SymbolTableHasRecord(AcDbLayerTableRecord::desc(), L"0", Db()));
    EXPECT_FALSE(SymbolTableHasRecord(AcDbLayerTableRecord::desc(), L"NoSuchLayer", Db()));
    // Record names are matched without regard to case, so "acad" finds the application ACAD.
    EXPECT_TRUE(SymbolTableHasRecord(AcDbRegAppTableRecord::desc(), L"acad", Db()));

    host::sim::clearShown();
    // AcDbLine is not a symbol table record, so there is no table to open: the answer is null and
    // the error goes to the command line.
    EXPECT_EQ(nullptr, OpenSymbolTable(AcDbLine::desc(), AcDb::kForRead, Db()));
    EXPECT_EQ(L"\nARX ERROR: eInvalidInput", host::sim::commandLine());
    EXPECT_FALSE(SymbolTableHasRecord(AcDbLine::desc(), L"0", Db()));
}

TEST_F(RbList, ArxErrorPrintsTheStatusTextAndNothingForOk)
{
    host::sim::clearShown();
    PrintArxError(Acad::eOk);
    // eOk prints nothing, so callers can pass on a status without testing it first.
    EXPECT_TRUE(host::sim::commandLine().empty());
    PrintArxError(Acad::eRegappIdNotFound);
    EXPECT_EQ(L"\nARX ERROR: eRegappIdNotFound", host::sim::commandLine());
    EXPECT_STREQ(L"eXdataSizeExceeded", ArxErrorText(Acad::eXdataSizeExceeded));
}

}  // namespace
