// The database's insides, for host code that reads and writes whole databases (the
// drawing-file reader and writer). Library code never includes this.
//
// Every object of a database sits in a slot (AcDbStub) that the database owns; an object
// id is the slot's number, looked up in a process-wide table, so a dead id is detected
// instead of followed. Objects' fields are reached through their public accessors.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/db/cmcolor.h"
#include "host/db/dbdatabase.h"

struct AcDbStub {
    AcDbDatabase* db = nullptr;   // the database that owns the slot
    AcDbObject* object = nullptr; // null for a placeholder made by getAcDbObjectId
    AcDbHandle handle;
    Adesk::IntDbId number = 0;    // the id's numeric form
};

namespace host::db::detail {

struct DatabaseImpl {
    std::vector<std::unique_ptr<AcDbStub>> slots;      // in order of creation
    std::map<Adesk::UInt64, AcDbStub*> byHandle;       // handle order
    Adesk::UInt64 handseed = 1;
    bool noDocument = false;
    bool undoRecording = true;
    std::wstring fileName;

    AcDbObjectId blockTable, layerTable, linetypeTable, textStyleTable, regAppTable,
        dimStyleTable, ucsTable, viewTable, viewportTable, namedObjects;
    AcDbObjectId modelSpace, paperSpace, layerZero, ltByLayer, ltByBlock, ltContinuous,
        styleStandard, dimStandard;

    // Header values.
    bool tilemode = true;
    AcDbObjectId clayer, celtype, textstyle, dimstyle;
    AcCmColor cecolor;
    AcDb::LineWeight celweight = AcDb::kLnWtByLayer;
    double celtscale = 1.0, ltscale = 1.0, textsize = 2.5, pdsize = 0.0;
    Adesk::Int16 pdmode = 0;
    AcGePoint3d insbase, extmin{1e20, 1e20, 1e20}, extmax{-1e20, -1e20, -1e20};

    // What a drawing file held that the host does not model, kept as read for the next
    // save: header variables (each a 9 pair and its values) and the CLASSES section's
    // records (each a "0 CLASS" pair and its pairs), as group codes and their text.
    std::vector<std::pair<int, std::string>> keptHeader, keptClasses;
};

// Every object of db in handle order (placeholders skipped); fn may not add or remove
// objects.
void forEachObject(const AcDbDatabase* db, const std::function<void(AcDbObject*)>& fn);
// A new object of the class registered under className (for example L"AcDbLine"), or
// null when the class is unknown or has no constructor. The caller owns it.
AcDbObject* createObject(const ACHAR* className);
// Adds obj (in no database) to db under handle and owner, raising the handle seed past
// the handle; the object is left closed. eHandleInUse when an object has the handle.
Acad::ErrorStatus addObjectWithHandle(AcDbDatabase* db, AcDbObject* obj, const AcDbHandle& handle,
                                      AcDbObjectId ownerId);
// Records that obj (resident) belongs to the container owner: a block table record's
// entity list, a symbol table's record list or a dictionary entry under key.
Acad::ErrorStatus attachToOwner(AcDbObject* obj, AcDbObjectId ownerId, const ACHAR* key = nullptr);
// Sets the handle seed (never below one past the largest handle in use).
void setHandseed(AcDbDatabase* db, const AcDbHandle& seed);
// Names the standard objects (tables, model and paper space, dictionary, layer "0",
// line types ByLayer/ByBlock/Continuous, style and dimstyle "Standard") from the
// objects in db, after a read. A caller that knows every non-entity object of db passes
// their stubs (db's own; entities are never tables or dictionaries) as `nonEntities`, and
// only those are looked at; without it every object of db is.
void relinkStandardObjects(AcDbDatabase* db, const std::vector<const AcDbStub*>* nonEntities = nullptr);
// The objects of a new drawing (tables and their standard records, the spaces, the
// named-objects dictionary) added to a database that holds none.
void buildDefaultObjects(AcDbDatabase* db);
// Moves the whole contents of source into target and the other way round (objects,
// handles, header values, file name), so a read can be built on the side and put in
// place only when complete. Ids of target's old objects then name source's objects.
void swapContents(AcDbDatabase* target, AcDbDatabase* source);
// The file name storage of db.
std::wstring& fileNameOf(AcDbDatabase* db);

}  // namespace host::db::detail
