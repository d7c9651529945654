// CNewEntByCmd: the entities a host command created.
#include "qzbase/editor/QzEdGuardNewEnt.h"

#include "qzbase/editor/QzCloseCmdEcho.h"
#include "qzbase/editor/QzEdPrimitive.h"
#include "qzbase/frame/QzErrLog.h"
#include "qzbase/frame/QzSysVar.h"

namespace QzCls::cad {

CNewEntByCmd::CNewEntByCmd(bool bCloseEcho) : m_bCloseEcho(false), m_nCmdEcho(0), m_lastEnt{0, 0}
{
    SetCloseEcho(bCloseEcho);
    SetFlag();
}

CNewEntByCmd::~CNewEntByCmd()
{
    if (m_bCloseEcho)
        QzFun::cad::setSysVar(kStrCmdEcho, m_nCmdEcho);
}

void CNewEntByCmd::SetCloseEcho(bool bCloseEcho)
{
    if (!bCloseEcho) {
        if (m_bCloseEcho)
            QzFun::cad::setSysVar(kStrCmdEcho, m_nCmdEcho);
        m_bCloseEcho = false;
        return;
    }
    if (!m_bCloseEcho) {
        // Saved once: a second call would save the 0 set here and lose the real value.
        int echo = 0;
        if (QzFun::cad::getSysVar(kStrCmdEcho, echo) != Acad::eOk)
            return;
        m_nCmdEcho = echo;
        m_bCloseEcho = true;
    }
    QzFun::cad::setSysVar(kStrCmdEcho, 0);
}

int CNewEntByCmd::SetFlag()
{
    try {
        return acdbEntLast(m_lastEnt) == RTNORM ? 1 : 0;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzEdGuardNewEnt SetFlag");
        return 0;
    }
}

int CNewEntByCmd::ExcuteCmd(const resbuf* pCmd)
{
    return acedCmd(pCmd);
}

int CNewEntByCmd::GetNewEnt(AcDbObjectIdArray& ids)
{
    try {
        ads_name current = {m_lastEnt[0], m_lastEnt[1]};
        // No remembered entity: the walk starts at the drawing's first one.
        bool fromStart = current[0] == 0 && current[1] == 0;
        ads_name next = {0, 0};
        while (acdbEntNext(fromStart ? nullptr : current, next) == RTNORM) {
            AcDbObjectId id;
            if (QzFun::cad::enameToObjId(next, id) != Acad::eOk) {
                QzAcutPrintfErrMsg(L"\n 实体名称转换不成功!");
                return 0;
            }
            ids.append(id);
            current[0] = next[0];
            current[1] = next[1];
            fromStart = false;
        }
        return ids.length() > 0 ? 1 : 0;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzEdGuardNewEnt GetNewEnt");
        return 0;
    }
}

}  // namespace QzCls::cad
