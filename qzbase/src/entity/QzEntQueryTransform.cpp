// Entity transforms and highlighting by object id, and the projection of an arc onto a plane.
#include "qzbase/entity/QzEntQueryTransform.h"

#include <cmath>

#include <companion/QzBaseClass.h>

#include "qzbase/entity/QzEntQuery.h"
#include "qzbase/frame/QzErrLog.h"
#include "qzbase/geometry/QzCheck.h"

#include "../geometry/QzScopedOpen.h"

namespace QzFun::ent {
namespace {

// 1 when the matrix may be applied; otherwise the refusal is shown and 0.
int AcceptMatrix(const AcGeMatrix3d& matrix)
{
    if (QzCheck::IsMatrixNormal(matrix))
        return 1;
    AfxMessageBox(L"传入TransformBy的矩阵非法！", MB_OK);
    return 0;
}

// The transform of one entity once its matrix has been accepted. The entity is closed
// on every exit, a throwing entity's included.
int TransformOne(const AcDbObjectId& id, const AcGeMatrix3d& matrix)
{
    QzFun::detail::QzScopedOpen<AcDbEntity> entity(id, AcDb::kForWrite);
    if (!entity)
        return RTERROR;
    return entity->transformBy(matrix) == Acad::eOk ? RTNORM : RTERROR;
}

// Highlights or unhighlights the whole entity.
int SetHighlight(const AcDbObjectId& id, bool on)
{
    if (!IsObjectValid(id))
        return RTERROR;
    QzFun::detail::QzScopedOpen<AcDbEntity> entity(id, AcDb::kForRead);
    if (!entity)
        return RTERROR;
    if (on)
        entity->highlight(kNullSubent, false);
    else
        entity->unhighlight(kNullSubent, false);
    return RTNORM;
}

}  // namespace

int TransformBy(const AcDbObjectId id, const AcGeMatrix3d& matrix)
{
    if (!AcceptMatrix(matrix))
        return RTERROR;
    return TransformOne(id, matrix);
}

int TransformBy(const AcDbObjectIdArray& ids, const AcGeMatrix3d& matrix)
{
    if (!AcceptMatrix(matrix))
        return RTERROR;
    for (int i = 0; i < ids.length(); ++i)
        TransformOne(ids[i], matrix);
    return RTNORM;
}

int Rotate(const AcDbObjectIdArray& ids, AcGeMatrix3d matrix)
{
    return TransformBy(ids, matrix);
}

int Rotate(const AcDbObjectIdArray& ids, AcGePoint3d base, double angle)
{
    return TransformBy(ids, AcGeMatrix3d::rotation(angle, AcGeVector3d::kZAxis, base));
}

int Rotate(const AcDbObjectId id, AcGePoint3d base, double angle)
{
    return TransformBy(id, AcGeMatrix3d::rotation(angle, AcGeVector3d::kZAxis, base));
}

int Move(const AcDbObjectIdArray& ids, AcGePoint3d from, AcGePoint3d to)
{
    return TransformBy(ids, AcGeMatrix3d::translation(to - from));
}

int Move(const AcDbObjectIdArray& ids, AcGeVector3d offset)
{
    return TransformBy(ids, AcGeMatrix3d::translation(offset));
}

int Move(const AcDbObjectId id, AcGeVector3d offset)
{
    return TransformBy(id, AcGeMatrix3d::translation(offset));
}

int Zoom(const AcDbObjectIdArray& ids, AcGePoint3d base, double factor)
{
    return TransformBy(ids, AcGeMatrix3d::scaling(factor, base));
}

int Zoom(const AcDbObjectId id, AcGePoint3d base, double factor)
{
    // The entity's own transform is the answer, as for Move and Rotate on one id.
    return TransformBy(id, AcGeMatrix3d::scaling(factor, base));
}

int Mirror(AcDbObjectId id, AcGeMatrix3d matrix)
{
    try {
        return TransformBy(id, matrix);
    } catch (...) {
        // The id's number is 64 bits wide: print it with the 64-bit conversion.
        acutPrintf(L"镜像出错,Id=%I64d", static_cast<__int64>(id.asOldId()));
        return RTERROR;
    }
}

int Mirror(const AcDbObjectIdArray& ids, AcGeMatrix3d matrix)
{
    return TransformBy(ids, matrix);
}

int HighLight(AcDbObjectId id)
{
    return SetHighlight(id, true);
}

int UnHighLight(AcDbObjectId id)
{
    return SetHighlight(id, false);
}

void HighLight(const AcDbObjectIdArray& ids)
{
    for (int i = 0; i < ids.length(); ++i)
        HighLight(ids[i]);
}

void UnHighLight(const AcDbObjectIdArray& ids)
{
    for (int i = 0; i < ids.length(); ++i)
        UnHighLight(ids[i]);
}

int ProjectArcToPlane(const CGeBorder& arc, const AcGePlane& plane, EllipseArcOnPlane& out)
{
    AcGePoint3d centre;
    double radius = 0.0;
    if (!arc.IsArc() || !arc.GetPointCent(centre) || !arc.GetRadius(radius))
        return 0;
    AcGeVector3d normal = plane.normal().normal();
    const int up = qzcommon::CompareDbl(normal.z, 0.0);
    if (up == 0)
        return 0;  // a vertical plane: the arc casts a line
    if (up < 0)
        normal.negate();
    // The plan direction of steepest slope becomes the major axis.
    AcGeVector3d major(normal.x, normal.y, 0.0);
    if (major.isZeroLength())
        major = AcGeVector3d::kXAxis;
    else
        major.normalize();
    const AcGeVector3d axis = normal.crossProduct(major);
    const double halfPi = AcGe::kPi / 2.0;
    const double tilt = axis.isZeroLength() ? 0.0 : halfPi - normal.angleTo(major, axis);
    if (qzcommon::CompareDbl(tilt, halfPi) == 0)
        return 0;

    const AcGePoint3d begin = arc.GetPointBegin().project(plane, AcGeVector3d::kZAxis);
    const AcGePoint3d end = arc.GetPointEnd().project(plane, AcGeVector3d::kZAxis);
    const AcGePoint3d lifted = centre.project(plane, AcGeVector3d::kZAxis);
    // Turns the plane into the horizontal plane through the lifted centre.
    const AcGeMatrix3d level = axis.isZeroLength() ? AcGeMatrix3d() : AcGeMatrix3d::rotation(tilt, -axis, lifted);
    const double ratio = std::cos(tilt);

    AcGePoint3d q0 = level * begin, q1 = level * end;
    q0.z = 0.0;
    q1.z = 0.0;
    const AcGeVector3d v0 = q0 - centre, v1 = q1 - centre;
    const AcGeVector3d n = arc.GetBulge() < 0.0 ? -AcGeVector3d::kZAxis : AcGeVector3d::kZAxis;

    out.centre = centre;
    out.unitNormal = n;
    out.majorAxis = major * (radius / ratio);
    out.radiusRatio = ratio;
    out.startAngle = v0.angleTo(major, -n);
    out.endAngle = v1.angleTo(major, -n);
    out.layOnPlane = level.inverse() * AcGeMatrix3d::translation(AcGeVector3d(0.0, 0.0, lifted.z));
    return 1;
}

int ProjectArcToEclipse(const CGeBorder& arc, const AcGePlane& plane, AcDbEllipse& ellipse)
{
    EllipseArcOnPlane e;
    if (!ProjectArcToPlane(arc, plane, e))
        return 0;
    if (ellipse.set(e.centre, e.unitNormal, e.majorAxis, e.radiusRatio, e.startAngle, e.endAngle) != Acad::eOk)
        return 0;
    return ellipse.transformBy(e.layOnPlane) == Acad::eOk ? 1 : 0;
}

}  // namespace QzFun::ent
