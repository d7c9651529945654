// Drawing files that used to load but then saved wrongly or not at all, drawings of only
// entities, and what the database does with kinds it keeps as read.
#include <gtest/gtest.h>

#include <string>

#include "dxf_fixture.h"
#include "host/db/dbpl.h"
#include "host/db/dbproxy.h"
#include "host/db/detail/internals.h"
#include "host/db/dxf/drawing.h"
#include "host/sim/db.h"
#include "host/sim/sim.h"

namespace {

class DxfFaults : public ::testing::Test {
protected:
    void SetUp() override { host::sim::resetSession(); }
    void TearDown() override
    {
        EXPECT_TRUE(host::sim::openObjects().empty()) << "objects left open";
        host::sim::resetSession();
    }
};

// LF-ended pairs from a compact "code value" list, one pair per line.
std::string pairs(std::initializer_list<std::pair<int, const char*>> list)
{
    std::string out;
    for (const auto& [code, value] : list)
        out += std::to_string(code) + "\n" + value + "\n";
    return out;
}

const std::string kHeader = pairs({{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, "AC1024"}, {9, "$HANDSEED"},
                                   {5, "40"}, {0, "ENDSEC"}});

std::string tables(const std::string& extra = "")
{
    return pairs({{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LAYER"}, {5, "2"}, {330, "0"}, {70, "1"},
                  {0, "LAYER"}, {5, "10"}, {330, "2"}, {2, "0"}, {70, "0"}, {62, "7"}, {0, "ENDTAB"},
                  {0, "TABLE"}, {2, "STYLE"}, {5, "3"}, {330, "0"}, {70, "1"}, {0, "STYLE"}, {5, "18"},
                  {330, "3"}, {2, "Standard"}, {70, "0"}, {40, "0.0"}, {0, "ENDTAB"}}) +
           extra +
           pairs({{0, "TABLE"}, {2, "DIMSTYLE"}, {5, "4"}, {330, "0"}, {70, "1"}, {0, "DIMSTYLE"}, {105, "19"},
                  {330, "4"}, {2, "Standard"}, {70, "0"}, {340, "18"}, {0, "ENDTAB"}, {0, "TABLE"},
                  {2, "BLOCK_RECORD"}, {5, "1"}, {330, "0"}, {70, "1"}, {0, "BLOCK_RECORD"}, {5, "11"},
                  {330, "1"}, {2, "*Model_Space"}, {0, "ENDTAB"}, {0, "ENDSEC"}});
}

std::string entities(const std::string& body)
{
    return pairs({{0, "SECTION"}, {2, "ENTITIES"}}) + body + pairs({{0, "ENDSEC"}, {0, "EOF"}});
}

Acad::ErrorStatus read(const std::string& text, AcDbDatabase& db)
{
    return host::dxf::readDrawing(text, &db);
}

}  // namespace

// A second STYLE table (its own handle, no records) used to replace the first in the
// reader, so the dimension style's text style was saved as a pointer to an object the
// file did not hold, and the saved file did not reopen.
TEST_F(DxfFaults, SecondTableOfAKindIsRefusedSoNoSaveLosesWhatItPointsAt)
{
    const std::string second = pairs({{0, "TABLE"}, {2, "STYLE"}, {5, "4C"}, {330, "0"}, {70, "0"}, {0, "ENDTAB"}});
    AcDbDatabase db(false, true);
    EXPECT_EQ(Acad::eDwgObjectImproperlyRead, read(kHeader + tables(second) + entities(""), db));
    AcDbDatabase good(false, true);
    ASSERT_EQ(Acad::eOk, read(kHeader + tables() + entities(""), good)) << "one table of each kind reads";
    AcDbDatabase back(false, true);
    EXPECT_EQ(Acad::eOk, read(dxftest::dxfText(&good), back));
}

// A file holding the last handle of all used to load with the next handle wrapped to 0,
// and its saved seed lay below that handle.
TEST_F(DxfFaults, HandleAtTheTopOfTheHandleSpaceIsRefused)
{
    struct Case {
        const char* name;
        const char* handle;
        Acad::ErrorStatus status;
    } cases[] = {
        {"the last handle", "FFFFFFFFFFFFFFFF", Acad::eHandleInUse},
        {"just below it", "FFFFFFFFFFFFFFF0", Acad::eHandleInUse},
        {"an ordinary large handle", "7FFFFFFF00000000", Acad::eOk},
    };
    for (const Case& c : cases) {
        const std::string line = pairs({{0, "LINE"}, {5, c.handle}, {330, "11"}, {8, "0"}, {10, "0"}, {20, "0"},
                                        {30, "0"}, {11, "1"}, {21, "1"}, {31, "0"}});
        AcDbDatabase db(false, true);
        ASSERT_EQ(c.status, read(kHeader + tables() + entities(line), db)) << c.name;
        if (c.status != Acad::eOk)
            continue;
        std::uint64_t top = 0;
        host::db::detail::forEachObject(&db, [&top](AcDbObject* o) { top = std::max(top, o->handle().value()); });
        EXPECT_GT(db.handseed().value(), top) << c.name << ": the seed lies past every handle";
    }
}

// A drawing of only an ENTITIES section (no header, no tables, maybe handles of its own)
// loads into the default drawing with new handles.
TEST_F(DxfFaults, EntitiesOnlyDrawingLoadsIntoTheDefaultDrawingWithNewHandles)
{
    const std::string text =
        entities(pairs({{0, "LINE"}, {5, "1"}, {8, "WALLS"}, {10, "0"}, {20, "0"}, {30, "0"}, {11, "3"}, {21, "4"},
                        {31, "0"}, {0, "CIRCLE"}, {8, "0"}, {10, "1"}, {20, "2"}, {30, "0"}, {40, "2.5"}}));
    AcDbDatabase db(false, true);
    ASSERT_EQ(Acad::eOk, read(text, db));
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForRead));
    ASSERT_EQ(2, ms->entityIds().length());
    AcDbObjectId lineId = ms->entityIds()[0], circleId = ms->entityIds()[1];
    ms->close();
    AcDbLine* line = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(line, lineId, AcDb::kForRead));
    EXPECT_EQ(AcGePoint3d(3, 4, 0), line->endPoint());
    ACHAR* layer = line->layer();
    EXPECT_STREQ(L"WALLS", layer);
    acutDelString(layer);
    line->close();
    EXPECT_NE(1u, lineId.handle().value()) << "the file's handle names an object of the default drawing";
    EXPECT_NE(lineId.handle(), circleId.handle());
    EXPECT_LT(circleId.handle().value(), db.handseed().value());
    // It saves as a whole drawing, which reads back the same.
    AcDbDatabase back(false, true);
    ASSERT_EQ(Acad::eOk, read(dxftest::dxfText(&db), back));
    dxftest::expectSameDatabase(&db, &back);
}

// A unit normal of a lightweight polyline used to move by an ulp on every set (so on
// every read and write of the drawing).
TEST_F(DxfFaults, LightweightPolylineKeepsAUnitNormalAsItIs)
{
    const AcGeVector3d unit(0.73078405267073721, -0.37387153560557973, 0.57111710115006953);
    AcDbDatabase db(true, true);
    auto* pl = new AcDbPolyline;
    pl->addVertexAt(0, AcGePoint2d(0, 0));
    pl->addVertexAt(1, AcGePoint2d(1, 0));
    ASSERT_EQ(Acad::eOk, pl->setNormal(unit));
    EXPECT_EQ(unit.x, pl->normal().x);
    EXPECT_EQ(unit.y, pl->normal().y);
    EXPECT_EQ(unit.z, pl->normal().z);
    ASSERT_EQ(Acad::eOk, pl->setNormal(AcGeVector3d(0, 0, 2))) << "other lengths are made unit";
    EXPECT_EQ(AcGeVector3d(0, 0, 1), pl->normal());
    ASSERT_EQ(Acad::eOk, pl->setNormal(unit));
    AcDbObjectId id;
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForWrite));
    ASSERT_EQ(Acad::eOk, ms->appendAcDbEntity(id, pl));
    ms->close();
    pl->close();
    const AcDbHandle h = id.handle();
    std::string text = dxftest::dxfText(&db);
    for (int round = 0; round < 3; ++round) {
        AcDbDatabase back(false, true);
        ASSERT_EQ(Acad::eOk, read(text, back));
        AcDbObjectId bid;
        ASSERT_EQ(Acad::eOk, back.getAcDbObjectId(bid, false, h));
        AcDbPolyline* p = nullptr;
        ASSERT_EQ(Acad::eOk, acdbOpenObject(p, bid, AcDb::kForRead));
        EXPECT_EQ(unit.x, p->normal().x) << "round " << round;
        EXPECT_EQ(unit.y, p->normal().y) << "round " << round;
        EXPECT_EQ(unit.z, p->normal().z) << "round " << round;
        p->close();
        text = dxftest::dxfText(&back);
    }
}

// Kinds kept as read are objects of the database like any other: handle, owner, layer,
// erasable; plain geometry (a spline) transforms and copies, the rest refuses both.
TEST_F(DxfFaults, KeptKindsAreErasableAndTransformOrCopyOnlyWhereSound)
{
    const std::string body =
        pairs({{0, "SPLINE"}, {5, "30"}, {330, "11"}, {100, "AcDbEntity"}, {8, "WALLS"}, {62, "3"},
               {100, "AcDbSpline"}, {70, "8"}, {71, "1"}, {72, "4"}, {73, "2"}, {74, "0"}, {40, "0"}, {40, "0"},
               {40, "1"}, {40, "1"}, {10, "1"}, {20, "2"}, {30, "0"}, {10, "5"}, {20, "6"}, {30, "0"}}) +
        pairs({{0, "DIMENSION"}, {5, "31"}, {330, "11"}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbDimension"},
               {2, "*D1"}, {10, "0"}, {20, "5"}, {30, "0"}, {70, "32"}, {3, "Standard"}});
    AcDbDatabase db(false, true);
    ASSERT_EQ(Acad::eOk, read(kHeader + tables() + entities(body), db));
    AcDbObjectId splineId, dimId;
    ASSERT_EQ(Acad::eOk, db.getAcDbObjectId(splineId, false, AcDbHandle(0x30)));
    ASSERT_EQ(Acad::eOk, db.getAcDbObjectId(dimId, false, AcDbHandle(0x31)));

    AcDbEntity* e = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(e, splineId, AcDb::kForWrite));
    ASSERT_NE(nullptr, AcDbProxyEntity::cast(e));
    EXPECT_STREQ(L"SPLINE", AcDbProxyEntity::cast(e)->originalDxfName());
    EXPECT_EQ(db.modelSpaceId(), e->ownerId());
    ACHAR* layer = e->layer();
    EXPECT_STREQ(L"WALLS", layer);
    acutDelString(layer);
    EXPECT_EQ(3, e->colorIndex());
    AcGeMatrix3d move;
    move.setToTranslation(AcGeVector3d(10, 0, 0));
    EXPECT_EQ(Acad::eOk, e->transformBy(move));
    AcDbExtents ext;
    ASSERT_EQ(Acad::eOk, e->getGeomExtents(ext));
    EXPECT_EQ(AcGePoint3d(11, 2, 0), ext.minPoint());
    EXPECT_EQ(AcGePoint3d(15, 6, 0), ext.maxPoint());
    AcDbEntity* copy = nullptr;
    EXPECT_EQ(Acad::eOk, e->getTransformedCopy(move, copy));
    delete copy;
    e->close();

    ASSERT_EQ(Acad::eOk, acdbOpenObject(e, dimId, AcDb::kForWrite));
    const std::string before = dxftest::dxfText(&db);
    EXPECT_EQ(Acad::eNotApplicable, e->transformBy(move));
    AcDbEntity* none = nullptr;
    EXPECT_EQ(Acad::eNotApplicable, e->getTransformedCopy(move, none));
    EXPECT_EQ(nullptr, none);
    EXPECT_EQ(nullptr, e->clone());
    AcDbExtents untouched(AcGePoint3d(-1, -1, -1), AcGePoint3d(1, 1, 1));
    EXPECT_EQ(Acad::eNotApplicable, e->getGeomExtents(untouched));
    EXPECT_EQ(AcGePoint3d(-1, -1, -1), untouched.minPoint());
    e->close();
    EXPECT_EQ(before, dxftest::dxfText(&db)) << "a refused transform changes nothing";

    ASSERT_EQ(Acad::eOk, acdbOpenObject(e, dimId, AcDb::kForWrite));
    EXPECT_EQ(Acad::eOk, e->erase());
    e->close();
    const std::string saved = dxftest::dxfText(&db);
    EXPECT_EQ(std::string::npos, saved.find("DIMENSION")) << "an erased kept entity is not saved";
    EXPECT_NE(std::string::npos, saved.find("SPLINE\r\n  5\r\n30\r\n"));
    EXPECT_NE(std::string::npos, saved.find(" 10\r\n11.0\r\n 20\r\n2.0\r\n")) << "the moved control point";
    AcDbDatabase back(false, true);
    ASSERT_EQ(Acad::eOk, read(saved, back));
    dxftest::expectSameDatabase(&db, &back);
}

// A kept record may point at a handle the file does not hold; new objects must not take
// that handle, or the kept pointer would come to name them.
TEST_F(DxfFaults, HandlesKeptRecordsPointAtAreNotGivenToNewObjects)
{
    const std::string body = pairs({{0, "MLEADER"}, {5, "30"}, {330, "11"}, {100, "AcDbEntity"}, {8, "0"},
                                    {100, "AcDbMLeader"}, {340, "9000"}});
    AcDbDatabase db(false, true);
    ASSERT_EQ(Acad::eOk, read(kHeader + tables() + entities(body), db));
    EXPECT_GT(db.handseed().value(), 0x9000u);
    const std::string saved = dxftest::dxfText(&db);
    EXPECT_NE(std::string::npos, saved.find("AcDbMLeader\r\n340\r\n0\r\n")) << "a pointer to nothing is saved as null";
}
