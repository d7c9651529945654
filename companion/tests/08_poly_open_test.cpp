// Polyline functions on polylines in a database: they read only polylines open for read
// and change only polylines open for write; a refused call changes nothing.
#include <memory>

#include "companion_fixture.h"
#include "host/db/dbdatabase.h"
#include "host/db/dbsymtb.h"
#include "host/sim/db.h"

namespace {

// Each test gets a new database whose model space holds one open, three-vertex polyline with an
// arc as its first segment. Setup leaves everything closed and keeps just the object id, so a test
// picks the open mode itself through open() and must close what it opened.
class PolyOpenTest : public CompanionTest {
protected:
    void SetUp() override
    {
        CompanionTest::SetUp();
        db = std::make_unique<AcDbDatabase>();
        AcDbBlockTable* table = nullptr;
        ASSERT_EQ(db->getBlockTable(table, AcDb::kForRead), Acad::eOk);
        AcDbBlockTableRecord* space = nullptr;
        ASSERT_EQ(table->getAt(ACDB_MODEL_SPACE, space, AcDb::kForWrite), Acad::eOk);
        table->close();
        auto* pl = new AcDbPolyline;
        pl->addVertexAt(0, AcGePoint2d(0, 0), 0.5);
        pl->addVertexAt(1, AcGePoint2d(10, 0), 0.0);
        pl->addVertexAt(2, AcGePoint2d(10, 10), 0.0);
        // Appending hands the polyline to the database and fills id; it stays open for write until
        // closed, which would block the tests' own opens.
        ASSERT_EQ(space->appendAcDbEntity(id, pl), Acad::eOk);
        pl->close();
        space->close();
    }

    AcDbPolyline* open(AcDb::OpenMode mode)
    {
        AcDbPolyline* pl = nullptr;
        // EXPECT rather than ASSERT, since ASSERT cannot return from a non-void function; callers
        // check for null.
        EXPECT_EQ(acdbOpenObject(pl, id, mode), Acad::eOk);
        return pl;
    }

    static double firstBulge(const AcDbPolyline* pl)
    {
        double b = 0;
        pl->getBulgeAt(0, b);
        return b;
    }

    std::unique_ptr<AcDbDatabase> db;
    AcDbObjectId id;
};

}  // namespace

TEST_F(PolyOpenTest, ReadOpenPolylineIsReadButNotChanged)
{
    AcDbPolyline* pl = open(AcDb::kForRead);
    ASSERT_NE(pl, nullptr);
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    EXPECT_EQ(QzPoly::GetPlPtAndBugle(pl, points, bulges), 1);
    EXPECT_EQ(points.length(), 3);
    // Inside, as (8, 2) lies below the diagonal from (10, 10) back to (0, 0).
    EXPECT_NE(QzPoly::IsPtIn(AcGePoint3d(8, 2, 0), pl, 0.0), 0);

    EXPECT_EQ(QzPoly::ReservePlStartPt(pl), 0);
    EXPECT_EQ(QzPoly::RemoveVertexNotNeed(pl, 3), 0);
    AcDbPolyline source;
    source.addVertexAt(0, AcGePoint2d(5, 5));
    source.addVertexAt(1, AcGePoint2d(6, 6));
    EXPECT_EQ(QzPoly::AssignPoly(&source, pl), 0);
    EXPECT_EQ(QzPoly::CreatePoly(points, bulges, 1, pl), 0);
    // A copy of source would leave 2 vertices, and a reversal would put bulge 0 first.
    EXPECT_EQ(pl->numVerts(), 3u);
    EXPECT_EQ(firstBulge(pl), 0.5);
    EXPECT_FALSE(pl->isClosed());

    AcDbPolyline copy;
    EXPECT_EQ(QzPoly::AssignPoly(pl, &copy), 1) << "a read-open source can be copied";
    EXPECT_EQ(copy.numVerts(), 3u);
    pl->close();
    EXPECT_TRUE(host::sim::openObjects().empty());
}

TEST_F(PolyOpenTest, ClosedPolylineIsNeitherReadNorChanged)
{
    AcDbPolyline* pl = open(AcDb::kForRead);
    ASSERT_NE(pl, nullptr);
    pl->close();  // the pointer stays valid: the database owns the object
    AcGePoint3dArray points;
    // One seeded point tells untouched from cleared (0) or refilled (3).
    points.append(AcGePoint3d(1, 2, 3));
    AcGeDoubleArray bulges;
    EXPECT_EQ(QzPoly::GetPlPtAndBugle(pl, points, bulges), 0);
    EXPECT_EQ(points.length(), 1) << "outputs untouched";
    // The same point counts as inside while the polyline is open, so 0 comes from its closed
    // state.
    EXPECT_EQ(QzPoly::IsPtIn(AcGePoint3d(8, 2, 0), pl, 0.0), 0);
}

TEST_F(PolyOpenTest, WriteOpenPolylineIsReversedInPlace)
{
    AcDbPolyline* pl = open(AcDb::kForWrite);
    ASSERT_NE(pl, nullptr);
    EXPECT_EQ(QzPoly::ReservePlStartPt(pl), 1);
    AcGePoint2d first;
    pl->getPointAt(0, first);
    EXPECT_EQ(first, AcGePoint2d(10, 10));
    double b = 0;
    pl->getBulgeAt(1, b);
    // The arc from (0, 0) to (10, 0) now starts at vertex 1 and runs backwards, so 0.5 changes
    // sign.
    EXPECT_EQ(b, -0.5);
    pl->close();
}
