// CEntityAction: copies through a deep-clone filer, hatch, multi-line text and polyline
// decomposition, arrays of open and owned entities, highlighting, block names, layer
// switches and centres.
#include "qzbase/entity/CEntityAction.h"

#include "qzbase/entity/CGUtilDb.h"
#include "qzbase/entity/QzEntCreate.h"
#include "qzbase/frame/QzTrack.h"

namespace {

// The status a hatch without loops answers.
const Acad::ErrorStatus kNoHatchLoops = static_cast<Acad::ErrorStatus>(420);

// Deletes the entities of out from index `from` on and cuts out back to that length.
void DeleteFrom(AcArray<void*>& out, int from)
{
    for (int i = from; i < out.length(); ++i)
        delete static_cast<AcDbEntity*>(out[i]);
    out.setLogicalLength(from);
}

}  // namespace

// ---- copies ------------------------------------------------------------------------------

Acad::ErrorStatus CEntityAction::CloneAcDbEntity(AcDbEntity*& out, const AcDbEntity* entity)
{
    out = nullptr;
    if (entity == nullptr)
        return Acad::eInvalidInput;
    AcDbEntity* copy = AcDbEntity::cast(entity->isA()->create());
    if (copy == nullptr)
        return Acad::eOutOfMemory;
    const Acad::ErrorStatus es = SetFromSameEntity(copy, entity);
    if (es != Acad::eOk) {
        delete copy;
        return es;
    }
    out = copy;
    return Acad::eOk;
}

Acad::ErrorStatus CEntityAction::CloneAcDbEntity(AcDbEntity*& out, const AcDbObjectId& id)
{
    AcDbEntity* entity = nullptr;
    const Acad::ErrorStatus es = acdbOpenObject(entity, id, AcDb::kForRead);
    if (es != Acad::eOk) {
        out = nullptr;
        return es;
    }
    const Acad::ErrorStatus cloned = CloneAcDbEntity(out, entity);
    entity->close();
    return cloned;
}

Acad::ErrorStatus CEntityAction::CloneAcDbEntity(AcArray<void*>& out, const AcArray<void*>& entities)
{
    const int before = out.length();
    for (void* p : entities) {
        AcDbEntity* copy = nullptr;
        const Acad::ErrorStatus es = CloneAcDbEntity(copy, static_cast<const AcDbEntity*>(p));
        if (es != Acad::eOk) {
            // Only this call's copies go; what the caller held stays.
            DeleteFrom(out, before);
            return es;
        }
        out.append(copy);
    }
    return Acad::eOk;
}

Acad::ErrorStatus CEntityAction::CloneAcDbEntity(AcArray<void*>& out, const AcDbObjectIdArray& ids)
{
    const int before = out.length();
    for (const AcDbObjectId& id : ids) {
        AcDbEntity* copy = nullptr;
        const Acad::ErrorStatus es = CloneAcDbEntity(copy, id);
        if (es != Acad::eOk) {
            DeleteFrom(out, before);
            return es;
        }
        out.append(copy);
    }
    return Acad::eOk;
}

Acad::ErrorStatus CEntityAction::SetFromSameEntity(AcDbEntity* target, const AcDbEntity* source)
{
    AcDbDeepCloneFiler filer;
    Acad::ErrorStatus es = source->dwgOut(&filer);
    if (es != Acad::eOk)
        return es;
    es = filer.seek(0, AcDb::kSeekFromStart);
    if (es != Acad::eOk)
        return es;
    return target->dwgIn(&filer);
}

// ---- decomposition -----------------------------------------------------------------------

Acad::ErrorStatus CEntityAction::BreakHatch(AcArray<void*>& out, const AcDbHatch* hatch)
{
    if (hatch == nullptr)
        return Acad::eInvalidInput;
    const int n = hatch->numLoops();
    if (n < 1)
        return kNoHatchLoops;
    AcArray<void*> copies;
    for (int i = 0; i < n; ++i) {
        AcDbEntity* copy = nullptr;
        const Acad::ErrorStatus es = CloneAcDbEntity(copy, hatch);
        if (es != Acad::eOk) {
            DeleteFrom(copies, 0);
            return es;
        }
        auto* piece = static_cast<AcDbHatch*>(copy);
        for (int k = n - 1; k >= 0; --k) {
            if (k != i)
                piece->removeLoopAt(k);
        }
        copies.append(piece);
    }
    out.append(copies);
    return Acad::eOk;
}

bool CEntityAction::BreakMText(QzArray<AcDbText*>& texts, const AcDbMText* mtext)
{
    if (mtext == nullptr)
        return false;
    AcArray<void*> pieces;
    if (mtext->explode(pieces) != Acad::eOk)
        return false;
    for (void* p : pieces) {
        auto* piece = static_cast<AcDbEntity*>(p);
        // Only texts go into the text array; anything else would be a wrong pointer there.
        // The texts are the caller's, not registered with the allocation tracker.
        if (AcDbText* text = AcDbText::cast(piece))
            texts.append(text);
        else
            delete piece;
    }
    return true;
}

void CEntityAction::BreakMText(QzArray<AcDbText*>& texts, const QzArray<AcDbMText*>& mtexts)
{
    for (const AcDbMText* mtext : mtexts)
        BreakMText(texts, mtext);
}

void CEntityAction::BreakPolyline(QzArray<AcDbLine*>& lines, QzArray<AcDbArc*>& arcs, const AcDbPolyline* polyline)
{
    if (polyline == nullptr)
        return;
    AcArray<void*> pieces;
    if (polyline->explode(pieces) != Acad::eOk)
        return;
    for (void* p : pieces) {
        AcDbEntity* piece = QZ_TRACK(static_cast<AcDbEntity*>(p));
        if (AcDbLine* line = AcDbLine::cast(piece)) {
            lines.append(line);
        } else if (AcDbArc* arc = AcDbArc::cast(piece)) {
            arcs.append(arc);
        } else {
            QZ_UNTRACK(piece);
            delete piece;
        }
    }
}

void CEntityAction::BreakPolyline(QzArray<AcDbLine*>& lines, QzArray<AcDbArc*>& arcs, const AcDbObjectId& id)
{
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk)
        return;
    if (const AcDbPolyline* polyline = AcDbPolyline::cast(entity))
        BreakPolyline(lines, arcs, polyline);
    entity->close();
}

void CEntityAction::BreakPolyline(QzArray<AcDbLine*>& lines, QzArray<AcDbArc*>& arcs,
                                  const QzArray<AcDbPolyline*>& polylines)
{
    for (const AcDbPolyline* polyline : polylines)
        BreakPolyline(lines, arcs, polyline);
}

void CEntityAction::BreakPolyline(QzArray<AcDbLine*>& lines, QzArray<AcDbArc*>& arcs, const AcDbObjectIdArray& ids)
{
    QzArray<AcDbPolyline*> open;
    for (const AcDbObjectId& id : ids) {
        if (!id.isValid())
            continue;
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk)
            continue;
        if (AcDbPolyline* polyline = AcDbPolyline::cast(entity))
            open.append(polyline);
        else
            entity->close();
    }
    BreakPolyline(lines, arcs, open);
    for (AcDbPolyline* polyline : open)
        polyline->close();
}

// ---- arrays of entities ------------------------------------------------------------------

void CEntityAction::OpenEntsForRead(AcArray<void*>& out, const AcDbObjectIdArray& ids)
{
    for (const AcDbObjectId& id : ids) {
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, id, AcDb::kForRead) == Acad::eOk)
            out.append(entity);
    }
}

void CEntityAction::CloseEntsPtr(AcArray<void*>& entities)
{
    for (void* p : entities)
        static_cast<AcDbEntity*>(p)->close();
}

void CEntityAction::ReleasePtrArray(AcArray<void*>& entities)
{
    if (entities.isEmpty())
        return;
    for (void* p : entities) {
        auto* entity = static_cast<AcDbEntity*>(p);
        QZ_UNTRACK(entity);
        delete entity;
    }
    entities.setLogicalLength(0);
}

void CEntityAction::AddEntsToCurDatabase(AcDbObjectIdArray& ids, AcArray<void*>& entities)
{
    for (void* p : entities) {
        AcDbObjectId id;
        if (QzFun::ent::AddToDb(static_cast<AcDbEntity*>(p), id) == 1)
            ids.append(id);
    }
}

void CEntityAction::AddEntsToCurDatabase(const QzArray<AcDbEntity*>& entities, AcDbDatabase* database)
{
    for (AcDbEntity* entity : entities) {
        AcDbObjectId id;
        CGUtilDb::append(database, entity, id);
    }
}

// ---- other services ----------------------------------------------------------------------

void CEntityAction::Highlight(const AcDbObjectId& id)
{
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk)
        return;
    entity->highlight(kNullSubent, false);
    entity->close();
}

void CEntityAction::Highlight(const AcDbObjectIdArray& ids)
{
    for (const AcDbObjectId& id : ids)
        Highlight(id);
}

bool CEntityAction::GetBlockName(CString& name, const AcDbBlockReference* reference)
{
    if (reference == nullptr)
        return false;
    AcDbBlockTableRecord* record = nullptr;
    if (acdbOpenObject(record, reference->blockTableRecord(), AcDb::kForRead) != Acad::eOk)
        return false;
    CString found;
    const bool ok = record->getName(found) == Acad::eOk;
    record->close();
    if (ok)
        name = found;
    return ok;
}

bool CEntityAction::GetBlockName(CString& name, const AcDbObjectId& id)
{
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk)
        return false;
    const bool ok = GetBlockName(name, AcDbBlockReference::cast(entity));
    entity->close();
    return ok;
}

namespace {

// Runs change on the named layer record of the working database, opened for write.
// False when there is no database, no such layer, or the record does not open.
template <class Change>
bool WithLayerForWrite(const CString& layer, Change change)
{
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (db == nullptr)
        return false;
    AcDbLayerTable* table = nullptr;
    if (db->getLayerTable(table, AcDb::kForRead) != Acad::eOk)
        return false;
    bool ok = false;
    if (table->has(layer)) {
        AcDbLayerTableRecord* record = nullptr;
        if (table->getAt(layer, record, AcDb::kForWrite) == Acad::eOk) {
            ok = change(record);
            record->close();
        }
    }
    table->close();
    return ok;
}

}  // namespace

bool CEntityAction::SetLayerIsFrozen(bool frozen, const CString& layer)
{
    return WithLayerForWrite(layer, [frozen](AcDbLayerTableRecord* r) { return r->setIsFrozen(frozen) == Acad::eOk; });
}

bool CEntityAction::SetLayerIsClose(bool off, const CString& layer)
{
    return WithLayerForWrite(layer, [off](AcDbLayerTableRecord* r) {
        r->setIsOff(off);
        return true;
    });
}

bool CEntityAction::GetGeomExtentsCenter(AcGePoint3d& point, const AcDbEntity* entity)
{
    AcDbExtents extents;
    if (entity->getGeomExtents(extents) != Acad::eOk)
        return false;
    return GetGeomExtentsCenter(point, extents);
}

bool CEntityAction::GetGeomExtentsCenter(AcGePoint3d& point, const AcDbExtents& extents)
{
    const AcGePoint3d lo = extents.minPoint(), hi = extents.maxPoint();
    point.set((lo.x + hi.x) / 2.0, (lo.y + hi.y) / 2.0, (lo.z + hi.z) / 2.0);
    return true;
}

bool CEntityAction::GetPolylineCenter(AcGePoint3d& point, const AcDbPolyline* polyline)
{
    const int n = static_cast<int>(polyline->numVerts());
    if (n < 1)
        return false;
    AcGePoint2dArray v;
    for (int i = 0; i < n; ++i) {
        AcGePoint2d p;
        polyline->getPointAt(static_cast<unsigned int>(i), p);
        v.append(p);
    }
    if (n <= 2) {
        AcDbExtents box;
        for (const AcGePoint2d& p : v)
            box.addPoint(AcGePoint3d(p.x, p.y, 0.0));
        GetGeomExtentsCenter(point, box);
        point.z = 0.0;
        return true;
    }
    double twiceArea = 0.0, cx = 0.0, cy = 0.0;
    for (int i = 0; i < n; ++i) {
        const AcGePoint2d& a = v[i];
        const AcGePoint2d& b = v[(i + 1) % n];
        const double cross = a.x * b.y - b.x * a.y;
        twiceArea += cross;
        cx += cross * (a.x + b.x);
        cy += cross * (a.y + b.y);
    }
    if (twiceArea == 0.0)
        return false;
    // 6A with A = twiceArea / 2.
    point.x = cx / (3.0 * twiceArea);
    point.y = cy / (3.0 * twiceArea);
    return true;
}
