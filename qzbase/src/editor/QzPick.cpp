// Picking by the user: a window or crossing from a given corner, and a selection of lines
// and arcs.
#include "qzbase/editor/ArxDbgSelSet.h"
#include "qzbase/editor/QzSelect.h"
#include "qzbase/frame/QzErrLog.h"

namespace QzFun::cad {

int WOrCSel(const AcGePoint3d& firstCorner, AcGePoint3d& otherCorner, AcDbObjectIdArray& ids)
{
    try {
        ids.setLogicalLength(0);
        const ads_point first = {firstCorner.x, firstCorner.y, firstCorner.z};
        ads_point other;
        const int rc = acedGetCorner(first, nullptr, other);
        if (rc != RTNORM)
            return rc;
        otherCorner.set(other[X], other[Y], other[Z]);
        // Dragged to the right: what lies inside; to the left: also what crosses.
        ArxDbgSelSet set;
        const ArxDbgSelSet::SelSetStatus status = otherCorner.x > firstCorner.x
                                                      ? set.windowSelect(firstCorner, otherCorner)
                                                      : set.crossingSelect(firstCorner, otherCorner);
        if (status == ArxDbgSelSet::kSelSetSelected)
            set.asArray(ids);
        return RTNORM;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzBasePubFun WOrCSel 18/6/2008 14:10");
        return RTFAIL;
    }
}

int WOrCSel(const AcGePoint3d& firstCorner, AcDbObjectIdArray& ids)
{
    AcGePoint3d other;
    return WOrCSel(firstCorner, other, ids);
}

int SelectLineAndArcFromUser(AcDbObjectIdArray& ids, const CString& prompt, bool single)
{
    try {
        ids.setLogicalLength(0);
        resbuf* filter = acutBuildList(RTDXF0, L"line,arc", 0);
        if (!filter)
            return RTERROR;
        ArxDbgSelSet set;
        set.setAllowSingleOnly(single, true);
        const CString ask = prompt.IsEmpty() ? CString(L"请选择对象：") : prompt;
        const ArxDbgSelSet::SelSetStatus status = set.userSelect(ask, L"删除对象..", filter);
        if (status == ArxDbgSelSet::kSelSetSelected)
            set.asArray(ids);
        acutRelRb(filter);
        switch (status) {
        case ArxDbgSelSet::kSelSetSelected: return RTNORM;
        case ArxDbgSelSet::kSelSetNone: return RTNONE;
        case ArxDbgSelSet::kSelSetCanceled: return RTCAN;
        default: return RTERROR;
        }
    } catch (...) {
        acutPrintf(L"\n FILE:QzBasePubFun SelectLineAndArcFromUser 2/7/2008 9:35");
        return RTERROR;
    }
}

}  // namespace QzFun::cad
