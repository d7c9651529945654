// Picking by the user: one entity, one entity or a window, a window or crossing from a
// given corner, and a selection of lines and arcs.
#include "qzbase/editor/ArxDbgSelSet.h"
#include "qzbase/editor/QzSelect.h"
#include "qzbase/editor/QzWinMsgFilter.h"
#include "qzbase/frame/QzErrLog.h"
#include "qzbase/frame/QzSysVar.h"

namespace QzFun::cad {

int SingleSel(AcDbObjectId& id, AcGePoint3d& point, const CString& prompt)
{
    try {
        id.setNull();
        point = AcGePoint3d::kOrigin;
        // A right click answered to an earlier prompt (under a guard still alive
        // outside) is not an answer to this one.
        QzCls::cad::CRightBtForComplete::s_bClickRightBt = 0;
        int rc = RTERROR;
        bool rightClicked = false;
        AcGePoint3d clicked;
        {
            QzCls::cad::CRightBtForComplete rightButton;
            QzCls::cad::CGetMousePostionWhenClickLB leftButton;
            rc = SelEnt(prompt, id, point);
            rightClicked = QzCls::cad::CRightBtForComplete::s_bClickRightBt == 1;
            leftButton.GetPosition(clicked);
        }
        if (rightClicked)
            return RTNONE;
        if (rc != RTERROR)
            return rc;
        int errNo = 0;
        if (getSysVar(L"errno", errNo) != Acad::eOk)
            return RTERROR;
        if (errNo == 52)
            return RTNONE;  // Enter
        if (errNo == 7)
            point = clicked;  // the pick found nothing there
        return RTERROR;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzBasePubFun SingleSel 18/6/2008 13:40");
        return RTERROR;
    }
}

int OneSel(AcDbObjectIdArray& ids, AcGePoint3d& point, const CString& prompt)
{
    try {
        ids.setLogicalLength(0);
        AcDbObjectId id;
        switch (const int rc = SingleSel(id, point, prompt)) {
        case RTNORM: ids.append(id); return RTNORM;
        case RTCAN:
        case RTNONE: return rc;
        case RTERROR: return WOrCSel(point, ids);
        default: return RTERROR;
        }
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzBasePubFun OneSel 18/6/2008 14:00");
        return RTERROR;
    }
}

int OneSel(AcDbObjectIdArray& ids, const CString& prompt)
{
    AcGePoint3d point = AcGePoint3d::kOrigin;
    return OneSel(ids, point, prompt);
}

int OneSel(AcDbObjectIdArray& ids, AcGePoint3d& firstPoint, AcGePoint3d& secondPoint, const CString& prompt)
{
    try {
        ids.setLogicalLength(0);
        AcDbObjectId id;
        const int rc = SingleSel(id, firstPoint, prompt);
        secondPoint = firstPoint;
        switch (rc) {
        case RTNORM: ids.append(id); return RTNORM;
        case RTCAN:
        case RTNONE: return rc;
        case RTERROR: return WOrCSel(firstPoint, secondPoint, ids);
        default: return RTERROR;
        }
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzBasePubFun OneSel 18/6/2008 14:05");
        return RTERROR;
    }
}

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
