// Regions and drawing files: a region's body has no file form here, so a drawing that
// holds one is refused at the save, loudly and with nothing written, rather than saved
// without it; once the region is gone the drawing saves again.
#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>

#include "dxf_fixture.h"
#include "host/db/dbregion.h"
#include "host/sim/sim.h"
#include "host/sim/win.h"

namespace {

bool Exists(const char* name)
{
    std::string p = host::sim::sandboxDir() + "/C/" + name;
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0;
}

}  // namespace

TEST(RegionFile, ADrawingWithARegionIsRefusedAtTheSave)
{
    const std::wstring path = dxftest::freshSessionPath(L"region.dwg");
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbCircle circle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 2.0);
    AcDbVoidPtrArray curves, regions;
    curves.append(&circle);
    ASSERT_EQ(Acad::eOk, AcDbRegion::createFromCurves(curves, regions));
    ASSERT_EQ(regions.length(), 1);
    auto* region = static_cast<AcDbRegion*>(regions[0]);
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite));
    AcDbObjectId id;
    ASSERT_EQ(Acad::eOk, ms->appendAcDbEntity(id, region));
    ms->close();
    region->close();
    host::sim::clearShown();

    EXPECT_EQ(Acad::eNotImplementedYet, db->saveAs(path.c_str(), false, AcDb::kDHL_CURRENT));
    EXPECT_FALSE(Exists("region.dwg"));
    EXPECT_FALSE(host::sim::shown(host::sim::Shown::Note).empty()) << "the refusal is recorded";

    AcDbEntity* e = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenAcDbEntity(e, id, AcDb::kForWrite));
    e->erase(true);
    e->close();
    EXPECT_EQ(Acad::eOk, db->saveAs(path.c_str(), false, AcDb::kDHL_CURRENT));
    EXPECT_TRUE(Exists("region.dwg"));
    host::sim::resetSession();
}
