// Symbol tables and their records: block, layer, line type, text style, registered
// application, dimension style, UCS, view and viewport.
//
// A table owns its records (they live in the table's database). Names match without
// regard to case and keep the case they were written with; an empty name, one longer
// than 255 characters, or one with any of  < > / \ " : ; ? * | , = `  is refused with
// eInvalidSymbolTableName (a leading '*' is allowed for block and viewport names, which
// the host uses for its own records such as "*Model_Space"). Iterators walk the records
// (or a block's entities) in the order they were added, as they were when the iterator
// was made; the caller deletes an iterator with delete.
#pragma once

#include "host/db/cmcolor.h"
#include "host/db/dbobject.h"
#include "host/db/detail/idcursor.h"
#include "host/ge/point.h"
#include "host/win/cstring.h"

class AcDbEntity;
class AcDbSortentsTable;
class AcDbSymbolTableRecord;
class AcDbSymbolTableIterator;

// ---- base classes ----------------------------------------------------------------------

class AcDbSymbolTable : public AcDbObject {
public:
    ACRX_DECLARE_MEMBERS(AcDbSymbolTable);
    ~AcDbSymbolTable() override;
    AcDbSymbolTable(const AcDbSymbolTable&) = delete;
    AcDbSymbolTable& operator=(const AcDbSymbolTable&) = delete;

    // The record named name opened in mode; rec is null on every failure (eKeyNotFound
    // when no record of that name, erased ones counted only with openErased).
    Acad::ErrorStatus getAt(const ACHAR* name, AcDbSymbolTableRecord*& rec, AcDb::OpenMode mode,
                            bool openErased = false) const;
    // The id of the record named name (eKeyNotFound, id unchanged, when there is none;
    // erased records are found only with getErased).
    Acad::ErrorStatus getAt(const ACHAR* name, AcDbObjectId& id, bool getErased = false) const;
    // True when a record that is not erased has the name / when id is one of the records.
    bool has(const ACHAR* name) const;
    bool has(AcDbObjectId id) const;
    // Adds a new record (not in a database, of this table's record class, with a valid
    // name not used by another record) to the table and the table's database; the table
    // must be open for write. On success the record is in the database, open for write
    // (the caller closes it) and id is its id. Failures leave the record with the caller.
    Acad::ErrorStatus add(AcDbSymbolTableRecord* rec);
    Acad::ErrorStatus add(AcDbObjectId& id, AcDbSymbolTableRecord* rec);
    Acad::ErrorStatus newIterator(AcDbSymbolTableIterator*& it, bool atBeginning = true,
                                  bool skipDeleted = true) const;

    // The class of the records this table holds.
    virtual AcRxClass* recordClass() const;
    // Host side: the records in order of adding.
    const AcDbObjectIdArray& recordIds() const { return m_records; }
    // Host side: the record named name without an open (a live one first, an erased one
    // only with erased); null when none.
    AcDbObjectId lookup(const ACHAR* name, bool erased = false) const;
    // Host side: a record's name or the record list changed.
    void namesChanged() const { m_indexStale = true; }

protected:
    AcDbSymbolTable();
    Acad::ErrorStatus openRecord(const ACHAR* name, AcDbObject*& rec, AcDb::OpenMode mode,
                                 bool openErased) const;

private:
    friend struct AcDbObjectAccess;
    struct NameIndex;
    AcDbObjectIdArray m_records;
    mutable NameIndex* m_index = nullptr;  // upper-cased names to records, owned; rebuilt when stale
    mutable bool m_indexStale = true;
};

class AcDbSymbolTableRecord : public AcDbObject {
public:
    ACRX_DECLARE_MEMBERS(AcDbSymbolTableRecord);
    ~AcDbSymbolTableRecord() override;

    // The name: as a pointer valid until the name changes or the record is deleted; as a
    // copy the caller frees with acutDelString; as a CString.
    Acad::ErrorStatus getName(const ACHAR*& name) const;
    Acad::ErrorStatus getName(ACHAR*& name) const;
    Acad::ErrorStatus getName(CString& name) const;
    CString name() const;
    // Needs write. eInvalidSymbolTableName for an invalid name, eDuplicateRecordName when
    // another record of the table has it; the name is unchanged on failure.
    Acad::ErrorStatus setName(const ACHAR* name);
    bool isDependent() const { return false; }
    bool isResolved() const { return true; }

    // True when name is acceptable for a record of this class.
    virtual bool isValidName(const ACHAR* name) const;
    // Host side: the name without an open check.
    const CString& nameRef() const { return m_name; }

protected:
    AcDbSymbolTableRecord();

private:
    CString m_name;
};

class AcDbSymbolTableIterator {
public:
    virtual ~AcDbSymbolTableIterator();
    void start(bool atBeginning = true, bool skipDeleted = true);
    bool done() const;
    void step(bool forward = true, bool skipDeleted = true);
    Acad::ErrorStatus getRecordId(AcDbObjectId& id) const;
    Acad::ErrorStatus getRecord(AcDbSymbolTableRecord*& rec, AcDb::OpenMode mode,
                                bool openErased = false) const;
    // Moves to the record id (eInvalidInput, position unchanged, when it is not there).
    Acad::ErrorStatus seek(AcDbObjectId id);

    // Host side: made by newIterator.
    explicit AcDbSymbolTableIterator(const AcDbObjectIdArray& ids, bool atBeginning, bool skipDeleted);
    AcDbSymbolTableIterator(const AcDbSymbolTableIterator&) = delete;
    AcDbSymbolTableIterator& operator=(const AcDbSymbolTableIterator&) = delete;

protected:
    host::db::detail::IdCursor m_cursor;
};

// Typed members of each concrete table (record and iterator types of that table).
#define HOST_SYMTAB_TYPED_MEMBERS_(RECORD, ITERATOR)                                        \
    using AcDbSymbolTable::add;                                                             \
    using AcDbSymbolTable::getAt;                                                           \
    using AcDbSymbolTable::newIterator;                                                     \
    Acad::ErrorStatus getAt(const ACHAR* name, RECORD*& rec, AcDb::OpenMode mode,           \
                            bool openErased = false) const;                                 \
    Acad::ErrorStatus add(RECORD* rec);                                                     \
    Acad::ErrorStatus add(AcDbObjectId& id, RECORD* rec);                                   \
    Acad::ErrorStatus newIterator(ITERATOR*& it, bool atBeginning = true,                   \
                                  bool skipDeleted = true) const;                           \
    AcRxClass* recordClass() const override

#define HOST_SYMTAB_ITERATOR_(ITERATOR, RECORD)                                             \
    class ITERATOR : public AcDbSymbolTableIterator {                                       \
    public:                                                                                 \
        using AcDbSymbolTableIterator::AcDbSymbolTableIterator;                             \
        using AcDbSymbolTableIterator::getRecord;                                           \
        Acad::ErrorStatus getRecord(RECORD*& rec, AcDb::OpenMode mode,                      \
                                    bool openErased = false) const;                         \
    }

// ---- blocks ----------------------------------------------------------------------------

class AcDbBlockTableRecord;
class AcDbBlockTableRecordIterator;
HOST_SYMTAB_ITERATOR_(AcDbBlockTableIterator, AcDbBlockTableRecord);

#define ACDB_MODEL_SPACE L"*Model_Space"
#define ACDB_PAPER_SPACE L"*Paper_Space"

class AcDbBlockTable : public AcDbSymbolTable {
public:
    ACRX_DECLARE_MEMBERS(AcDbBlockTable);
    AcDbBlockTable();
    HOST_SYMTAB_TYPED_MEMBERS_(AcDbBlockTableRecord, AcDbBlockTableIterator);
};

class AcDbBlockTableRecord : public AcDbSymbolTableRecord {
public:
    ACRX_DECLARE_MEMBERS(AcDbBlockTableRecord);
    AcDbBlockTableRecord();
    // Copies the record's contents (name included), never its identity.
    Acad::ErrorStatus copyFrom(const AcRxObject* other) override;
    ~AcDbBlockTableRecord() override;

    // Appends an entity that is in no database; the record must be in a database and open
    // for write (eNotOpenForWrite). On success the entity is in the record's database,
    // owned by this record, has its id and handle, takes the database's current layer,
    // line type and colour where it has none of its own, and stays open for write (the
    // caller closes it). On failure (eNullEntityPointer, eNotOpenForWrite, eAlreadyInDb,
    // eNotInDatabase, or an injected status) nothing changes: the entity stays the
    // caller's, not in a database.
    Acad::ErrorStatus appendAcDbEntity(AcDbObjectId& id, AcDbEntity* entity);
    Acad::ErrorStatus appendAcDbEntity(AcDbEntity* entity);
    // An iterator over the entities in order of appending; the caller deletes it.
    Acad::ErrorStatus newIterator(AcDbBlockTableRecordIterator*& it, bool atBeginning = true,
                                  bool skipDeleted = true) const;

    AcGePoint3d origin() const;
    Acad::ErrorStatus setOrigin(const AcGePoint3d& origin);
    // True for "*Model_Space" and the paper-space blocks ("*Paper_Space...").
    bool isLayout() const;
    AcDbObjectId getLayoutId() const;
    Acad::ErrorStatus setLayoutId(AcDbObjectId id);
    // True for a name starting with "*U" (or flagged anonymous).
    bool isAnonymous() const;
    bool hasAttributeDefinitions() const;
    bool isFromExternalReference() const { return false; }
    const ACHAR* comments() const;
    Acad::ErrorStatus setComments(const ACHAR* text);

    // The block's draw-order table (in its extension dictionary under "ACAD_SORTENTS"),
    // opened in mode; with createIfNecessary a missing one is made (the record must then
    // be open for write). eKeyNotFound (table null) when there is none.
    Acad::ErrorStatus getSortentsTable(AcDbSortentsTable*& table, AcDb::OpenMode mode,
                                       bool createIfNecessary = false);

    bool isValidName(const ACHAR* name) const override;
    // Host side: the entities in order of appending.
    const AcDbObjectIdArray& entityIds() const { return m_entities; }

private:
    friend struct AcDbObjectAccess;
    AcDbObjectIdArray m_entities;
    AcGePoint3d m_origin;
    AcDbObjectId m_layoutId;
    CString m_comments;
};

class AcDbBlockTableRecordIterator {
public:
    virtual ~AcDbBlockTableRecordIterator();
    void start(bool atBeginning = true, bool skipDeleted = true);
    bool done() const;
    void step(bool forward = true, bool skipDeleted = true);
    Acad::ErrorStatus getEntityId(AcDbObjectId& id) const;
    Acad::ErrorStatus getEntity(AcDbEntity*& ent, AcDb::OpenMode mode, bool openErased = false) const;
    Acad::ErrorStatus seek(AcDbObjectId id);
    AcDbObjectId blockTableRecordId() const { return m_owner; }

    // Host side: made by newIterator.
    AcDbBlockTableRecordIterator(AcDbObjectId owner, const AcDbObjectIdArray& ids, bool atBeginning,
                                 bool skipDeleted);
    AcDbBlockTableRecordIterator(const AcDbBlockTableRecordIterator&) = delete;
    AcDbBlockTableRecordIterator& operator=(const AcDbBlockTableRecordIterator&) = delete;

private:
    AcDbObjectId m_owner;
    host::db::detail::IdCursor m_cursor;
};

// ---- layers ----------------------------------------------------------------------------

class AcDbLayerTableRecord;
HOST_SYMTAB_ITERATOR_(AcDbLayerTableIterator, AcDbLayerTableRecord);

class AcDbLayerTable : public AcDbSymbolTable {
public:
    ACRX_DECLARE_MEMBERS(AcDbLayerTable);
    AcDbLayerTable();
    HOST_SYMTAB_TYPED_MEMBERS_(AcDbLayerTableRecord, AcDbLayerTableIterator);
};

class AcDbLayerTableRecord : public AcDbSymbolTableRecord {
public:
    ACRX_DECLARE_MEMBERS(AcDbLayerTableRecord);
    AcDbLayerTableRecord();
    // Copies the record's contents (name included), never its identity.
    Acad::ErrorStatus copyFrom(const AcRxObject* other) override;

    // Colour (an index colour 7 by default; by layer and by block are not layer colours).
    AcCmColor color() const;
    void setColor(const AcCmColor& color);
    AcDbObjectId linetypeObjectId() const;
    void setLinetypeObjectId(AcDbObjectId id);
    AcDb::LineWeight lineWeight() const;
    Acad::ErrorStatus setLineWeight(AcDb::LineWeight weight);
    AcCmTransparency transparency() const;
    Acad::ErrorStatus setTransparency(const AcCmTransparency& t);
    bool isOff() const;
    void setIsOff(bool off);
    bool isFrozen() const;
    Acad::ErrorStatus setIsFrozen(bool frozen);
    bool isLocked() const;
    void setIsLocked(bool locked);
    bool isPlottable() const;
    Acad::ErrorStatus setIsPlottable(bool plot);
    bool isHidden() const;
    Acad::ErrorStatus setIsHidden(bool hidden);
    const ACHAR* description() const;
    Acad::ErrorStatus setDescription(const ACHAR* text);

private:
    AcCmColor m_color;
    AcDbObjectId m_linetype;
    AcDb::LineWeight m_lineWeight = AcDb::kLnWtByLwDefault;
    AcCmTransparency m_transparency;
    bool m_off = false, m_frozen = false, m_locked = false, m_plottable = true, m_hidden = false;
    CString m_description;
};

// ---- line types ------------------------------------------------------------------------

class AcDbLinetypeTableRecord;
HOST_SYMTAB_ITERATOR_(AcDbLinetypeTableIterator, AcDbLinetypeTableRecord);

class AcDbLinetypeTable : public AcDbSymbolTable {
public:
    ACRX_DECLARE_MEMBERS(AcDbLinetypeTable);
    AcDbLinetypeTable();
    HOST_SYMTAB_TYPED_MEMBERS_(AcDbLinetypeTableRecord, AcDbLinetypeTableIterator);
};

class AcDbLinetypeTableRecord : public AcDbSymbolTableRecord {
public:
    ACRX_DECLARE_MEMBERS(AcDbLinetypeTableRecord);
    AcDbLinetypeTableRecord();
    // Copies the record's contents (name included), never its identity.
    Acad::ErrorStatus copyFrom(const AcRxObject* other) override;

    // The description text shown beside the pattern.
    const ACHAR* comments() const;
    Acad::ErrorStatus setComments(const ACHAR* text);
    const ACHAR* asciiDescription() const { return comments(); }
    Acad::ErrorStatus setAsciiDescription(const ACHAR* text) { return setComments(text); }
    // The pattern: its total length and its dashes (drawing units; positive a dash,
    // negative a gap, 0 a dot).
    double patternLength() const;
    Acad::ErrorStatus setPatternLength(double length);
    int numDashes() const;
    // Grows or shrinks the dash list; new dashes are 0.
    Acad::ErrorStatus setNumDashes(int count);
    double dashLengthAt(int index) const;
    Acad::ErrorStatus setDashLengthAt(int index, double length);
    bool isScaledToFit() const;
    void setIsScaledToFit(bool fit);

private:
    CString m_comments;
    double m_patternLength = 0.0;
    AcGeDoubleArray m_dashes;
    bool m_scaledToFit = false;
};

// ---- text styles -----------------------------------------------------------------------

class AcDbTextStyleTableRecord;
HOST_SYMTAB_ITERATOR_(AcDbTextStyleTableIterator, AcDbTextStyleTableRecord);

class AcDbTextStyleTable : public AcDbSymbolTable {
public:
    ACRX_DECLARE_MEMBERS(AcDbTextStyleTable);
    AcDbTextStyleTable();
    HOST_SYMTAB_TYPED_MEMBERS_(AcDbTextStyleTableRecord, AcDbTextStyleTableIterator);
};

class AcDbTextStyleTableRecord : public AcDbSymbolTableRecord {
public:
    ACRX_DECLARE_MEMBERS(AcDbTextStyleTableRecord);
    AcDbTextStyleTableRecord();
    // Copies the record's contents (name included), never its identity.
    Acad::ErrorStatus copyFrom(const AcRxObject* other) override;

    double textSize() const;                 // fixed height; 0 when not fixed
    Acad::ErrorStatus setTextSize(double size);
    double xScale() const;                   // width factor
    Acad::ErrorStatus setXScale(double scale);
    double obliquingAngle() const;           // radians
    Acad::ErrorStatus setObliquingAngle(double angle);
    double priorSize() const;
    Acad::ErrorStatus setPriorSize(double size);
    bool isShapeFile() const;
    void setIsShapeFile(bool shape);
    bool isVertical() const;
    void setIsVertical(bool vertical);
    Adesk::UInt8 flagBits() const;           // 2 backwards, 4 upside down
    void setFlagBits(Adesk::UInt8 bits);
    Acad::ErrorStatus fileName(const ACHAR*& name) const;
    Acad::ErrorStatus setFileName(const ACHAR* name);
    Acad::ErrorStatus bigFontFileName(const ACHAR*& name) const;
    Acad::ErrorStatus setBigFontFileName(const ACHAR* name);

private:
    double m_textSize = 0.0, m_xScale = 1.0, m_oblique = 0.0, m_priorSize = 2.5;
    bool m_shape = false, m_vertical = false;
    Adesk::UInt8 m_flagBits = 0;
    CString m_fileName, m_bigFont;
};

// ---- registered applications -----------------------------------------------------------

class AcDbRegAppTableRecord;
HOST_SYMTAB_ITERATOR_(AcDbRegAppTableIterator, AcDbRegAppTableRecord);

class AcDbRegAppTable : public AcDbSymbolTable {
public:
    ACRX_DECLARE_MEMBERS(AcDbRegAppTable);
    AcDbRegAppTable();
    HOST_SYMTAB_TYPED_MEMBERS_(AcDbRegAppTableRecord, AcDbRegAppTableIterator);
};

class AcDbRegAppTableRecord : public AcDbSymbolTableRecord {
public:
    ACRX_DECLARE_MEMBERS(AcDbRegAppTableRecord);
    AcDbRegAppTableRecord();
    // Copies the record's contents (name included), never its identity.
    Acad::ErrorStatus copyFrom(const AcRxObject* other) override;
};

// ---- dimension styles ------------------------------------------------------------------

class AcDbDimStyleTableRecord;
HOST_SYMTAB_ITERATOR_(AcDbDimStyleTableIterator, AcDbDimStyleTableRecord);

class AcDbDimStyleTable : public AcDbSymbolTable {
public:
    ACRX_DECLARE_MEMBERS(AcDbDimStyleTable);
    AcDbDimStyleTable();
    HOST_SYMTAB_TYPED_MEMBERS_(AcDbDimStyleTableRecord, AcDbDimStyleTableIterator);
};

class AcDbDimStyleTableRecord : public AcDbSymbolTableRecord {
public:
    ACRX_DECLARE_MEMBERS(AcDbDimStyleTableRecord);
    AcDbDimStyleTableRecord();
    // Copies the record's contents (name included), never its identity.
    Acad::ErrorStatus copyFrom(const AcRxObject* other) override;

    double dimscale() const;
    Acad::ErrorStatus setDimscale(double v);
    double dimtxt() const;
    Acad::ErrorStatus setDimtxt(double v);
    double dimasz() const;
    Acad::ErrorStatus setDimasz(double v);
    AcDbObjectId dimtxsty() const;
    Acad::ErrorStatus setDimtxsty(AcDbObjectId id);

private:
    double m_dimscale = 1.0, m_dimtxt = 2.5, m_dimasz = 2.5;
    AcDbObjectId m_dimtxsty;
};

// ---- UCS -------------------------------------------------------------------------------

class AcDbUCSTableRecord;
HOST_SYMTAB_ITERATOR_(AcDbUCSTableIterator, AcDbUCSTableRecord);

class AcDbUCSTable : public AcDbSymbolTable {
public:
    ACRX_DECLARE_MEMBERS(AcDbUCSTable);
    AcDbUCSTable();
    HOST_SYMTAB_TYPED_MEMBERS_(AcDbUCSTableRecord, AcDbUCSTableIterator);
};

class AcDbUCSTableRecord : public AcDbSymbolTableRecord {
public:
    ACRX_DECLARE_MEMBERS(AcDbUCSTableRecord);
    AcDbUCSTableRecord();
    // Copies the record's contents (name included), never its identity.
    Acad::ErrorStatus copyFrom(const AcRxObject* other) override;

    AcGePoint3d origin() const;
    void setOrigin(const AcGePoint3d& p);
    AcGeVector3d xAxis() const;
    void setXAxis(const AcGeVector3d& v);
    AcGeVector3d yAxis() const;
    void setYAxis(const AcGeVector3d& v);

private:
    AcGePoint3d m_origin;
    AcGeVector3d m_x = AcGeVector3d::kXAxis, m_y = AcGeVector3d::kYAxis;
};

// ---- views and viewports ---------------------------------------------------------------

class AcDbAbstractViewTableRecord : public AcDbSymbolTableRecord {
public:
    ACRX_DECLARE_MEMBERS(AcDbAbstractViewTableRecord);

    // Centre in display coordinates, height and width in drawing units, direction from
    // the target towards the viewer, twist in radians, lens length in millimetres.
    AcGePoint2d centerPoint() const;
    void setCenterPoint(const AcGePoint2d& p);
    double height() const;
    void setHeight(double h);
    double width() const;
    void setWidth(double w);
    AcGePoint3d target() const;
    void setTarget(const AcGePoint3d& p);
    AcGeVector3d viewDirection() const;
    void setViewDirection(const AcGeVector3d& v);
    double viewTwist() const;
    void setViewTwist(double angle);
    double lensLength() const;
    void setLensLength(double length);
    double frontClipDistance() const;
    void setFrontClipDistance(double d);
    double backClipDistance() const;
    void setBackClipDistance(double d);
    bool perspectiveEnabled() const;
    void setPerspectiveEnabled(bool on);
    bool frontClipEnabled() const;
    void setFrontClipEnabled(bool on);
    bool backClipEnabled() const;
    void setBackClipEnabled(bool on);
    bool frontClipAtEye() const;
    void setFrontClipAtEye(bool on);

protected:
    AcDbAbstractViewTableRecord();

private:
    AcGePoint2d m_center;
    double m_height = 1.0, m_width = 1.0, m_twist = 0.0, m_lens = 50.0, m_front = 0.0, m_back = 0.0;
    AcGePoint3d m_target;
    AcGeVector3d m_dir = AcGeVector3d::kZAxis;
    bool m_persp = false, m_frontOn = false, m_backOn = false, m_frontAtEye = true;
};

class AcDbViewTableRecord;
HOST_SYMTAB_ITERATOR_(AcDbViewTableIterator, AcDbViewTableRecord);

class AcDbViewTable : public AcDbSymbolTable {
public:
    ACRX_DECLARE_MEMBERS(AcDbViewTable);
    AcDbViewTable();
    HOST_SYMTAB_TYPED_MEMBERS_(AcDbViewTableRecord, AcDbViewTableIterator);
};

class AcDbViewTableRecord : public AcDbAbstractViewTableRecord {
public:
    ACRX_DECLARE_MEMBERS(AcDbViewTableRecord);
    AcDbViewTableRecord();
    // Copies the record's contents (name included), never its identity.
    Acad::ErrorStatus copyFrom(const AcRxObject* other) override;
    bool isPaperspaceView() const;
    void setIsPaperspaceView(bool paper);

private:
    bool m_paper = false;
};

class AcDbViewportTableRecord;
HOST_SYMTAB_ITERATOR_(AcDbViewportTableIterator, AcDbViewportTableRecord);

class AcDbViewportTable : public AcDbSymbolTable {
public:
    ACRX_DECLARE_MEMBERS(AcDbViewportTable);
    AcDbViewportTable();
    HOST_SYMTAB_TYPED_MEMBERS_(AcDbViewportTableRecord, AcDbViewportTableIterator);
};

class AcDbViewportTableRecord : public AcDbAbstractViewTableRecord {
public:
    ACRX_DECLARE_MEMBERS(AcDbViewportTableRecord);
    AcDbViewportTableRecord();
    // Copies the record's contents (name included), never its identity.
    Acad::ErrorStatus copyFrom(const AcRxObject* other) override;
    // Corners of the viewport in the drawing window, 0 to 1.
    AcGePoint2d lowerLeftCorner() const;
    void setLowerLeftCorner(const AcGePoint2d& p);
    AcGePoint2d upperRightCorner() const;
    void setUpperRightCorner(const AcGePoint2d& p);

    bool isValidName(const ACHAR* name) const override;

private:
    AcGePoint2d m_ll{0.0, 0.0}, m_ur{1.0, 1.0};
};
