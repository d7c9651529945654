// CGUtilDb: the model-space append family and the model-space record queries.
#include "qzbase/entity/CGUtilDb.h"
#include "qzbase/frame/QzTrack.h"

int CGUtilDb::append(AcDbDatabase* database, AcDbEntity* entity, AcDbObjectId& id)
{
    if (!entity)
        return 0;
    if (!database) {
        acedAlert(L"No database!");
        return 0;
    }
    AcDbBlockTable* table = nullptr;
    AcDbBlockTableRecord* record = nullptr;
    try {
        if (database->getBlockTable(table, AcDb::kForRead) != Acad::eOk) {
            acedAlert(L"Failed to get block table!");
            return 0;
        }
        Acad::ErrorStatus es = table->getAt(ACDB_MODEL_SPACE, record, AcDb::kForWrite);
        if (es != Acad::eOk) {
            CString text;
            text.Format(L"%s %d", L"Failed to get block table record!", static_cast<int>(es));
            acedAlert(text);
            table->close();
            return 0;
        }
        es = record->appendAcDbEntity(id, entity);
        if (es != Acad::eOk) {
            // The entity stays the caller's, still registered with the tracker.
            CString text;
            text.Format(L"Failed to append entity!%d", static_cast<int>(es));
            acedAlert(text);
            table->close();
            record->close();
            return 0;
        }
        QZ_UNTRACK(entity);
        record->close();
        table->close();
        entity->close();
        return 1;
    } catch (...) {
        if (record)
            record->close();
        if (table)
            table->close();
        // An entity that reached the database is closed; one that did not stays the
        // caller's.
        if (!entity->objectId().isNull())
            entity->close();
        acutPrintf(L"CGUtilDb::append出错");
        return 0;
    }
}

int CGUtilDb::append(AcDbEntity* entity, AcDbObjectId& id)
{
    if (!entity)
        return 0;
    AcDbDatabase* database = acdbHostApplicationServices()->workingDatabase();
    if (!database) {
        acedAlert(L"No database!");
        return 0;
    }
    return append(database, entity, id);
}

int CGUtilDb::appendT(AcDbObject* object, AcDbObjectId& id)
{
    AcDbEntity* entity = AcDbEntity::cast(object);
    if (!entity)
        return 0;
    return append(entity, id);
}

int CGUtilDb::append(AcDbEntity* entity)
{
    AcDbObjectId id;
    return append(entity, id);
}

int CGUtilDb::append(AcArray<void*>& entities, AcArray<AcDbObjectId>& ids)
{
    if (entities.isEmpty())
        return 0;
    for (int i = 0; i < entities.length(); ++i) {
        AcDbObjectId id;
        if (append(static_cast<AcDbEntity*>(entities[i]), id) != 1)
            return 0;
        ids.append(id);
    }
    return 1;
}

int CGUtilDb::append(AcArray<void*>& entities)
{
    AcArray<AcDbObjectId> ids;
    return append(entities, ids);
}

AcDbBlockTableRecordIterator* CGUtilDb::GetModelSpaceRecordIterator(AcDbDatabase* database)
{
    if (!database)
        return nullptr;
    AcDbBlockTable* table = nullptr;
    if (database->getBlockTable(table, AcDb::kForRead) != Acad::eOk)
        return nullptr;
    AcDbBlockTableRecord* record = nullptr;
    if (table->getAt(ACDB_MODEL_SPACE, record, AcDb::kForRead) != Acad::eOk) {
        table->close();
        return nullptr;
    }
    AcDbBlockTableRecordIterator* iterator = nullptr;
    if (record->newIterator(iterator, true, true) != Acad::eOk)
        iterator = nullptr;
    record->close();
    table->close();
    return iterator;
}

int CGUtilDb::GetRecordOwnerId(AcDbDatabase* database, AcDbObjectId& id)
{
    if (!database)
        return 0;
    AcDbBlockTable* table = nullptr;
    if (database->getBlockTable(table, AcDb::kForRead) != Acad::eOk) {
        acedAlert(L"Error getting BlockTable of DWG");
        return 0;
    }
    AcDbBlockTableRecord* record = nullptr;
    const Acad::ErrorStatus es = table->getAt(ACDB_MODEL_SPACE, record, AcDb::kForRead);
    table->close();
    if (es != Acad::eOk) {
        acedAlert(L"Error getting model space of DWG");
        return 0;
    }
    id = record->objectId();
    record->close();
    return 1;
}
