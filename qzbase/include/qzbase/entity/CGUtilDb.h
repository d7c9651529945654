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

    // ---- whole drawings ----------------------------------------------------------------
    // Drawing files are read into side databases of their own, destroyed before the call
    // returns; saves go to the database's own file name in the current drawing-file
    // format, keeping a backup.

    // Saves the database to its originalFileName under its document's lock (when a
    // document holds it): 1, with "保存图纸: " and the file name in the error log (level
    // 1002). 0 for a null database or a failed save (nothing logged).
    static int SaveDb(AcDbDatabase* database);
    // SaveDb on the working database.
    static void SaveCurDb();
    // Copies the model-space entities of the drawing file (with the records they use and
    // their extension dictionaries) into the model space of the working database: 1.
    // 0 with an alert ("Error reading DWG!", "wblock failed!", "No database!",
    // "insert failed!") when a step fails; 0 silently for an empty model space. The
    // working database is unchanged on failure.
    static int CloneCurDwg(CString sourcePath);
    // The same into the drawing file destPath, which is then saved: 1. A failed read,
    // copy or insert answers 0 with its alert and leaves the destination file as it was;
    // a failed save answers 0.
    static int CloneDwg(CString sourcePath, CString destPath);
    // Erases every model-space entity of the drawing file and saves it: 1. 0 when the file
    // cannot be read ("Error reading DWG!" and the path in the error log, level 1000) or
    // saved. The host variable DEMANDLOAD is 2 during the call and as before afterwards.
    static int ClearDwgFile(CString path);
    // Erases every model-space entity of the current document's database (no lock, no
    // save): 1; 0 when there is no current document or model space.
    static int ClearCurDwgFile();
    // Activates the first open document whose title, file part of the title, or file part
    // without its 4-character extension equals name without regard to case: 1. 0 when no
    // document matches (an empty name matches none) or the activation fails.
    static int ActiveDocument(CString name);
    // The file name of the open document holding the database, else the database's own
    // file name: 1. The text belongs to the document or database and stays valid while it
    // does. A null database answers 0 with name unchanged.
    static int GetOpenDWGDocFileName(AcDbDatabase* database, const wchar_t*& name);
    // Does nothing: 1.
    static int copyEntities(AcDbDatabase* source, AcDbDatabase* target);

protected:
    CGUtilDb() = default;
};
