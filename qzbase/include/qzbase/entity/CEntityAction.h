// CEntityAction: static services on entities: copies through a deep-clone filer, hatches
// split by loop, multi-line texts and polylines broken into pieces, arrays of open or
// owned entities, block-reference explosion (with attribute values as texts) and the
// geometric extents of block references.
//
// Ownership: every entity a member creates and hands back (clones, exploded pieces,
// attribute texts) lies outside every database and belongs to the caller, who appends
// it to a database or deletes it. Clones and hatch pieces are not registered with the
// allocation tracker; exploded pieces and texts are (release them with
// QzArray::deleteAll or ReleasePtrArray). Lengths are drawing units.
#pragma once

#include <companion/QzArray.h>
#include <host/afx.h>
#include <host/arx.h>

#include "qzbase/frame/QzExport.h"

class QZBASE_API CEntityAction {
public:
    CEntityAction() = default;
    CEntityAction(const CEntityAction&) = default;
    CEntityAction& operator=(const CEntityAction&) = default;
    virtual ~CEntityAction() = default;

    // ---- copies --------------------------------------------------------------------------
    // A full copy of the entity, in no database, made by filing it out and into a new
    // object of its class. out is set on success and null on failure. eInvalidInput for a
    // null entity, eOutOfMemory when no object of the class can be made, else the filing
    // status.
    static Acad::ErrorStatus CloneAcDbEntity(AcDbEntity*& out, const AcDbEntity* entity);
    // The entity of id opened for read, copied, closed; the open's status on failure.
    static Acad::ErrorStatus CloneAcDbEntity(AcDbEntity*& out, const AcDbObjectId& id);
    // Copies appended to out in order. On the first failure the copies of this call are
    // deleted, out holds again exactly what it held before, and the status is returned.
    static Acad::ErrorStatus CloneAcDbEntity(AcArray<void*>& out, const AcArray<void*>& entities);
    static Acad::ErrorStatus CloneAcDbEntity(AcArray<void*>& out, const AcDbObjectIdArray& ids);
    // The target (not null, open for write) takes the source's filed state.
    static Acad::ErrorStatus SetFromSameEntity(AcDbEntity* target, const AcDbEntity* source);

    // ---- decomposition -------------------------------------------------------------------
    // One copy of the hatch per loop (holding that loop only), appended to out in loop
    // order. eInvalidInput for null; status 420 for a hatch without loops; a failing copy
    // answers its status and appends nothing.
    static Acad::ErrorStatus BreakHatch(AcArray<void*>& out, const AcDbHatch* hatch);
    // The texts of the multi-line text appended (registered); false, nothing appended,
    // when the host cannot explode it.
    static bool BreakMText(QzArray<AcDbText*>& texts, const AcDbMText* mtext);
    static void BreakMText(QzArray<AcDbText*>& texts, const QzArray<AcDbMText*>& mtexts);
    // The lines and arcs of the polyline appended (registered) to lines and arcs; pieces
    // of other kinds are deleted. A null polyline, an id that is not a polyline, or a
    // failing explode appends nothing.
    static void BreakPolyline(QzArray<AcDbLine*>& lines, QzArray<AcDbArc*>& arcs, const AcDbPolyline* polyline);
    static void BreakPolyline(QzArray<AcDbLine*>& lines, QzArray<AcDbArc*>& arcs, const AcDbObjectId& id);
    static void BreakPolyline(QzArray<AcDbLine*>& lines, QzArray<AcDbArc*>& arcs,
                              const QzArray<AcDbPolyline*>& polylines);
    static void BreakPolyline(QzArray<AcDbLine*>& lines, QzArray<AcDbArc*>& arcs, const AcDbObjectIdArray& ids);

    // ---- arrays of entities --------------------------------------------------------------
    // Appends the entities that open for read, still open (close them with CloseEntsPtr).
    static void OpenEntsForRead(AcArray<void*>& out, const AcDbObjectIdArray& ids);
    // close() on each element; the array keeps its length.
    static void CloseEntsPtr(AcArray<void*>& entities);
    // Unregisters and deletes each element (entities in no database), then empties it.
    static void ReleasePtrArray(AcArray<void*>& entities);
    // Each entity appended to the current space of the working database through AddToDb
    // (which takes it over in every case); the ids of the appended ones are appended to ids.
    static void AddEntsToCurDatabase(AcDbObjectIdArray& ids, AcArray<void*>& entities);
    // Each entity appended to the model space of database; one that fails stays the caller's.
    static void AddEntsToCurDatabase(const QzArray<AcDbEntity*>& entities, AcDbDatabase* database);

    // ---- other services ------------------------------------------------------------------
    static void Highlight(const AcDbObjectId& id);
    static void Highlight(const AcDbObjectIdArray& ids);
    // The name of the reference's block; false, name unchanged, when there is none.
    static bool GetBlockName(CString& name, const AcDbBlockReference* reference);
    static bool GetBlockName(CString& name, const AcDbObjectId& id);
    // Freezes or thaws a layer of the working database: true when the host accepted it.
    static bool SetLayerIsFrozen(bool frozen, const CString& layer);
    // Turns a layer of the working database off or on: true when the layer was found.
    static bool SetLayerIsClose(bool off, const CString& layer);
    // Centre of the entity's extents; false (point unchanged) when it has none.
    static bool GetGeomExtentsCenter(AcGePoint3d& point, const AcDbEntity* entity);
    static bool GetGeomExtentsCenter(AcGePoint3d& point, const AcDbExtents& extents);
    // The plan area centroid of the polygon of the vertices (bulges ignored), z kept; one
    // or two vertices give the middle of their box at z 0. False for no vertex or a zero
    // area (point unchanged).
    static bool GetPolylineCenter(AcGePoint3d& point, const AcDbPolyline* polyline);

    // ---- block-reference explosion ------------------------------------------------------
    // The reference's contents as free entities, with the texts of its attributes after
    // them, appended to out. Result: the length of out after the call; 0 when id does not
    // open as a block reference.
    static int ExplodeBlock(const AcDbObjectId& id, bool bRecursive, QzArray<AcDbEntity*>& out, bool bFlatZ = false,
                            bool bUniformScale = false);
    static int ExplodeBlock(const AcDbBlockReference* reference, bool bRecursive, QzArray<AcDbEntity*>& out,
                            bool bFlatZ = false, bool bUniformScale = false);
    // Explodes by both roads (the host's explode and the placed copies of the definition)
    // and appends the result that matches the reference's extents better. Result: the
    // lengths of entities and texts after the call.
    static int ExplodeBlockAttrib(const AcDbBlockReference* reference, bool bRecursive,
                                  QzArray<AcDbEntity*>& entities, QzArray<AcDbEntity*>& texts, bool bFlatZ = false,
                                  bool bUniformScale = false);
    // The text of the attribute with the tag (any letter case); with no match and a single
    // attribute, that one's text. False (value unchanged) otherwise.
    static bool GetBlockAttributeValue(const AcDbBlockReference* reference, const CString& tag, CString& value);
    // A registered text per visible attribute, appended; the number appended.
    static int GetBlockAttributeText(const AcDbBlockReference* reference, QzArray<AcDbEntity*>& texts);
    // The text takes the attribute's properties, placement and string; eInvalidInput for null.
    static Acad::ErrorStatus SetAttribText(const AcDbAttribute* attribute, AcDbText* text);
    // Explodes every block reference of the database's model space in place: the pieces
    // are appended to model space, the references erased, then their definitions.
    static void ExplodeAllBlock(AcDbDatabase* database);

    // ---- block-reference extents --------------------------------------------------------
    // The extents of a reference as its visible geometry (see GetBlockRefGeomExtents);
    // the host's extents for every other entity. extents is added to.
    static Acad::ErrorStatus GetEntityGeomExtents(AcDbEntity* entity, AcDbExtents& extents);
    // Adds to extents the boxes of the block's entities placed by xform times the
    // reference's transform (nested references included; attribute definitions and blank
    // texts left out) and of the reference's visible attributes where they stand.
    // Result: the status of the last host call that counts (eNullExtents for a last
    // entity without extents).
    static Acad::ErrorStatus GetBlockRefGeomExtents(AcDbBlockReference* reference, AcDbExtents& extents,
                                                    const AcGeMatrix3d& xform);

protected:
    static int ExplodeBlockAttribOrg(const AcDbBlockReference* reference, bool bRecursive,
                                     QzArray<AcDbEntity*>& entities, QzArray<AcDbEntity*>& texts, bool bFlatZ,
                                     bool bUniformScale);
    static int ExplodeBlockAttribSafe(const AcDbBlockReference* reference, bool bRecursive,
                                      QzArray<AcDbEntity*>& entities, QzArray<AcDbEntity*>& texts, bool bFlatZ,
                                      bool bUniformScale);
    static int ExplodeBlockAttribOrgSub(const AcDbBlockReference* reference, AcArray<void*>& pieces, bool bRecursive,
                                        QzArray<AcDbEntity*>& entities, QzArray<AcDbEntity*>& texts, bool bFlatZ,
                                        bool bUniformScale);
    static int ExplodeBlockAttribSafeSub(const AcDbBlockReference* reference, AcArray<void*>& pieces, bool bRecursive,
                                         QzArray<AcDbEntity*>& entities, QzArray<AcDbEntity*>& texts, bool bFlatZ,
                                         bool bUniformScale);
    // The shared post-processing of both roads: takes over every piece (pieces is emptied).
    static int ExplodeBlockAttribCommon(const AcDbBlockReference* reference, AcArray<void*>& pieces, bool bRecursive,
                                        QzArray<AcDbEntity*>& entities, QzArray<AcDbEntity*>& texts, bool bFlatZ,
                                        bool bUniformScale, bool bOrg);
    // The largest of the width difference, the height difference and the centre distance.
    static double GetDist(const AcDbExtents& a, const AcDbExtents& b);
    // Width and height in plan, and the plan centre (centre's z left as passed).
    static bool GetExtentInfo(const AcDbExtents& extents, double& width, double& height, AcGePoint3d& centre);
    // Adds the extents of every non-null element.
    static void GetExtents(const QzArray<AcDbEntity*>& entities, AcDbExtents& extents);

private:
    // A registered text for the definition carrying the reference's value for its tag;
    // null for no value.
    static AcDbText* GetAttribText(const AcDbBlockReference* reference, const AcDbAttributeDefinition* definition);
    // The lines and arcs of a 2D polyline (through a lightweight copy), appended.
    static Acad::ErrorStatus explodeAcDb2dPolyline(const AcDb2dPolyline* polyline, AcArray<void*>& pieces);
};
