// Shared fixture of the database conformance tests: a fresh session per test, and a
// check that the test left no object open.
#pragma once

#include <gtest/gtest.h>

#include "host/arx.h"
#include "host/sim/db.h"
#include "host/sim/sim.h"

class DbTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host::sim::resetSession();
        db = acdbHostApplicationServices()->workingDatabase();
        ASSERT_NE(db, nullptr);
    }
    void TearDown() override
    {
        for (const auto& o : host::sim::openObjects())
            ADD_FAILURE() << "left open: " << std::string(o.className.begin(), o.className.end());
        host::sim::clearFaults();
    }

    // Appends a new entity to model space and closes it; answers its id.
    AcDbObjectId addToModelSpace(AcDbEntity* ent)
    {
        AcDbBlockTableRecord* ms = nullptr;
        EXPECT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
        AcDbObjectId id;
        EXPECT_EQ(ms->appendAcDbEntity(id, ent), Acad::eOk);
        ms->close();
        ent->close();
        return id;
    }
    AcDbObjectId addLine(const AcGePoint3d& a, const AcGePoint3d& b) { return addToModelSpace(new AcDbLine(a, b)); }

    AcDbDatabase* db = nullptr;
};
