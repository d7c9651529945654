// Entities made by host commands: the OFFSET command towards a side point, boundary
// polylines by "-boundary" around an inner point, regions by "._Region".
#include <cmath>

#include "qzbase/editor/QzEdGuardNewEnt.h"
#include "qzbase/editor/QzSelect.h"
#include "qzbase/entity/QzEntQuery.h"
#include "qzbase/entity/QzOffset.h"
#include "qzbase/frame/QzErrLog.h"


namespace {

// Builds a resbuf list of answers to a host command, runs it through a CNewEntByCmd guard and asks
// that same guard which entities the command made. The guard is set up before the command runs.
// All three functions return 1 only when the command ended with RTNORM and the guard reported new
// entities, and 0 otherwise. An exception is logged and also becomes 0.
const wchar_t* const kDebugFormat = L"\n %s,<file:%s>,<Line:%d>";
const wchar_t* const kManyBoundaries = L"注意:生成了多个多意线!";
const wchar_t* const kThisFile = L"QzOffsetCmd.cpp";

}  // namespace

namespace QzFun::ent {

int OffSetCurve(const AcDbObjectId& id, double distance, const AcGePoint3d& side, AcArray<AcDbObjectId>& ids)
{
    try {
        // The side point alone decides the direction: -5 and 5 both reach the command as 5. A
        // distance under 1e-6 or an invalid id returns before ids is emptied, so the caller's old
        // content stays.
        if (std::fabs(distance) < 1e-6 || !id.isValid())
            return 0;
        ids.setLogicalLength(0);
        ads_name ename = {0, 0};
        if (QzFun::cad::objIdToEname(id, ename) != Acad::eOk)
            return 0;
        QzCls::cad::CNewEntByCmd guard(true);
        const ads_point p = {side.x, side.y, side.z};
        // The values must stand in the order in which the command asks for them: distance, entity,
        // point on the side. The final 0 ends the argument list of acutBuildList and is no answer.
        resbuf* list = acutBuildList(RTSTR, L"._Offset", RTREAL, std::fabs(distance), RTENAME, ename, RTPOINT, p,
                                     RTSTR, L"", 0);
        if (list == nullptr)
            return 0;
        const int rc = guard.ExcuteCmd(list);
        acutRelRb(list);
        return rc == RTNORM && guard.GetNewEnt(ids) == 1 ? 1 : 0;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzOffsetCmd OffSetCurve by side point");
        return 0;
    }
}

int CreateBoundary(const AcArray<AcDbObjectId>& ids, const AcGePoint3d& inner, AcDbObjectId& id)
{
    try {
        // On an empty array, as on each other failure here, id keeps its old value.
        if (ids.isEmpty())
            return 0;
        ads_name set = {0, 0};
        if (!QzFun::cad::GetSelectionSet(ids, set))
            return 0;
        int result = 0;
        {
            QzCls::cad::CNewEntByCmd guard(true);
            const ads_point p = {inner.x, inner.y, inner.z};
            // A, B and N lead through the advanced options to a new boundary set, so the outline
            // is sought among the entities of set. The inner point comes after that.
            resbuf* list = acutBuildList(RTSTR, L"-boundary", RTSTR, L"A", RTSTR, L"B", RTSTR, L"N", RTPICKS, set,
                                         RTSTR, L"", RTSTR, L"", RTPOINT, p, RTSTR, L"", 0);
            if (list != nullptr && guard.ExcuteCmd(list) == RTNORM) {
                AcDbObjectIdArray made;
                if (guard.GetNewEnt(made) == 1) {
                    // One outline is the only accepted result: with two, both are erased and the
                    // function returns 0.
                    if (made.length() == 1) {
                        id = made[0];
                        result = 1;
                    } else {
                        QzFun::oth::QzAcutPrintf(kDebugFormat, kManyBoundaries, kThisFile, __LINE__);
                        // The caller gets no id of these, so none is left behind.
                        Erase(made);
                    }
                }
            }
            acutRelRb(list);
        }
        // The set must outlive the command that picks from it, so it is freed after the block of
        // the guard has ended.
        acedSSFree(set);
        return result;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzOffsetCmd CreateBoundary by point");
        return 0;
    }
}

// ids and newIds must be two different arrays, because newIds is emptied before ids is read. With
// flag 1 the command works on the caller's entities, with other values on copies of them.
int CreateBoundary(const AcArray<AcDbObjectId>& ids, AcArray<AcDbObjectId>& newIds, int flag)
{
    try {
        if (ids.isEmpty())
            return 0;
        newIds.setLogicalLength(0);
        AcArray<AcDbObjectId> work;
        if (flag == 1)
            work = ids;
        else
            Copy(ids, work);
        int result = 0;
        ads_name set = {0, 0};
        // Without a selection set result stays 0, and the clean-up of the copies further down
        // still runs.
        if (QzFun::cad::GetSelectionSet(work, set)) {
            QzCls::cad::CNewEntByCmd guard(false);
            resbuf* list = acutBuildList(RTSTR, L"._Region", RTPICKS, set, RTSTR, L"", 0);
            if (list != nullptr && guard.ExcuteCmd(list) == RTNORM && guard.GetNewEnt(newIds) == 1)
                result = 1;
            acutRelRb(list);
            acedSSFree(set);
        }
        // Temporary copies always go; the caller's own entities only once they became
        // regions, so that a failed command loses nothing.
        if (flag != 1 || result == 1)
            Erase(work);
        return result;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzOffsetCmd CreateBoundary as regions");
        return 0;
    }
}

}  // namespace QzFun::ent
