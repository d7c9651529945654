// ArxDbgXdataList and ArxDbgXdataListIterator: typed appends, value ranges, chunk sizes,
// where reading stops, writes in place and the layer check.
#include <cstring>

#include <qzbase/arxdbg/ArxDbgXdataList.h>

#include "QzTestFixture.h"
#include "chain_text.h"

using namespace QzData;

namespace {

// Builds small chains through the append calls and checks them either as one line of text from
// ChainText or by walking them with an iterator made on the list. A get or set acts on the current
// node only when the kinds match, and moves on only when it succeeds, so reads have to follow the
// order of the appends. Several tests rely on this: a call that works right after a refused one
// proves that the refusal did not move the iterator. Output variables are preloaded with values no
// node holds, so that a missing or unwanted write shows up.
class XdataList : public QzLibTest {};

TEST_F(XdataList, AppendsAddOneNodeOfTheirCodeEach)
{
    ArxDbgXdataList list;
    list.appendInteger(7);
    list.appendLong(-70000);
    list.appendReal(1.5);
    list.appendDistance(2.5);
    list.appendScale(3.5);
    list.appendString(L"s");
    list.appendLayer(L"0");
    list.appendHandle(AcDbHandle(0x2AF));
    list.appendPoint(AcGePoint3d(1, 2, 3));
    list.appendPosition(AcGePoint3d(4, 5, 6));
    list.appendDisplacement(AcGePoint3d(7, 8, 9));
    list.appendDirection(AcGeVector3d(0, 0, 1));
    EXPECT_EQ("1070:7 1071:-70000 1040:1.5 1041:2.5 1042:3.5 1000:s 1003:0 1005:2AF "
              "1010:(1,2,3) 1011:(4,5,6) 1012:(7,8,9) 1013:(0,0,1)",
              ChainText(list.data()));
}

struct IntCase {
    const char* name;
    int stored;
    int read;
};

TEST_F(XdataList, IntegersKeepTheirLowSixteenBitsAndReadBackSignExtended)
{
    // The value is cut to 16 bits and read back as signed: 40000 - 65536 = -25536, while 65536 has
    // no bits left in the low half and reads as 0.
    const IntCase cases[] = {
        {"40000 wraps", 40000, -25536}, {"negative", -5, -5}, {"largest", 32767, 32767},
        {"smallest", -32768, -32768},   {"65536 is 0", 65536, 0},
    };
    for (const IntCase& c : cases) {
        ArxDbgXdataList list;
        list.appendInteger(c.stored);
        ArxDbgXdataListIterator it(list);
        // 12345 is not among the expected values, so a getter that returned true without writing
        // would fail the comparison below.
        int v = 12345;
        EXPECT_TRUE(it.getInteger(v)) << c.name;
        EXPECT_EQ(c.read, v) << c.name;
    }
}

TEST_F(XdataList, LongsAreThirtyTwoBits)
{
    ArxDbgXdataList list;
    // Written as a subtraction because 2147483648 does not fit an int; negating that literal would
    // work on a wider or unsigned type.
    list.appendLong(-2147483647 - 1);
    list.appendLong(2147483647);
    ArxDbgXdataListIterator it(list);
    LONG a = 0, b = 0;
    ASSERT_TRUE(it.getLong(a));
    ASSERT_TRUE(it.getLong(b));
    EXPECT_EQ(-2147483647 - 1, a);
    EXPECT_EQ(2147483647, b);
    // The two values above are the ends of the range only while LONG is 32 bits, so a platform
    // with another width stops at compile time.
    static_assert(sizeof(LONG) == 4, "LONG is 32 bits");
}

TEST_F(XdataList, BinaryChunksTakeOneTo250Bytes)
{
    // One byte more than the longest accepted chunk, so the refused length of 251 still describes
    // real memory.
    unsigned char bytes[251];
    for (int i = 0; i < 251; ++i)
        bytes[i] = static_cast<unsigned char>(i);
    struct Case {
        const char* name;
        const void* bytes;
        int length;
        bool appended;
    } cases[] = {
        {"empty", bytes, 0, false}, {"one", bytes, 1, true},        {"full", bytes, 250, true},
        {"too long", bytes, 251, false}, {"negative", bytes, -1, false}, {"no bytes", nullptr, 5, false},
    };
    for (const Case& c : cases) {
        ArxDbgXdataList list;
        list.appendBinaryChunk(c.bytes, c.length);
        EXPECT_EQ(c.appended, list.data() != nullptr) << c.name;
        // A refused chunk adds no node, so there is nothing to iterate over.
        if (!list.data())
            continue;
        ArxDbgXdataListIterator it(list);
        void* got = nullptr;
        int length = 0;
        ASSERT_TRUE(it.getBinaryChunk(got, length)) << c.name;
        EXPECT_EQ(c.length, length) << c.name;
        EXPECT_NE(c.bytes, got) << c.name << ": a copy, not the caller's bytes";
        EXPECT_EQ(0, std::memcmp(c.bytes, got, static_cast<size_t>(length))) << c.name;
    }
}

TEST_F(XdataList, ReadingStopsAtTheFirstNodeOfAnotherKind)
{
    ArxDbgXdataList list;
    list.appendString(L"a");
    list.appendString(L"b");
    list.appendReal(2.5);
    ArxDbgXdataListIterator it(list);
    CString s;
    EXPECT_TRUE(it.getString(s));
    EXPECT_EQ(L"a", s.str());
    EXPECT_TRUE(it.getString(s));
    EXPECT_EQ(L"b", s.str());
    // The current node is now the real. The refused getString must neither touch s nor step past
    // that node, or the getReal that follows would miss 2.5.
    s = L"sentinel";
    EXPECT_FALSE(it.getString(s));
    EXPECT_EQ(L"sentinel", s.str());
    double d = 0;
    EXPECT_TRUE(it.getReal(d));
    EXPECT_EQ(2.5, d);
    EXPECT_FALSE(it.getReal(d));  // at the end
    // After the last node, reads fail until start() goes back to the first one.
    it.start();
    EXPECT_TRUE(it.getString(s));
    EXPECT_EQ(L"a", s.str());
}

TEST_F(XdataList, IteratorMadeOnAnEmptyListNeverSeesLaterValues)
{
    ArxDbgXdataList list;
    // The iterator takes the head of the chain when it is made, here null. Even start() returns to
    // that null head, so an iterator has to be made after the first append.
    ArxDbgXdataListIterator it(list);
    list.appendInteger(1);
    int v = -1;
    EXPECT_FALSE(it.getInteger(v));
    it.start();
    EXPECT_FALSE(it.getInteger(v));
    EXPECT_EQ(-1, v);
}

TEST_F(XdataList, SettersOverwriteInPlaceAndMoveOn)
{
    ArxDbgXdataList list;
    list.appendInteger(1);
    list.appendLong(2);
    list.appendHandle(AcDbHandle(0x10));
    list.appendDirection(AcGeVector3d(1, 0, 0));
    list.appendString(L"old");
    ArxDbgXdataListIterator it(list);
    EXPECT_FALSE(it.setLong(5));  // a 1070 node is current: nothing changes
    // Cut to 16 bits like an append: 70000 - 65536 = 4464, the value in the text below.
    EXPECT_TRUE(it.setInteger(70000));
    EXPECT_TRUE(it.setLong(-9));
    EXPECT_TRUE(it.setHandle(AcDbHandle(0xABC)));
    EXPECT_TRUE(it.setDirection(AcGeVector3d(0, 1, 0)));
    EXPECT_TRUE(it.setString(L"new"));
    EXPECT_EQ("1070:4464 1071:-9 1005:ABC 1013:(0,1,0) 1000:new", ChainText(list.data()));

    // The five setters left the iterator past the last node, so it must be rewound before the
    // values can be read.
    it.start();
    int i = 0;
    LONG l = 0;
    AcDbHandle h;
    AcGeVector3d dir;
    EXPECT_TRUE(it.getInteger(i));
    EXPECT_TRUE(it.getLong(l));
    EXPECT_TRUE(it.getHandle(h));
    EXPECT_EQ(AcDbHandle(0xABC), h);
    EXPECT_TRUE(it.getDirection(dir));
    EXPECT_EQ(1.0, dir.y);
}

TEST_F(XdataList, SetBinaryChunkReplacesTheBytesOnlyForAValidLength)
{
    const char first[] = "abc";
    const char second[] = "wxyz";
    ArxDbgXdataList list;
    list.appendBinaryChunk(first, 3);
    ArxDbgXdataListIterator it(list);
    // The length has to be refused before bytes are copied, since second holds only five.
    EXPECT_FALSE(it.setBinaryChunk(second, 251));
    EXPECT_FALSE(it.setBinaryChunk(second, 0));
    // Both refusals kept the old three bytes and the old position, so the valid call below still
    // finds the same node.
    EXPECT_EQ(3, list.data()->resval.rbinary.clen);
    EXPECT_TRUE(it.setBinaryChunk(second, 4));
    EXPECT_EQ(4, list.data()->resval.rbinary.clen);
    EXPECT_EQ(0, std::memcmp(second, list.data()->resval.rbinary.buf, 4));
}

TEST_F(XdataList, LayersAreCheckedAgainstTheWorkingDatabase)
{
    ArxDbgXdataList list;
    // The message is compared with the whole command line text, so output from before has to go
    // first.
    host::sim::clearShown();
    list.appendLayer(L"NoSuchLayer");
    EXPECT_EQ(nullptr, list.data());
    EXPECT_EQ(L"\nERROR: could not append layer NoSuchLayer in Xdata", host::sim::commandLine());

    // Layer 0 exists in every drawing, so this append passes the check without setup.
    list.appendLayer(L"0");
    list.appendInteger(1);
    ArxDbgXdataListIterator it(list);
    host::sim::clearShown();
    EXPECT_FALSE(it.setLayer(L"NoSuchLayer"));
    EXPECT_EQ(L"\nERROR: could not set layer NoSuchLayer in Xdata", host::sim::commandLine());
    EXPECT_TRUE(it.setLayer(L"0"));  // the iterator had not moved
    // Reading the integer shows that the accepted setLayer, unlike the refused one, moved on by
    // one node.
    int v = 0;
    EXPECT_TRUE(it.getInteger(v));
}

TEST_F(XdataList, NullTextReadsAsEmpty)
{
    ArxDbgXdataList list;
    // Null text still adds a node: the getter returns true and replaces the sentinel with an empty
    // string.
    list.appendString(nullptr);
    ArxDbgXdataListIterator it(list);
    CString s = L"sentinel";
    EXPECT_TRUE(it.getString(s));
    EXPECT_TRUE(s.IsEmpty());
}

}  // namespace
