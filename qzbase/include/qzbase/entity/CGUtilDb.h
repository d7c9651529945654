// CGUtilDb: static drawing-database utilities.
//
// The append family appends to the model space ("*Model_Space") of a database, with an
// alert box for every failure, and leaves an entity that fails to append with its
// caller (not closed, not deleted, still registered with the allocation tracker).
#pragma once

#include <host/arx.h>

#include "qzbase/frame/QzExport.h"

class QZBASE_API CGUtilDb {
public:
    CGUtilDb(const CGUtilDb&) {}
    CGUtilDb& operator=(const CGUtilDb&) { return *this; }
    virtual ~CGUtilDb() = default;

    // Appends to the model space of the database and closes the entity: 1. Failures
    // answer 0 with an alert; a null entity answers 0 silently.
    static int append(AcDbDatabase* database, AcDbEntity* entity, AcDbObjectId& id);
    // The same on the working database.
    static int append(AcDbEntity* entity, AcDbObjectId& id);
    // The same for an object that must be an entity; any other object answers 0.
    static int appendT(AcDbObject* object, AcDbObjectId& id);
    static int append(AcDbEntity* entity);
    // Appends each entity in order, adding its id behind what ids holds. An empty array
    // or the first failure answers 0; what was appended before stays appended, the
    // rest stay with the caller.
    static int append(AcArray<void*>& entities, AcArray<AcDbObjectId>& ids);
    static int append(AcArray<void*>& entities);

    // A new iterator over the model space (from the start, erased entities skipped), or
    // null. The caller deletes it.
    static AcDbBlockTableRecordIterator* GetModelSpaceRecordIterator(AcDbDatabase* database);
    // The id of the model-space record; 1/0. A null database answers 0.
    static int GetRecordOwnerId(AcDbDatabase* database, AcDbObjectId& id);

    // Appends to the model space of the working database as append (entity, id) does,
    // after putting the entity on the named layer. A missing layer is created with
    // colour 1 (not made current); an existing one is used unchanged; when the layer
    // cannot be had the entity keeps its own layer and is appended all the same. A null
    // entity answers 0.
    static int append(AcDbEntity* entity, CString layer, AcDbObjectId& id);

protected:
    CGUtilDb() = default;
};
