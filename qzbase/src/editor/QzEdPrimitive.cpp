// Editor and entity primitives.
#include "qzbase/editor/QzEdPrimitive.h"

#include <cmath>

#include "qzbase/frame/QzErrLog.h"
#include "qzbase/geometry/QzGeoBase.h"

namespace QzFun::oth {

int IsQual(double a, double b)
{
    return std::fabs(a - b) < QzFun::geo::CalTol() ? 1 : 0;
}

}  // namespace QzFun::oth

namespace QzFun::ent {
namespace {

// 1 when the id opens for read as an entity of the class (or derived); the entity is
// closed again.
int IsKindOf(const AcDbObjectId& id, AcRxClass* cls, const wchar_t* marker)
{
    try {
        if (!id.isValid())
            return 0;
        AcDbEntity* entity = nullptr;
        if (acdbOpenAcDbEntity(entity, id, AcDb::kForRead) != Acad::eOk || !entity)
            return 0;
        const int result = entity->isKindOf(cls) ? 1 : 0;
        entity->close();
        return result;
    } catch (...) {
        QzAcutPrintfErrMsg(marker);
        return 0;
    }
}

}  // namespace

int IsArc(const AcDbObjectId& id)
{
    return IsKindOf(id, AcDbArc::desc(), L"\n FILE:QzEdPrimitive IsArc 16/4/2008 9:20");
}

int IsLine(const AcDbObjectId& id)
{
    return IsKindOf(id, AcDbLine::desc(), L"\n FILE:QzEdPrimitive IsLine 16/4/2008 9:25");
}

}  // namespace QzFun::ent

namespace QzFun::cad {

void GetScreemPt(AcGePoint3d& lowerLeft, AcGePoint3d& upperRight)
{
    try {
        HWND wnd = adsw_acadDocWnd();
        if (!wnd)
            return;
        RECT rect;
        if (!GetWindowRect(wnd, &rect))
            return;
        POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
        ScreenToClient(wnd, &corners[0]);
        ScreenToClient(wnd, &corners[1]);
        // The last 16 pixels on the right are the window's scroll bar, not drawing.
        const CPoint pixels[2] = {CPoint(corners[0].x, corners[0].y),
                                  CPoint(corners[1].x - 16, corners[1].y)};
        resbuf fromDisplay{};
        fromDisplay.restype = RTSHORT;
        fromDisplay.resval.rint = 2;
        resbuf toWorld{};
        toWorld.restype = RTSHORT;
        toWorld.resval.rint = 0;
        ads_point world[2];
        for (int i = 0; i < 2; ++i) {
            AcGePoint3d pt;
            acedCoordFromPixelToWorld(pixels[i], pt);
            world[i][X] = pt.x;
            world[i][Y] = pt.y;
            world[i][Z] = pt.z;
            acedTrans(world[i], &fromDisplay, &toWorld, 0, world[i]);
        }
        lowerLeft.set(world[0][X], world[1][Y], 0);
        upperRight.set(world[1][X], world[0][Y], 0);
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzEdPrimitive GetScreemPt 16/4/2008 9:40");
    }
}

int Handle2Id(AcDbDatabase* database, const AcDbHandle& handle, AcDbObjectId& id)
{
    if (!database)
        return 0;
    AcDbObjectId found;
    if (database->getAcDbObjectId(found, false, handle, 0) != Acad::eOk)
        return 0;
    if (!found.isValid() || found.isErased())
        return 0;
    id = found;
    return 1;
}

Acad::ErrorStatus enameToObjId(ads_name name, AcDbObjectId& id)
{
    return acdbGetObjectId(id, name);
}

int ChangeSS2ID(ads_name set, AcDbObjectIdArray& ids)
{
    Adesk::Int32 length = 0;
    const int rc = acedSSLength(set, &length);
    if (rc != RTNORM)
        return rc;
    for (Adesk::Int32 i = 0; i < length; ++i) {
        ads_name member;
        AcDbObjectId id;
        if (acedSSName(set, i, member) != RTNORM || acdbGetObjectId(id, member) != Acad::eOk)
            continue;
        ids.append(id);
    }
    return RTNORM;
}

}  // namespace QzFun::cad
