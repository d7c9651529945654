// Helpers of the editor tests: entities put into a drawing, and the members of a
// selection set read back.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "host/arx.h"
#include "host/ap/dbapserv.h"
#include "host/db/dbents.h"
#include "host/db/dbsymtb.h"

namespace edtest {

// Appends the entity to the named space of db (the working database by default) and
// closes it; the database owns it.
inline AcDbObjectId appendEntity(AcDbEntity* ent, AcDbDatabase* db = nullptr,
                                 const ACHAR* spaceName = ACDB_MODEL_SPACE)
{
    if (!db)
        db = acdbHostApplicationServices()->workingDatabase();
    AcDbBlockTable* table = nullptr;
    EXPECT_EQ(Acad::eOk, db->getBlockTable(table, AcDb::kForRead));
    AcDbBlockTableRecord* space = nullptr;
    EXPECT_EQ(Acad::eOk, table->getAt(spaceName, space, AcDb::kForWrite));
    table->close();
    AcDbObjectId id;
    EXPECT_EQ(Acad::eOk, space->appendAcDbEntity(id, ent));
    ent->close();
    space->close();
    return id;
}

// The ids of the members of the set, in set order (the set stays open).
inline std::vector<AcDbObjectId> setMembers(ads_name ss)
{
    std::vector<AcDbObjectId> ids;
    Adesk::Int32 n = 0;
    acedSSLength(ss, &n);
    for (Adesk::Int32 i = 0; i < n; ++i) {
        ads_name e;
        AcDbObjectId id;
        acedSSName(ss, i, e);
        acdbGetObjectId(id, e);
        ids.push_back(id);
    }
    return ids;
}

}  // namespace edtest
