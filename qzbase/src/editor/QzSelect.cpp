// Conversions between ids and host selection sets, set transformations, and the pick of
// one entity.
#include "qzbase/editor/QzSelect.h"

#include <cmath>

#include "qzbase/entity/QzEntQuery.h"
#include "qzbase/frame/QzErrLog.h"

namespace QzFun::cad {
namespace {

constexpr double kPi = 3.14159265358979323846;

void clearName(ads_name name)
{
    name[0] = name[1] = 0;
}

// The matrix in the host's row-major form (translation in column 3).
void toAds(const AcGeMatrix3d& m, ads_matrix out)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            out[r][c] = m(r, c);
}

// acedXformSS with the matrix; a failure shows "\nFailed in transformation of selection
// set：" and the kind.
int transform(ads_name set, const AcGeMatrix3d& m, const wchar_t* kind)
{
    ads_matrix matrix;
    toAds(m, matrix);
    const int rc = acedXformSS(set, matrix);
    if (rc != RTNORM)
        acutPrintf(L"\nFailed in transformation of selection set：%s ", kind);
    return rc;
}

// Opens each member, hands it to fn and closes it; members that do not open are
// skipped. RTNORM, or the code of acedSSLength.
template <class Fn>
int forEachMember(ads_name set, AcDb::OpenMode mode, Fn fn)
{
    Adesk::Int32 n = 0;
    const int rc = acedSSLength(set, &n);
    if (rc != RTNORM)
        return rc;
    for (Adesk::Int32 i = 0; i < n; ++i) {
        ads_name ent;
        AcDbObjectId id;
        if (acedSSName(set, i, ent) != RTNORM || acdbGetObjectId(id, ent) != Acad::eOk)
            continue;
        AcDbEntity* entity = nullptr;
        if (acdbOpenAcDbEntity(entity, id, mode) != Acad::eOk || !entity)
            continue;
        fn(entity, id);
        entity->close();
    }
    return RTNORM;
}

}  // namespace

Acad::ErrorStatus objIdToEname(const AcDbObjectId& id, ads_name ename)
{
    return acdbGetAdsName(ename, id);
}

int GetSSObjectId(ads_name set, int index, AcDbObjectId& id)
{
    ads_name ent;
    const int rc = acedSSName(set, index, ent);
    if (rc != RTNORM)
        return rc;
    acdbGetObjectId(id, ent);
    return RTNORM;
}

int ChangeID2SS(const AcDbObjectIdArray& ids, ads_name set)
{
    // No set made (an empty array, a first id that makes none) is an error, so that a
    // caller never frees or reads a set that does not exist.
    clearName(set);
    if (ids.isEmpty())
        return RTERROR;
    ads_name ent;
    if (objIdToEname(ids[0], ent) != Acad::eOk || acedSSAdd(ent, nullptr, set) != RTNORM) {
        clearName(set);
        return RTERROR;
    }
    for (int i = 1; i < ids.length(); ++i)
        if (objIdToEname(ids[i], ent) == Acad::eOk)
            acedSSAdd(ent, set, set);
    return RTNORM;
}

int GetSelectionSet(const AcDbObjectIdArray& ids, ads_name set)
{
    try {
        if (ids.isEmpty())
            return 0;
        ads_name ent;
        if (objIdToEname(ids[0], ent) != Acad::eOk) {
            clearName(set);
            return 0;
        }
        if (acedSSAdd(ent, nullptr, set) != RTNORM) {
            QzAcutPrintfErrMsg(L"\n 创建选择集出错!");
            clearName(set);
            return 0;
        }
        for (int i = 1; i < ids.length(); ++i) {
            if (objIdToEname(ids[i], ent) != Acad::eOk)
                continue;
            if (acedSSAdd(ent, set, set) != RTNORM) {
                QzAcutPrintfErrMsg(L"\n 选择集添加实体出错!");
                // The set made here is freed, not left open behind a cleared name.
                acedSSFree(set);
                clearName(set);
                return 0;
            }
        }
        return 1;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzBasePubFun GetSelectionSet 12/3/2008 10:20");
        return 0;
    }
}

int Rotate(ads_name set, AcGePoint3d base, double degrees)
{
    const double a = degrees / 180.0 * kPi;
    AcGeMatrix3d r;
    r(0, 0) = std::cos(a);
    r(0, 1) = -std::sin(a);
    r(1, 0) = std::sin(a);
    r(1, 1) = std::cos(a);
    const AcGeMatrix3d m = AcGeMatrix3d::translation(AcGeVector3d(base.x, base.y, 0)) * r *
                           AcGeMatrix3d::translation(AcGeVector3d(-base.x, -base.y, 0));
    ads_matrix matrix;
    toAds(m, matrix);
    return Rotate(set, matrix);
}

int Rotate(ads_name set, ads_matrix matrix)
{
    const int rc = acedXformSS(set, matrix);
    if (rc != RTNORM) {
        acutPrintf(L"\nFailed in transformation of selection set：轴网旋转失败 ");
        return rc;
    }
    // Texts stay horizontal when a grid and its labels turn.
    return forEachMember(set, AcDb::kForWrite, [](AcDbEntity* entity, const AcDbObjectId&) {
        if (AcDbText* text = AcDbText::cast(entity))
            text->setRotation(0.0);
    });
}

int Move(ads_name set, AcGePoint3d from, AcGePoint3d to)
{
    return transform(set, AcGeMatrix3d::translation(AcGeVector3d(to.x - from.x, to.y - from.y, 0)), L"平移失败");
}

int Move(ads_name set, AcGeVector3d offset)
{
    return transform(set, AcGeMatrix3d::translation(AcGeVector3d(offset.x, offset.y, 0)), L"平移失败");
}

int MoveEnt(ads_name ent, AcGeVector3d offset)
{
    ads_name set;
    const int rc = acedSSAdd(ent, nullptr, set);
    if (rc != RTNORM)
        return rc;
    const int moved = Move(set, offset);
    acedSSFree(set);
    return moved;
}

int Zoom(ads_name set, AcGePoint3d base, double factor)
{
    const AcGeMatrix3d m = AcGeMatrix3d::translation(AcGeVector3d(base.x, base.y, 0)) *
                           AcGeMatrix3d::scaling(factor) *
                           AcGeMatrix3d::translation(AcGeVector3d(-base.x, -base.y, 0));
    return transform(set, m, L"缩放失败");
}

int HighLight(ads_name set)
{
    return forEachMember(set, AcDb::kForRead,
                         [](AcDbEntity* entity, const AcDbObjectId&) { entity->highlight(AcDbFullSubentPath()); });
}

int UnHighLight(ads_name set)
{
    return forEachMember(set, AcDb::kForRead,
                         [](AcDbEntity* entity, const AcDbObjectId&) { entity->unhighlight(AcDbFullSubentPath()); });
}

int EraseSSObject(ads_name set)
{
    Adesk::Int32 n = 0;
    const int rc = acedSSLength(set, &n);
    if (rc != RTNORM)
        return rc;
    for (Adesk::Int32 i = 0; i < n; ++i) {
        AcDbObjectId id;
        if (GetSSObjectId(set, i, id) == RTNORM)
            QzFun::ent::Erase(id, true);
    }
    return RTNORM;
}

int SelEnt(const CString& prompt, AcDbObjectId& id, AcGePoint3d& pickPoint)
{
    acedSSSetFirst(nullptr, nullptr);
    ads_name ent;
    ads_point at;
    const int rc = acedEntSel(prompt, ent, at);
    if (rc != RTNORM)
        return rc;
    if (acdbGetObjectId(id, ent) != Acad::eOk)
        return RTERROR;
    pickPoint.set(at[X], at[Y], at[Z]);
    return RTNORM;
}

}  // namespace QzFun::cad
