// Entity transforms and highlighting by object id.
#include "qzbase/entity/QzEntQueryTransform.h"

#include "qzbase/entity/QzEntQuery.h"
#include "qzbase/frame/QzErrLog.h"
#include "qzbase/geometry/QzCheck.h"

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

// The transform of one entity once its matrix has been accepted.
int TransformOne(const AcDbObjectId& id, const AcGeMatrix3d& matrix)
{
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForWrite) != Acad::eOk || !entity)
        return RTERROR;
    Acad::ErrorStatus es = Acad::eOk;
    try {
        es = entity->transformBy(matrix);
    } catch (...) {
        entity->close();  // never left open by a failing entity
        throw;
    }
    entity->close();
    return es == Acad::eOk ? RTNORM : RTERROR;
}

// Highlights or unhighlights the whole entity.
int SetHighlight(const AcDbObjectId& id, bool on)
{
    if (!IsObjectValid(id))
        return RTERROR;
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk || !entity)
        return RTERROR;
    if (on)
        entity->highlight(kNullSubent, false);
    else
        entity->unhighlight(kNullSubent, false);
    entity->close();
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

}  // namespace QzFun::ent
