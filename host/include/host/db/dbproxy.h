// AcDbProxyEntity and AcDbProxyObject: entities and objects of kinds the host does not
// model (splines, dimensions, meshes, layouts, variables of other programs, hatches with
// edges of every kind, 3D polylines and polygon or polyface meshes), read from a drawing
// file and kept with their group codes as read, so that a save writes them back as they
// came in.
//
// The database knows them as it knows every object: handle, owner, layer and the other
// common properties of an entity, extended data, extension dictionary; they are listed,
// opened, erased and saved. The host keeps their own pairs as text and does not read
// them, except for the kinds whose pairs are plain geometry (points and directions in
// world coordinates: SPLINE, MESH, 3DFACE, XLINE and the 3D polyline family), which can
// be transformed and copied soundly. Every other kind refuses transformBy and a copy
// (clone, getTransformedCopy, deep clone) with eNotApplicable, since the host cannot
// bring what it does not read along with it.
#pragma once

#include <string>
#include <vector>

#include "host/db/dbentity.h"

namespace host::db {

// One group-code pair as the file gave it (the value without its line end). A few codes
// below 0 mark where the writer puts what the database keeps instead of the pairs.
struct KeptPair {
    int code = 0;
    std::string value;
};

// Marks in a kept record's pairs.
enum KeptMark : int {
    kKeptOwnHandle = -1,   // the object's own handle (5, or 105 for DIMSTYLE)
    kKeptOwner = -2,       // 330: the owner
    kKeptExtDict = -3,     // the {ACAD_XDICTIONARY group (written when there is one)
    kKeptEntity = -4,      // 100 AcDbEntity and the entity's common properties
    kKeptSubHandle = -5,   // the handle of a record that follows (VERTEX, SEQEND): new on every save
    kKeptSubOwner = -6,    // 330 of such a record: the entity it belongs to
};

// The kept part of an object: its record kind and its pairs (up to its extended data).
// A pair of code 0 starts a record that belongs to the object (the VERTEX records and
// SEQEND of an old-style polyline).
class KeptRecord {
public:
    const std::string& dxfName() const { return m_dxfName; }
    const std::vector<KeptPair>& pairs() const { return m_pairs; }
    void set(std::string dxfName, std::vector<KeptPair> pairs);
    // Records that follow the object's own (each takes a new handle when written).
    int subRecords() const;
    // True for the kinds whose pairs are plain geometry (see the banner).
    bool isGeometry() const;
    // Moves the points and turns the directions of a geometry kind; eNotApplicable (the
    // pairs untouched) for the other kinds or a matrix that is no transform.
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform);
    // Points for the extents of a geometry kind; false for the other kinds.
    bool extents(AcDbExtents& extents) const;

private:
    std::string m_dxfName;
    std::vector<KeptPair> m_pairs;
};

}  // namespace host::db

class AcDbProxyEntity : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(AcDbProxyEntity);
    AcDbProxyEntity();
    ~AcDbProxyEntity() override;

    // The record kind the file gave ("SPLINE", "DIMENSION", ...); valid while the entity is.
    const ACHAR* originalDxfName() const;

    // Geometry kinds only (see the banner); eNotApplicable otherwise, nothing changed.
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
    // Geometry kinds only; eNotApplicable (extents untouched) otherwise.
    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
    // Nothing to explode into: eNotApplicable.
    Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const override;
    // Geometry kinds only; eNotApplicable otherwise (so clone() answers null).
    Acad::ErrorStatus copyFrom(const AcRxObject* other) override;

    // Host side: the pairs as read (the reader sets them, the writer reads them).
    const host::db::KeptRecord& kept() const { return m_kept; }
    host::db::KeptRecord& kept() { return m_kept; }

private:
    host::db::KeptRecord m_kept;
    mutable std::wstring m_name;
};

class AcDbProxyObject : public AcDbObject {
public:
    ACRX_DECLARE_MEMBERS(AcDbProxyObject);
    AcDbProxyObject();
    ~AcDbProxyObject() override;

    const ACHAR* originalDxfName() const;
    // Objects of other programs hold pointers the host does not follow: eNotApplicable.
    Acad::ErrorStatus copyFrom(const AcRxObject* other) override;

    const host::db::KeptRecord& kept() const { return m_kept; }
    host::db::KeptRecord& kept() { return m_kept; }

private:
    host::db::KeptRecord m_kept;
    mutable std::wstring m_name;
};
