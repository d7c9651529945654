// Tagged extended data survives a drawing file: written on an entity, saved, read into
// a new database, and read back equal, brace groups, binary chunks and handles included.
#include <cstring>

#include <qzbase/arxdbg/ArxDbgAppXdata.h>
#include <qzbase/entity/QzEntCreate.h>

#include "QzTestFixture.h"

using namespace QzData;

namespace {

class AppXdataDrawing : public QzLibTest {};

const wchar_t* const kApp = L"QZ_ROUNDTRIP";
const wchar_t* const kFile = L"C:\\drawings\\tagged.dwg";

// The entity of db with the handle, or a null id.
AcDbObjectId IdOfHandle(AcDbDatabase* db, const AcDbHandle& handle)
{
    // The false asks for no new entry when the handle is unknown. The status can be ignored
    // because the id starts out null and the caller tests for that.
    AcDbObjectId id;
    db->getAcDbObjectId(id, false, handle);
    return id;
}

}  // namespace

TEST_F(AppXdataDrawing, TaggedValuesReadBackEqualAfterSaveAndReload)
{
    AcDbObjectId lineId;
    ASSERT_EQ(QzFun::ent::CreateLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0), lineId), 1);
    // Handles are stored in the drawing and stay the same after loading, whereas an object id
    // holds only in the running session. The line is therefore found again by its handle.
    const AcDbHandle lineHandle = lineId.handle();
    const AcDbHandle referenced = Db()->blockTableId().handle();
    // The largest chunk one extended-data node holds.
    const unsigned char bytes[127] = {1, 2, 3, 0, 255, 254};

    {
        // The record lives only in this block, so the values checked later can come only from the
        // file.
        ArxDbgAppXdata record(kApp, Db());
        record.setInteger(1, -7);
        record.setLong(2, 2000000000);
        record.setReal(3, 3.25);
        record.setDistance(4, 1e-9);
        record.setScale(5, 2.5);
        record.setString(6, L"中文 text");
        record.setLayer(7, L"0");
        record.setHandle(8, referenced);
        record.setPoint(9, AcGePoint3d(1, 2, 3));
        record.setDirection(10, AcGeVector3d(0, 0, 1));
        // The order of these four appends is the order in which the iterator has to read them
        // back.
        ArxDbgXdataList list;
        list.appendString(L"inside");
        list.appendBinaryChunk(bytes, sizeof bytes);
        list.appendHandle(lineHandle);
        list.appendReal(-0.5);
        record.setList(11, list);

        AcDbLine* line = nullptr;
        ASSERT_EQ(acdbOpenObject(line, lineId, AcDb::kForWrite), Acad::eOk);
        EXPECT_EQ(record.setXdata(line), Acad::eOk);

        // Closed before the save, so that the line is not still open for write when the database
        // is written out.
        line->close();
    }
    // The result is not looked at: the folder may exist already, and if it is really missing the
    // save below fails.
    CreateDirectoryW(L"C:\\drawings", nullptr);
    ASSERT_EQ(Db()->saveAs(kFile), Acad::eOk);

    // The first argument leaves the new database without default contents, as readDwgFile
    // requires; the second keeps it apart from any document.
    AcDbDatabase* loaded = new AcDbDatabase(false, true);
    ASSERT_EQ(loaded->readDwgFile(kFile), Acad::eOk);
    const AcDbObjectId loadedId = IdOfHandle(loaded, lineHandle);
    ASSERT_FALSE(loadedId.isNull());

    AcDbLine* line = nullptr;
    ASSERT_EQ(acdbOpenObject(line, loadedId, AcDb::kForRead), Acad::eOk);
    ArxDbgAppXdata back(kApp, loaded);
    back.getXdata(line);
    line->close();

    int i = 0;
    LONG l = 0;
    double r = 0, dist = 0, scale = 0;
    CString s, layer;
    AcDbHandle h;
    AcGePoint3d p;
    AcGeVector3d v;
    // Reals are compared exactly, 1e-9 included: they are stored as doubles, so no rounding is
    // allowed on the way.
    EXPECT_TRUE(back.getInteger(1, i));
    EXPECT_EQ(i, -7);
    EXPECT_TRUE(back.getLong(2, l));
    EXPECT_EQ(l, 2000000000);
    EXPECT_TRUE(back.getReal(3, r));
    EXPECT_EQ(r, 3.25);
    EXPECT_TRUE(back.getDistance(4, dist));
    EXPECT_EQ(dist, 1e-9);
    EXPECT_TRUE(back.getScale(5, scale));
    EXPECT_EQ(scale, 2.5);
    EXPECT_TRUE(back.getString(6, s));
    EXPECT_EQ(s, L"中文 text");
    EXPECT_TRUE(back.getLayer(7, layer));
    EXPECT_EQ(layer, L"0");
    EXPECT_TRUE(back.getHandle(8, h));
    EXPECT_EQ(h, referenced);
    EXPECT_TRUE(back.getPoint(9, p));
    EXPECT_EQ(p, AcGePoint3d(1, 2, 3));
    EXPECT_TRUE(back.getDirection(10, v));
    EXPECT_EQ(v, AcGeVector3d(0, 0, 1));

    ArxDbgXdataList list;
    ASSERT_TRUE(back.getList(11, list));
    ArxDbgXdataListIterator it(list);
    CString inside;
    void* chunk = nullptr;
    int length = 0;
    AcDbHandle listHandle;
    double last = 0;
    // A successful read moves the iterator on to the next value, so there is no separate step
    // between the calls.
    EXPECT_TRUE(it.getString(inside));
    EXPECT_EQ(inside, L"inside");
    ASSERT_TRUE(it.getBinaryChunk(chunk, length));
    ASSERT_EQ(length, static_cast<int>(sizeof bytes));
    EXPECT_EQ(std::memcmp(chunk, bytes, sizeof bytes), 0);
    EXPECT_TRUE(it.getHandle(listHandle));
    EXPECT_EQ(listHandle, lineHandle);
    EXPECT_TRUE(it.getReal(last));
    EXPECT_EQ(last, -0.5);
    // The test owns this database. Its line was closed right after reading, so it is not open any
    // more at this point.
    delete loaded;
}
