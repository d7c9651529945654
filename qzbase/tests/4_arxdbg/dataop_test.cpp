// Data records by data sort: typed values and arrays by tag, written to objects as the
// data sort's extended data and read back; the CQzData facade and the free functions.
#include <qzbase/arxdbg/CDataOP.h>

#include "storage_fixture.h"

using namespace QZData_Im;

namespace {

using DataOP = StorageTest;

// Checks that values set by tag in a CDataOP reach an object as extended data and return unchanged
// in a second record. SetDataToObj and GetDataFromObj are the bridge between the record in memory
// and the drawing; the setters and getters touch only the record. The other tests cover what
// happens when the data sort, the object, the handle or the data is lacking, and which failures
// keep the values in memory. The facade tested last answers every store and read with failure.
TEST_F(DataOP, ValuesGoToTheObjectAndComeBack)
{
    const AcDbObjectId other = AddLine(db_);
    {
        // The record ends with this block, so whatever is read later must come from the line.
        CDataOP rec(L"QZ_SORT", db_);
        rec.SetInt(1, 7);
        rec.SetDouble(2, 2.5);
        rec.SetStr(3, L"管线");
        rec.SetPt3d(4, AcGePoint3d(1, 2, 3));
        EXPECT_TRUE(rec.SetObjId(5, other));
        AcDbObjectIdArray ids;
        ids.append(other);
        ids.append(line_);
        EXPECT_TRUE(rec.SetObjIdArr(6, ids));
        EXPECT_TRUE(rec.SetDoubleArray(7, AcArray<double>{0.5, 1.5}));
        EXPECT_EQ(Acad::eOk, rec.SetDataToObj(line_));
    }
    // Answers 1 only for the line that was written; an object without data and a null id both give
    // 0.
    EXPECT_EQ(1, IsThat(line_, L"QZ_SORT"));
    EXPECT_EQ(0, IsThat(other, L"QZ_SORT"));
    EXPECT_EQ(0, IsThat(AcDbObjectId(), L"QZ_SORT"));

    CDataOP back(L"QZ_SORT", db_);
    ASSERT_EQ(1, back.GetDataFromObj(line_));
    int i = 0;
    double d = 0;
    CString s;
    AcGePoint3d p;
    AcDbObjectId id;
    EXPECT_TRUE(back.GetInt(1, i));
    EXPECT_EQ(7, i);
    EXPECT_TRUE(back.GetDouble(2, d));
    EXPECT_EQ(2.5, d);
    EXPECT_TRUE(back.GetStr(3, s));
    EXPECT_EQ(CString(L"管线"), s);
    EXPECT_TRUE(back.GetPt3d(4, p));
    EXPECT_EQ(AcGePoint3d(1, 2, 3), p);
    EXPECT_TRUE(back.GetObjId(5, id));
    EXPECT_EQ(other, id);
    AcDbObjectIdArray ids;
    EXPECT_TRUE(back.GetObjIdArr(6, ids));
    ASSERT_EQ(2, ids.length());
    // Arrays keep their order: line_ was appended second, so it returns at index 1.
    EXPECT_EQ(line_, ids[1]);
    AcArray<double> ds;
    EXPECT_TRUE(back.GetDoubleArray(7, ds));
    EXPECT_EQ(2, ds.length());
}

TEST_F(DataOP, ARecordWithoutDataSortCannotBeWrittenOrRead)
{
    CDataOP rec(L"", db_);
    // SetDataSort answers 0 here, and the record then works in memory only: SetInt is accepted,
    // but writing gives kQzDataFailed and reading gives 0.
    EXPECT_EQ(0, rec.SetDataSort(L"", db_));
    rec.SetInt(1, 1);
    EXPECT_EQ(QzData::kQzDataFailed, rec.SetDataToObj(line_));
    // The cast selects the overload for an open object.
    EXPECT_EQ(QzData::kQzDataFailed, rec.SetDataToObj(static_cast<AcDbObject*>(nullptr)));
    EXPECT_EQ(0, rec.GetDataFromObj(line_));
    EXPECT_EQ("", XdataOf(line_));
}

TEST_F(DataOP, SetDataSortWithoutDatabaseUsesTheWorkingOne)
{
    CDataOP rec(L"", nullptr);
    EXPECT_EQ(1, rec.SetDataSort(L"QZ_LATER", nullptr));
    AcDbRegAppTable* table = nullptr;
    ASSERT_EQ(Acad::eOk, db_->getRegAppTable(table, AcDb::kForRead));
    // Checked before any write, so it is SetDataSort that registers the name, in the working
    // database db_.
    EXPECT_TRUE(table->has(L"QZ_LATER"));
    table->close();
    EXPECT_EQ(Acad::eOk, rec.SetDataToObj(line_));
}

TEST_F(DataOP, IntegerArraysKeepTheLow16BitsAndAnEmptyListReadsFalse)
{
    CDataOP rec(L"QZ_SORT", db_);
    EXPECT_TRUE(rec.SetIntArray(5, AcArray<int>{1, 40000}));
    AcArray<int> a{9};
    EXPECT_TRUE(rec.GetIntArray(5, a));
    ASSERT_EQ(2, a.length());
    EXPECT_EQ(1, a[0]);
    // Elements are stored as signed 16-bit values: 40000 - 65536 = -25536. Values outside -32768
    // to 32767 do not survive SetIntArray.
    EXPECT_EQ(-25536, a[1]);
    EXPECT_TRUE(rec.SetIntArray(5, AcArray<int>()));
    // Storing an empty list succeeds, yet reading it gives false and clears the caller's array, so
    // false does not mean that the tag was never set.
    EXPECT_FALSE(rec.GetIntArray(5, a));
    EXPECT_EQ(0, a.length());
    EXPECT_EQ(L"", host::sim::commandLine());
}

TEST_F(DataOP, ObjectIdsWithoutHandleOrDatabaseObjectAreRefused)
{
    CDataOP rec(L"QZ_SORT", db_);
    EXPECT_FALSE(rec.SetObjId(1, AcDbObjectId()));
    AcDbObjectId id;
    EXPECT_FALSE(rec.GetObjId(1, id));
    // SetHandle takes a handle that belongs to no object; the mismatch appears only when GetObjId
    // tries to turn it into an id.
    rec.SetHandle(2, AcDbHandle(0xFFFFF));
    EXPECT_FALSE(rec.GetObjId(2, id));
    EXPECT_EQ(L"", host::sim::commandLine());
    // The third argument asks for a command-line message on failure; the result is false either
    // way.
    EXPECT_FALSE(rec.GetObjId(2, id, true));
    EXPECT_EQ(L"\n handle无法转换成id!", host::sim::commandLine());
    EXPECT_TRUE(id.isNull());
}

TEST_F(DataOP, SetDataToObjArrReportsTheWriteThatFailed)
{
    CDataOP rec(L"QZ_SORT", db_);
    rec.SetInt(1, 1);
    AcDbObjectIdArray ids;
    // An empty list gives false, so true means that at least one object was written.
    EXPECT_FALSE(rec.SetDataToObjArr(ids));
    // The null id comes first so that the line behind it shows whether the loop went on.
    ids.append(AcDbObjectId());
    ids.append(line_);
    EXPECT_FALSE(rec.SetDataToObjArr(ids));
    EXPECT_EQ("", XdataOf(line_)) << "writing stops at the first id";
    ids.removeAll();
    ids.append(line_);
    EXPECT_TRUE(rec.SetDataToObjArr(ids));
}

TEST_F(DataOP, ReadingAnObjectWithoutDataEmptiesTheRecord)
{
    CDataOP rec(L"QZ_SORT", db_);
    rec.SetInt(1, 1);
    // Reading replaces the record's content even when the object has no data: the value set under
    // tag 1 is lost.
    EXPECT_EQ(0, rec.GetDataFromObj(line_));
    int v = -1;
    EXPECT_FALSE(rec.GetInt(1, v));
    EXPECT_EQ(0, rec.GetDataFromObj(AcDbObjectId()));
}

TEST_F(DataOP, RecordThatCannotOpenItsObjectAnswersZero)
{
    CDataOP rec(L"QZ_SORT", db_);
    rec.SetInt(1, 1);
    // Set directly before the read because it applies to the next open. The result is 0, as for an
    // object without data, but the values in memory survive, so 0 alone does not tell a caller
    // whether the record was emptied.
    host::sim::failNext(host::sim::Fault::Open, Acad::eWasOpenForWrite);
    EXPECT_EQ(0, rec.GetDataFromObj(line_));
    int v = -1;
    EXPECT_TRUE(rec.GetInt(1, v)) << "the values stay";
}

TEST_F(DataOP, TheFacadeStoresNothing)
{
    CQzData facade(L"QZ_SORT", db_);
    EXPECT_EQ(CString(L"QZ_SORT"), facade.GetDataSortName());
    facade.SetDb(nullptr);
    // A null database is not handed back: GetDb still answers db_.
    EXPECT_EQ(db_, facade.GetDb());
    CDataOP rec(L"QZ_SORT", db_);
    // One variable for each value type, since its type picks the SetTo and GetFrom overload.
    int i = 0;
    double d = 0;
    CString s;
    AcGePoint3d p;
    AcDbHandle h;
    // The braced list is evaluated completely, left to right, before the loop checks the first
    // status.
    for (Acad::ErrorStatus es : {facade.SetTo(line_, rec), facade.GetFrom(line_, rec), facade.SetTo(line_, 1, 1),
                                 facade.GetFrom(line_, 1, i), facade.SetTo(line_, 1, 1.0), facade.GetFrom(line_, 1, d),
                                 facade.SetTo(line_, 1, CString(L"x")), facade.GetFrom(line_, 1, s),
                                 facade.SetTo(line_, 1, p), facade.GetFrom(line_, 1, p), facade.SetTo(line_, 1, h),
                                 facade.GetFrom(line_, 1, h), facade.Del(line_, 1), facade.Del(line_)})
        EXPECT_EQ(QzData::kQzDataFailed, es);
    EXPECT_EQ("", XdataOf(line_));
    CString sort = L"kept";
    // Answers 0 and leaves the caller's string unchanged.
    EXPECT_EQ(0, GetDataSort(line_, sort));
    EXPECT_EQ(CString(L"kept"), sort);
    CDataOP::OutPutSetCountNum();
    EXPECT_EQ(L"\n release版无调用次数信息!", host::sim::commandLine());
}

}  // namespace
