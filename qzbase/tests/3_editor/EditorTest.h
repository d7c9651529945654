// EditorTest: the fixture of the editor tests, with entities put into a drawing.
#pragma once

#include <gtest/gtest.h>

#include <host/db/dbents.h>

#include "QzTestFixture.h"

class EditorTest : public QzLibTest {
protected:
    // Appends the entity to the model space of db (the working database by default)
    // and closes it; the database owns it.
    static AcDbObjectId Append(AcDbEntity* ent, AcDbDatabase* db = nullptr)
    {
        if (!db)
            db = Db();
        AcDbBlockTable* table = nullptr;
        EXPECT_EQ(Acad::eOk, db->getBlockTable(table, AcDb::kForRead));
        AcDbBlockTableRecord* space = nullptr;
        EXPECT_EQ(Acad::eOk, table->getAt(ACDB_MODEL_SPACE, space, AcDb::kForWrite));
        table->close();
        AcDbObjectId id;
        EXPECT_EQ(Acad::eOk, space->appendAcDbEntity(id, ent));
        ent->close();
        space->close();
        return id;
    }
};
