// Copies of entities (whole, or lines and arcs by their geometry), the centre of an arc
// or of a polyline's first arc, and handles looked up in id arrays.
#include <cmath>

#include <companion/QzBaseClass.h>

#include "../geometry/QzScopedOpen.h"
#include "qzbase/editor/QzEdPrimitive.h"
#include "qzbase/entity/QzEntArc.h"
#include "qzbase/entity/QzEntCreate.h"
#include "qzbase/entity/QzOffset.h"
#include "qzbase/frame/QzErrLog.h"
#include "qzbase/frame/QzTrack.h"
#include "qzbase/geometry/QzCurveQuery.h"

namespace {

using QzFun::detail::QzScopedOpen;

const wchar_t* const kDebugFormat = L"\n %s,<file:%s>,<Line:%d>";
const wchar_t* const kUnsupported = L"严重错误!发现未支持的类型!";
const wchar_t* const kThisFile = L"QzOffsetCopy.cpp";

// Copies each id in turn with copyOne: 0 for an empty array; otherwise newIds is emptied
// and gets the ids of the copies made, 1 when there is at least one.
int EachInTurn(const AcArray<AcDbObjectId>& ids, AcArray<AcDbObjectId>& newIds,
               int (*copyOne)(const AcDbObjectId&, AcDbObjectId&))
{
    if (ids.isEmpty())
        return 0;
    newIds.setLogicalLength(0);
    for (int i = 0; i < ids.length(); ++i) {
        AcDbObjectId made;
        if (copyOne(ids[i], made))
            newIds.append(made);
    }
    return newIds.isEmpty() ? 0 : 1;
}

}  // namespace

namespace QzFun::ent {

int Copy(const AcDbObjectId& id, AcDbObjectId& newId)
{
    try {
        AcDbEntity* copy = nullptr;
        {
            QzScopedOpen<AcDbEntity> source(id, AcDb::kForWrite);
            if (!source)
                return 0;
            copy = AcDbEntity::cast(source->clone());
        }
        if (copy == nullptr)
            return 0;
        return AddToDb(QZ_TRACK(copy), newId);
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzOffsetCopy Copy");
        return 0;
    }
}

int Copy(const AcArray<AcDbObjectId>& ids, AcArray<AcDbObjectId>& newIds)
{
    try {
        return EachInTurn(ids, newIds, Copy);
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzOffsetCopy Copy of ids");
        return 0;
    }
}

int CopyGeo(const AcDbObjectId& id, AcDbObjectId& newId)
{
    try {
        if (!id.isValid())
            return 0;
        newId.setNull();
        if (IsLine(id)) {
            AcGePoint3d s, e;
            if (!QzFun::geo::GetEndPt(id, s, e))
                return 0;
            return CreateLine(s, e, newId);
        }
        if (IsArc(id)) {
            AcGePoint3d centre, s, e;
            bool downward = false;
            {
                QzScopedOpen<AcDbArc> arc(id, AcDb::kForRead);
                downward = arc && arc->normal().z < 0;
            }
            if (!QzFun::geo::GetArcCenter(id, centre) || !QzFun::geo::GetEndPt(id, s, e))
                return 0;
            // The copy turns counter-clockwise seen from above; an arc whose normal points
            // down runs the other way round, so its ends swap to cover the same curve.
            return downward ? CreateArc(centre, e, s, newId) : CreateArc(centre, s, e, newId);
        }
        QzFun::oth::QzAcutPrintf(kDebugFormat, kUnsupported, kThisFile, __LINE__);
        return 0;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzOffsetCopy CopyGeo");
        return 0;
    }
}

int CopyGeo(const AcArray<AcDbObjectId>& ids, AcArray<AcDbObjectId>& newIds)
{
    try {
        // Success means a copy exists: an array of kinds that cannot be copied made none.
        return EachInTurn(ids, newIds, CopyGeo);
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzOffsetCopy CopyGeo of ids");
        return 0;
    }
}

int GetOrigin(AcDbObjectId& id, AcGePoint3d& origin)
{
    QzScopedOpen<AcDbEntity> entity(id, AcDb::kForRead);
    if (!entity)
        return 0;
    if (auto* arc = AcDbArc::cast(entity.get())) {
        origin = arc->center();
        return 1;
    }
    auto* pl = AcDbPolyline::cast(entity.get());
    if (pl == nullptr)
        return 0;
    AcGePoint2d p0, p1;
    double bulge = 0.0;
    if (pl->getPointAt(0, p0) != Acad::eOk || pl->getPointAt(1, p1) != Acad::eOk ||
        pl->getBulgeAt(0, bulge) != Acad::eOk)
        return 0;
    if (qzcommon::CompareDbl(bulge, 0.0) == 0)
        return 0;
    const AcGeVector2d chord = p1 - p0;
    const double k = (1 - bulge * bulge) / (4 * bulge);
    origin.set((p0.x + p1.x) / 2 - chord.y * k, (p0.y + p1.y) / 2 + chord.x * k, 0.0);
    return 1;
}

int FindHandle(const AcDbHandle& handle, const AcArray<AcDbObjectId>& ids)
{
    for (int i = 0; i < ids.length(); ++i)
        if (ids[i].handle() == handle)
            return i;
    return -1;
}

}  // namespace QzFun::ent
