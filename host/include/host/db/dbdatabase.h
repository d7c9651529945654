// AcDbDatabase: one drawing, the owner of every object in it.
//
// A database owns its objects and deletes them when it is destroyed; the caller owns a
// database it creates and deletes it with delete. Handles are given in creation order
// from the handle seed and stay with their object for its life (and in drawing files).
// The default drawing holds the block table ("*Model_Space", "*Paper_Space"), layer "0",
// line types "ByBlock", "ByLayer", "Continuous", text style "Standard", registered
// application "ACAD", dimension style "Standard", the UCS and view tables (empty), the
// viewport table with "*Active", and the named-objects dictionary.
#pragma once

#include "host/db/cmcolor.h"
#include "host/db/dbobject.h"
#include "host/db/dbsymtb.h"
#include "host/ge/matrix.h"

class AcDbDictionary;

namespace host::db::detail {
struct DatabaseImpl;
}

// File sharing modes of readDwgFile.
#ifndef _SH_DENYRW
#define _SH_DENYRW 0x10
#define _SH_DENYWR 0x20
#define _SH_DENYRD 0x30
#define _SH_DENYNO 0x40
#endif

class SecurityParams;

class AcDbDatabase : public AcRxObject {
public:
    ACRX_DECLARE_MEMBERS(AcDbDatabase);

    // buildDefaultDrawing false gives a database with no objects at all (for reading a
    // drawing file into); noDocument is kept and answered by isNoDocument.
    explicit AcDbDatabase(bool buildDefaultDrawing = true, bool noDocument = false);
    ~AcDbDatabase() override;
    AcDbDatabase(const AcDbDatabase&) = delete;
    AcDbDatabase& operator=(const AcDbDatabase&) = delete;

    // ---- symbol tables and the named-objects dictionary --------------------------------
    // Each opens the table in mode; the pointer is null on failure (eNullObjectId for a
    // database that has no such table, or the open's status).
    Acad::ErrorStatus getBlockTable(AcDbBlockTable*& table, AcDb::OpenMode mode);
    Acad::ErrorStatus getLayerTable(AcDbLayerTable*& table, AcDb::OpenMode mode);
    Acad::ErrorStatus getLinetypeTable(AcDbLinetypeTable*& table, AcDb::OpenMode mode);
    Acad::ErrorStatus getTextStyleTable(AcDbTextStyleTable*& table, AcDb::OpenMode mode);
    Acad::ErrorStatus getRegAppTable(AcDbRegAppTable*& table, AcDb::OpenMode mode);
    Acad::ErrorStatus getDimStyleTable(AcDbDimStyleTable*& table, AcDb::OpenMode mode);
    Acad::ErrorStatus getUCSTable(AcDbUCSTable*& table, AcDb::OpenMode mode);
    Acad::ErrorStatus getViewTable(AcDbViewTable*& table, AcDb::OpenMode mode);
    Acad::ErrorStatus getViewportTable(AcDbViewportTable*& table, AcDb::OpenMode mode);
    Acad::ErrorStatus getSymbolTable(AcDbBlockTable*& table, AcDb::OpenMode mode) { return getBlockTable(table, mode); }
    Acad::ErrorStatus getSymbolTable(AcDbLayerTable*& table, AcDb::OpenMode mode) { return getLayerTable(table, mode); }
    Acad::ErrorStatus getSymbolTable(AcDbLinetypeTable*& table, AcDb::OpenMode mode) { return getLinetypeTable(table, mode); }
    Acad::ErrorStatus getSymbolTable(AcDbTextStyleTable*& table, AcDb::OpenMode mode) { return getTextStyleTable(table, mode); }
    Acad::ErrorStatus getSymbolTable(AcDbRegAppTable*& table, AcDb::OpenMode mode) { return getRegAppTable(table, mode); }
    Acad::ErrorStatus getSymbolTable(AcDbDimStyleTable*& table, AcDb::OpenMode mode) { return getDimStyleTable(table, mode); }
    Acad::ErrorStatus getSymbolTable(AcDbUCSTable*& table, AcDb::OpenMode mode) { return getUCSTable(table, mode); }
    Acad::ErrorStatus getSymbolTable(AcDbViewTable*& table, AcDb::OpenMode mode) { return getViewTable(table, mode); }
    Acad::ErrorStatus getSymbolTable(AcDbViewportTable*& table, AcDb::OpenMode mode) { return getViewportTable(table, mode); }
    Acad::ErrorStatus getNamedObjectsDictionary(AcDbDictionary*& dict, AcDb::OpenMode mode);

    AcDbObjectId blockTableId() const;
    AcDbObjectId layerTableId() const;
    AcDbObjectId linetypeTableId() const;
    AcDbObjectId textStyleTableId() const;
    AcDbObjectId regAppTableId() const;
    AcDbObjectId dimStyleTableId() const;
    AcDbObjectId UCSTableId() const;
    AcDbObjectId viewTableId() const;
    AcDbObjectId viewportTableId() const;
    AcDbObjectId namedObjectsDictionaryId() const;
    AcDbObjectId modelSpaceId() const;
    AcDbObjectId paperSpaceId() const;
    AcDbObjectId byLayerLinetype() const;
    AcDbObjectId byBlockLinetype() const;
    AcDbObjectId continuousLinetype() const;
    AcDbObjectId layerZero() const;

    // ---- current values ---------------------------------------------------------------
    // The block new entities go to: model space when tilemode is on (the default), the
    // paper-space block when it is off.
    AcDbObjectId currentSpaceId() const;
    bool tilemode() const;
    Acad::ErrorStatus setTilemode(bool on);
    AcDbObjectId clayer() const;
    // eInvalidInput for an id that is not a live layer of this database, eInvalidLayer
    // for a frozen layer; the current layer is unchanged on failure.
    Acad::ErrorStatus setClayer(AcDbObjectId layerId);
    AcDbObjectId celtype() const;
    Acad::ErrorStatus setCeltype(AcDbObjectId linetypeId);
    AcCmColor cecolor() const;
    Acad::ErrorStatus setCecolor(const AcCmColor& color);
    AcDb::LineWeight celweight() const;
    Acad::ErrorStatus setCelweight(AcDb::LineWeight weight);
    double celtscale() const;
    Acad::ErrorStatus setCeltscale(double scale);
    double ltscale() const;
    Acad::ErrorStatus setLtscale(double scale);
    AcDbObjectId textstyle() const;
    Acad::ErrorStatus setTextstyle(AcDbObjectId id);
    AcDbObjectId dimstyle() const;
    Acad::ErrorStatus setDimstyle(AcDbObjectId id);
    double textsize() const;
    Acad::ErrorStatus setTextsize(double size);
    AcGePoint3d insbase() const;
    Acad::ErrorStatus setInsbase(const AcGePoint3d& p);
    AcGePoint3d extmin() const;
    AcGePoint3d extmax() const;
    Acad::ErrorStatus setExtmin(const AcGePoint3d& p);
    Acad::ErrorStatus setExtmax(const AcGePoint3d& p);
    Acad::ErrorStatus updateExt(bool doBestFit = false);
    Adesk::Int16 pdmode() const;
    Acad::ErrorStatus setPdmode(Adesk::Int16 mode);
    double pdsize() const;
    Acad::ErrorStatus setPdsize(double size);

    // ---- handles and objects ----------------------------------------------------------
    // The next handle to be given.
    AcDbHandle handseed() const;
    // The id of the object with the handle: eUnknownHandle (id unchanged) when none; with
    // createIfNotFound a placeholder id is made for a handle not used yet (an object
    // added later under that handle takes it).
    Acad::ErrorStatus getAcDbObjectId(AcDbObjectId& id, bool createIfNotFound, const AcDbHandle& handle,
                                      Adesk::UInt32 xRefId = 0);
    // Adds an object that is in no database (owner not set); it stays open for write
    // (the caller closes it). eAlreadyInDb / eNullObjectPointer / an injected status
    // leave the object with the caller, unchanged.
    Acad::ErrorStatus addAcDbObject(AcDbObject* obj);
    Acad::ErrorStatus addAcDbObject(AcDbObjectId& id, AcDbObject* obj);

    bool isNoDocument() const;

    // ---- drawing files (defined with the drawing-file reader and writer) ----------------
    // Reads a drawing file into this database (built without the default drawing);
    // shmode is one of the _SH_ sharing modes.
    Acad::ErrorStatus readDwgFile(const ACHAR* fileName, int shmode = _SH_DENYWR,
                                  bool allowCPConversion = false, const wchar_t* password = nullptr);
    Acad::ErrorStatus saveAs(const ACHAR* fileName, const SecurityParams* security = nullptr);
    Acad::ErrorStatus saveAs(const ACHAR* fileName, bool bakAndRename,
                             AcDb::AcDbDwgVersion version = AcDb::kDHL_CURRENT,
                             const SecurityParams* security = nullptr);
    Acad::ErrorStatus save();
    Acad::ErrorStatus closeInput(bool closeFile = false);
    // The file the database was read from or last saved to ("" for a new one).
    Acad::ErrorStatus getFilename(const ACHAR*& fileName) const;
    Acad::ErrorStatus originalFileName(const ACHAR*& fileName) const;
    const ACHAR* originalFileName() const;
    Acad::ErrorStatus dxfIn(const ACHAR* fileName, const ACHAR* logFileName = nullptr);
    Acad::ErrorStatus dxfOut(const ACHAR* fileName, int precision = 16,
                             AcDb::AcDbDwgVersion version = AcDb::kDHL_CURRENT, bool saveThumbnail = false);

    // ---- copying between databases ------------------------------------------------------
    // Copies reach every record they refer to (layers, line types, text styles, registered
    // applications of their extended data, found by name in the target or copied into
    // it) and bring their extension dictionaries along. The source is not changed.
    //
    // A new database (owned by the caller; null on failure) holding copies of the ids,
    // which must be live entities of this database's model space (eInvalidInput), in its
    // model space; basePoint becomes its insertion base.
    Acad::ErrorStatus wblock(AcDbDatabase*& output, const AcDbObjectIdArray& ids, const AcGePoint3d& basePoint);
    // A new database with copies of all of this one's model-space entities and records.
    Acad::ErrorStatus wblock(AcDbDatabase*& output);
    // Copies the model-space entities of source into this model space, transformed by
    // xform; records of the same name already here are kept. An entity that cannot follow
    // the transform refuses the whole insert (no entity is copied). eInvalidInput for a
    // null source or this database itself.
    Acad::ErrorStatus insert(const AcGeMatrix3d& xform, AcDbDatabase* source, bool preserveSourceDatabase = true);
    // Loads the line type ltName ("*" for all of them) from a line-type file (lines
    // "*NAME,description" each followed by "A,dash,gap,..."; ';' starts a comment; names
    // match without regard to case). eFileNotFound for a file that cannot be read,
    // eUndefinedLineType when the file has no such line type, eDuplicateRecordName when
    // the drawing has it already (nothing is changed then).
    Acad::ErrorStatus loadLineTypeFile(const ACHAR* ltName, const ACHAR* fileName);
    Acad::ErrorStatus disableUndoRecording(bool disable);
    bool undoRecording() const;

    // Host side: the database's insides (see host/db/detail/internals.h).
    host::db::detail::DatabaseImpl& impl() const { return *m_impl; }

private:
    host::db::detail::DatabaseImpl* m_impl;
};
